// Whole-file reads of authored text (animator and audio catalogues) for the
// loaders that name the file in their own messages.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class TextFile {
public:
    static constexpr std::size_t kMaxBytes = 8u << 20;  ///< authored files are far smaller

    // Reads all of `path` into `text`. On failure `text` is left alone and
    // `error` is "<path>: is a folder, not a file", "<path>: cannot open the
    // file", "<path>: cannot read the file" (a read that failed half-way) or
    // "<path>: larger than <maxBytes> bytes".
    static bool Read(const std::string& path, std::string& text, std::string& error,
                     std::size_t maxBytes = kMaxBytes);
};

}  // namespace engine
