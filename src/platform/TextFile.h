// Whole-file reads of authored text (animator and audio catalogues) for the
// loaders that name the file in their own messages.
#pragma once

#include <string>

namespace engine {

class TextFile {
public:
    // Reads all of `path` into `text`. On failure `text` is left alone and
    // `error` is "<path>: cannot open the file" or "<path>: cannot read the
    // file" (a folder, or a read that failed half-way).
    static bool Read(const std::string& path, std::string& text, std::string& error);
};

}  // namespace engine
