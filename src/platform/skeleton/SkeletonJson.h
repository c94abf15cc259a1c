// Reads skeleton data from our JSON format (documented in
// data/skeletons/README.md). Every problem is reported as a SkeletonLoadError
// whose message names the file and the path of the bad field, for example
//   data/skeletons/hero.json: animations.hit-1.bones.armL.rotate[2].time: keys must be in time order
// Nothing half-read escapes: a failed read returns no data at all.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "SkeletonData.h"

namespace engine::skeleton {

class SkeletonLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SkeletonJson {
public:
    static constexpr std::size_t kMaxFileBytes = 8u << 20;  ///< larger files are refused
    static constexpr int kMaxDepth = 32;                    ///< deeper nesting is refused

    // Throws SkeletonLoadError.
    static std::shared_ptr<SkeletonData> ReadFile(const std::string& path);
    // `source` names the text in messages and is kept as data.source; the
    // data's name defaults to its file stem.
    static std::shared_ptr<SkeletonData> ReadText(std::string_view text, const std::string& source);
};

}  // namespace engine::skeleton
