// The bands the shipped levels are tuned to (README, "Level simulator").
#pragma once

#include <string>
#include <vector>

#include "LevelTable.h"

namespace levelsim {

class Bands {
public:
    // One line per number outside its band, naming the level and the number; empty when all hold.
    static std::vector<std::string> Check(const LevelTable& table);
};

}  // namespace levelsim
