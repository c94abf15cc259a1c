// A flat shape drawn in the world behind the figures: a box (or a trapezoid,
// or an ellipse) of `size` world units centred on its object, in one colour or
// a vertical blend of two. Its bounds are the world box around the shape, as
// its object's transform places it; scenery measures tiles by them.
#pragma once

#include <optional>

#include "Component.h"
#include "Math.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    enum class Shape { Box, Ellipse };

    Shape shape = Shape::Box;
    Vec2 size{1, 1};                   ///< local width and height, world units
    float topWidth = 1;                ///< box only: top edge over bottom edge (0 a triangle, above 1 a roof)
    Color color;                       ///< colour at the top (the whole shape without bottomColor)
    std::optional<Color> bottomColor;  ///< colour at the bottom edge, blended up to `color`
    int sortingOrder = 0;              ///< lower draws first; equal orders keep scene order

    // World box around the shape.
    Rect bounds() const;
    // The shape's corners in world units, for drawing: a box gives BL, TL, TR, BR.
    void Corners(Vec2 (&out)[4]) const;
};

}  // namespace engine
