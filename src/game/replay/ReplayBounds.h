// What a replay document may hold, checked in one pass over its text before
// any of it is built into a tree: a tree costs tens of bytes for every value,
// so a file inside the size limit made of empty objects or zeros would
// otherwise take gigabytes before its first field was read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

struct ReplayBounds {
    static constexpr int kMaxDepth = 8;                  ///< the format nests 5 deep (inputs[i].touches[j][k])
    static constexpr std::size_t kMaxTouches = 256;      ///< touches in one frame's list
    static constexpr std::size_t kMaxAppEvents = 16;     ///< application events before one frame
    static constexpr std::size_t kMaxOtherArray = 16;    ///< any other array ([w, h], a touch's four)
    static constexpr std::size_t kMaxMembers = 64;       ///< members of one object
    // Values in the whole document: a day of window frames, a frame time in
    // each, is about 16 million.
    static constexpr std::size_t kMaxValues = 40'000'000;

    // Empty when `text` keeps to the bounds (or is not JSON at all: the
    // parser then says where); else the first thing past them, named as
    // "where: inputs[3].touches: ...". `maxInputs` bounds the inputs list.
    static std::string Check(std::string_view text, std::string_view where, std::size_t maxInputs);
};

}  // namespace game
