// The browser build writes no PNG files: a page's screenshots come from its
// canvas, and the module stays without libpng.
#include "desktop/PngFile.h"

namespace desktop {

bool PngFile::Write(const std::string& path, int, int, const std::vector<std::uint8_t>&, std::string& error) {
    error = path + ": the browser build writes no PNG files (take screenshots from the canvas)";
    return false;
}

}  // namespace desktop
