// Colours as authored data writes them: "#RRGGBB" or "#RRGGBBAA".
#pragma once

#include <string>

#include "platform/Math.h"

namespace game {

// False (and `c` untouched) when `hex` is not one of the two forms.
bool ParseHexColor(const std::string& hex, engine::Color& c);

}  // namespace game
