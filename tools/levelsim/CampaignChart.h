// The campaign chart: for each player, the minutes of play by the first win
// of each level (mean over its campaigns), one line a player.
#pragma once

#include <string>

#include "CampaignTable.h"

namespace levelsim {

class CampaignChart {
public:
    static bool Write(const std::string& path, const CampaignTable& table, std::string& error);
};

}  // namespace levelsim
