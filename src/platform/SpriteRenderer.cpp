// Sprite bounds and corners.
#include "SpriteRenderer.h"

#include <algorithm>

#include "GameObject.h"

namespace engine {

void SpriteRenderer::Corners(Vec2 (&out)[4]) const {
    const Affine2 m = gameObject().localToWorld();
    const float hw = size.x / 2, hh = size.y / 2;
    // Only a box tapers: size.x 4 with topWidth 0.5 puts the top corners at -1 and 1, the bottom
    // ones at -2 and 2. An ellipse gives the corners of its enclosing box.
    const float top = shape == Shape::Box ? hw * topWidth : hw;
    const Vec3 local[4] = {{-hw, -hh}, {-top, hh}, {top, hh}, {hw, -hh}};
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(local[i]).xy();
}

Rect SpriteRenderer::bounds() const {
    // An ellipse's bounds are those of its box; a trapezoid's those of its widest edge.
    Vec2 c[4];
    const Affine2 m = gameObject().localToWorld();
    const float hw = size.x / 2, hh = size.y / 2;
    const float top = shape == Shape::Box ? hw * std::max(topWidth, 0.0f) : hw;
    // With size.x 2 and topWidth 1.5 the half widths are 1 and 1.5, so the local box is 3 wide.
    const float widest = std::max(hw, top);
    const Vec3 local[4] = {{-widest, -hh}, {-widest, hh}, {widest, hh}, {widest, -hh}};
    for (int i = 0; i < 4; ++i) c[i] = m.Apply(local[i]).xy();
    // Rotation can make any corner the outermost, so all four are compared; starting from a corner
    // keeps the world origin out of the box.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
