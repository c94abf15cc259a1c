// Triangles of one colour as the row spans they cover, merged per row: a
// fan of thin triangles (an ellipse) or a quad becomes one rect a pixel row.
// SDL's software renderer fills a triangle by testing every pixel of its
// bounding box, a rect by plain row fills; a pixel is covered when its centre
// lies inside a triangle, edges half-open, as a rasteriser decides it.
#pragma once

#include <vector>

#include <SDL.h>

namespace desktop {

class TriangleSpans {
public:
    // Appends to `out` the spans of `count` triangles (three points each,
    // window pixels), clipped to [0, width) x [0, height), each pixel once.
    void Fill(const SDL_FPoint* points, int count, int width, int height, std::vector<SDL_FRect>& out);

private:
    struct Span {
        int row, from, to;  // columns [from, to)
        bool operator<(const Span& o) const { return row != o.row ? row < o.row : from < o.from; }
    };
    // Kept between calls: no allocation once warm.
    std::vector<Span> spans_, sorted_;
    std::vector<int> rowStart_, fill_;
};

}  // namespace desktop
