// An RGBA picture to draw the chart into: rectangles, lines and text in a
// 5x7 pixel font, scaled by whole numbers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace levelsim {

struct Rgb {
    std::uint8_t r, g, b;
};

class PixelCanvas {
public:
    PixelCanvas(int width, int height, Rgb background);

    void Fill(int x, int y, int w, int h, Rgb c);
    // A line `thickness` pixels wide from (x0, y0) to (x1, y1).
    void Line(int x0, int y0, int x1, int y1, Rgb c, int thickness = 1);
    // Text with its top-left corner at (x, y); letters print as capitals,
    // characters the font lacks as blanks. Returns the width drawn.
    int Text(int x, int y, std::string_view text, Rgb c, int scale = 2);
    static int TextWidth(std::string_view text, int scale = 2);

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows top to bottom, 4 bytes a pixel.
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

private:
    void Put(int x, int y, Rgb c);
    int width_, height_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace levelsim
