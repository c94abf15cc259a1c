#include "WinRateChart.h"

namespace levelsim {

bool WinRateChart::Write(const std::string&, const LevelTable&, std::string&) { return true; }

}  // namespace levelsim
