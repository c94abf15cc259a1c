// The win-rate chart: one line per player profile over the levels, a panel
// per upgrade state, the level kinds marked under each panel; drawn into
// pixels here and written with the desktop's PNG writer.
#pragma once

#include <string>

#include "LevelTable.h"

namespace levelsim {

class WinRateChart {
public:
    static bool Write(const std::string& path, const LevelTable& table, std::string& error);
};

}  // namespace levelsim
