// The bands the campaign is tuned to (README, "Level simulator"): what each
// player meets on the way through the levels with the upgrades it buys.
#pragma once

#include <string>
#include <vector>

#include "CampaignTable.h"

namespace levelsim {

class CampaignBands {
public:
    static constexpr int kCarefulMaxTries = 2;                    ///< at every level
    static constexpr double kMiddlingMinutesMin = 120, kMiddlingMinutesMax = 180;  ///< mean campaign
    static constexpr double kWallWinRate = 0.5;  ///< a level the middling player wins at most this often is a wall
    static constexpr int kWallsMin = 2, kWallsMax = 6;            ///< walls in the second half; none in the first
    static constexpr double kFullNotBefore = 0.8;  ///< no one owns every step before this share of the list
    static constexpr double kNewcomerFirstLevel = 0.9;            ///< level 1 won at the first try

    // One line per number outside its band; empty when all hold. A player
    // the table lacks is not checked.
    static std::vector<std::string> Check(const CampaignTable& table);
};

}  // namespace levelsim
