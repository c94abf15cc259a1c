// The hero's outfits (data/outfits.json): what each costs on the wardrobe
// screen and how it dresses him. Each part's colour is optional (absent: as
// the hero is authored); the headband has a shape as well as a colour. The
// first outfit costs nothing, is every player's from the start and is worn
// until another is chosen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace game {

struct Outfit {
    enum class Band { plain, wide, tails, none };
    std::string id;    ///< unique, lower-case letters, digits and '-'; the skin's name
    std::string name;  ///< shown on the wardrobe screen
    int price = 0;     ///< coins
    std::optional<engine::Color> shirt, pants, gloves, belt, headband;
    Band band = Band::plain;
};

struct Outfits {
    static constexpr std::size_t kMax = 8;  ///< the wardrobe screen shows two rows of four
    static constexpr int kMaxPrice = 100000;
    std::vector<Outfit> list;

    // Reads `path`; false with `error` naming the file, outfit and field when it is bad.
    static bool Load(const std::string& path, Outfits& out, std::string& error);
};

}  // namespace game
