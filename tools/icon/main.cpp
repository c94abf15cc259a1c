// make_icon OUTDIR SIZE...: writes OUTDIR/<SIZE>x<SIZE>/apps/fightgame.png
// for each size, in the hicolor theme's layout.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "icon/FistIcon.h"

// Handles the sizes in the order given, so icons already written stay on disk when a later
// argument fails. Exits with 64 for a bad command line and 1 when a PNG cannot be written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon OUTDIR SIZE...\n");
        return 64;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "make_icon: size \"%s\" is not a whole number in [8, 1024]\n", argv[i]);
            return 64;
        }
        const std::string side = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        std::error_code ec;
        // The error_code overload does not throw; a folder still missing after it shows up as the
        // failed write below.
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / "fightgame.png").string();
        const auto pixels = icon::DrawFist(size);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(size);
        image.height = static_cast<png_uint_32>(size);
        image.format = PNG_FORMAT_RGBA;
        // The row stride of 0 tells libpng that the rows are packed tightly, and RGBA needs no
        // colour map. On failure libpng leaves the reason in image.message.
        if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) {
            std::fprintf(stderr, "make_icon: cannot write %s: %s\n", file.c_str(), image.message);
            return 1;
        }
    }
    return 0;
}
