// The game's icon, drawn by code at any size: the hero's raised fist in his
// skin tone over a blue sleeve, on a red rounded square.
#pragma once

#include <cstdint>
#include <vector>

namespace icon {

// `size` x `size` RGBA pixels, rows top to bottom; edges smoothed by
// 4 x 4 samples a pixel; transparent outside the rounded square.
std::vector<std::uint8_t> DrawFist(int size);

}  // namespace icon
