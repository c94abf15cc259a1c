// Loaded skeleton data shared by path, so every enemy of a level reuses one
// SkeletonData. Relative paths are read from the data folder (`root`, set by
// the game when it builds a scene), e.g. Load("skeletons/hero.json").
// Main loop only.
#pragma once

#include <memory>
#include <string>

#include "SkeletonData.h"

namespace engine::skeleton {

class SkeletonCache {
public:
    // The cached data for `path`, reading it on first use. Throws
    // SkeletonLoadError (naming the file and field) when it cannot be read; a
    // failure is not cached, and data already cached is never replaced.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path);
    // As Load, but returns null and puts the message in `error` instead of throwing.
    static std::shared_ptr<const SkeletonData> TryLoad(const std::string& path, std::string* error = nullptr);
    // The file a path names: relative paths are taken under root().
    static std::string Resolve(const std::string& path);
    static const std::string& root();
    static void SetRoot(std::string dataFolder);
    // Forgets every entry (data in use stays alive with its users).
    static void Clear();
};

}  // namespace engine::skeleton
