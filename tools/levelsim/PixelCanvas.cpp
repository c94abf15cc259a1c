/*
 * Draws rectangles, lines and small text into an RGBA buffer in memory. The drawing calls all end
 * in Put, which drops pixels outside the canvas, so shapes may hang over its edges: Fill calls
 * Put, and Line and Text are made of Fills. Nothing is blended; a later shape replaces what lies
 * under it. The constructor paints the background first, so the canvas is opaque from the start.
 */
#include "PixelCanvas.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace levelsim {
namespace {

// Each of the seven rows, top to bottom, must hold five characters, because Text reads columns 0
// to 4 without checking the length.
struct Glyph {
    char c;
    const char* rows[7];
};

// '#' marks a lit pixel.
constexpr Glyph kFont[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'/', {"     ", "    #", "   # ", "  #  ", " #   ", "#    ", "     "}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
};

// Lower case finds the capital's glyph. The cast to unsigned char is needed because toupper is
// undefined for negative values other than EOF. A character without a glyph, such as a space,
// gives null.
const Glyph* Find(char c) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kFont)
        if (g.c == up) return &g;
    return nullptr;
}

}  // namespace

// The buffer size is multiplied in size_t, so large canvases do not overflow int; width and height
// must not be negative.
PixelCanvas::PixelCanvas(int width, int height, Rgb background)
    : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Fill(0, 0, width, height, background);
}

void PixelCanvas::Put(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Four bytes a pixel, row by row: on a canvas 100 wide, x 3 and y 2 start at byte (2 * 100 +
    // 3) * 4 = 812.
    std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = 255;
}

// Covers x to x + w - 1 and y to y + h - 1; a width or height of 0 or less draws nothing.
void PixelCanvas::Fill(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Put(i, j, c);
}

// Bresenham's algorithm in integers, for any direction and with both ends drawn. dy is kept
// negative so that one error term serves both axes. From (0,0) to (3,1), err starts at 3 - 1 = 2
// and the points are (0,0), (1,0), (2,1), (3,1).
void PixelCanvas::Line(int x0, int y0, int x1, int y1, Rgb c, int thickness) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    const int half = thickness / 2;
    for (;;) {
        // The pen is a square: thickness 3 reaches one pixel to each side of the line, while
        // thickness 2 covers the point and the pixel before it on each axis.
        Fill(x0 - half, y0 - half, thickness, thickness, c);
        if (x0 == x1 && y0 == y1) return;
        // Taken once before both tests, so the x step's change to err does not sway the y step.
        // When both tests pass, the line moves diagonally.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Six columns a character: five of the glyph and one gap, counted after the last one too. "ABC" at
// scale 2 is 3 * 6 * 2 = 36 wide. Text advances by the same amount, and the two must stay in step.
int PixelCanvas::TextWidth(std::string_view text, int scale) { return static_cast<int>(text.size()) * 6 * scale; }

// x and y are the top left corner of the first glyph. Returns the width advanced, which equals
// TextWidth for the same text and scale.
int PixelCanvas::Text(int x, int y, std::string_view text, Rgb c, int scale) {
    int at = x;
    for (const char ch : text) {
        // Each lit font pixel becomes a square of scale x scale. A character without a glyph draws
        // nothing but still advances, which is how spaces come out.
        if (const Glyph* g = Find(ch))
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row][col] == '#') Fill(at + col * scale, y + row * scale, scale, scale, c);
        at += 6 * scale;
    }
    return at - x;
}

}  // namespace levelsim
