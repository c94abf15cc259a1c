// Reading "#RRGGBB[AA]" colours.
#include "game/tuning/HexColor.h"

#include <cctype>
#include <cstdio>

namespace game {

bool ParseHexColor(const std::string& hex, engine::Color& c) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
    // The %2x of sscanf would also take a sign, leading blanks or a single digit, so the
    // characters are checked before it runs.
    for (std::size_t i = 1; i < hex.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) return false;
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (hex.size() == 7) std::sscanf(hex.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
    else std::sscanf(hex.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a);
    // "#FF8000" gives 1, 0.502 and 0, with alpha 1 because a stays at 255.
    c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
}

}  // namespace game
