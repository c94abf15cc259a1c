// Writes 8-bit RGBA pixels to a PNG file with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

class PngFile {
public:
    // `rgba` holds width x height pixels, rows top to bottom, 4 bytes each.
    // False when the file cannot be written; `error` then names it and why.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error);
};

}  // namespace desktop
