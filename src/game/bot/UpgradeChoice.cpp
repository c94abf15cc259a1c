/*
 * Finds the lowest of the three prices, gives up if the coins fall short, then names its track,
 * testing Range before Life.
 */
#include "game/bot/UpgradeChoice.h"

#include <algorithm>

namespace game {

UpgradeTrack CheapestAffordable(int lifePrice, int rangePrice, int incomePrice, int coins) {
    const int cheapest = std::min({lifePrice, rangePrice, incomePrice});
    if (cheapest > coins) return UpgradeTrack::None;
    if (cheapest == rangePrice) return UpgradeTrack::Range;
    return cheapest == lifePrice ? UpgradeTrack::Life : UpgradeTrack::Income;
}

}  // namespace game
