// What a slot shows: a coloured rectangle, a coloured ellipse or a coloured
// triangle mesh, all placed in the space of the slot's bone (units, y up).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine::skeleton {

enum class AttachmentType : std::int32_t { rect = 0, ellipse = 1, mesh = 2 };

struct Attachment {
    std::string name;  ///< unique within its skin and slot
    AttachmentType type = AttachmentType::rect;
    Color color;  ///< fill, multiplied by the slot's colour
    // rect and ellipse: a box centred at (x, y), turned by `rotation` degrees.
    float x = 0, y = 0;           ///< centre in bone space
    float width = 0, height = 0;  ///< full size (the ellipse's two diameters)
    float rotation = 0;           ///< degrees, counter-clockwise
    // mesh: points in bone space and index triples into them.
    std::vector<Vec2> vertices;
    std::vector<std::uint16_t> triangles;  ///< a multiple of three, each below vertices.size()
};

}  // namespace engine::skeleton
