// Where in the game an ad placement sits.
#pragma once

#include <cstdint>

namespace Qorvell::AdsSystem::Editable {

enum class Location : std::int32_t {
    LevelComplete = 0,
    LevelEnd = 1,
    MainMenu = 2,
    ShopItemCoins = 3,
    Upgrade = 4,
};

const char* LocationName(Location l);

}  // namespace Qorvell::AdsSystem::Editable
