/*
 * Maps a Location to its enumerator's spelling, in step with the names AdsData.cpp accepts.
 */
#include "ads/Location.h"

namespace Qorvell::AdsSystem::Editable {

const char* LocationName(Location l) {
    switch (l) {
        case Location::LevelComplete: return "LevelComplete";
        case Location::LevelEnd: return "LevelEnd";
        case Location::MainMenu: return "MainMenu";
        case Location::ShopItemCoins: return "ShopItemCoins";
        case Location::Upgrade: return "Upgrade";
    }
    // Reached by a number cast to Location without an enumerator.
    return "Unknown";
}

}  // namespace Qorvell::AdsSystem::Editable
