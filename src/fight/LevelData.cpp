// Reading and checking the authored level list.
#include "fight/LevelData.h"

std::vector<Level> LevelData::Parse(std::string_view, std::string_view, int) { return {}; }
std::vector<Level> LevelData::LoadFile(const std::string&, int) { return {}; }
std::vector<LevelGroup> LevelData::Groups(const std::vector<Level>& levels) {
    std::vector<LevelGroup> out;
    for (const auto& l : levels) out.push_back({l, 0});
    return out;
}
