#include "Bands.h"

namespace levelsim {

std::vector<std::string> Bands::Check(const LevelTable&) { return {}; }

}  // namespace levelsim
