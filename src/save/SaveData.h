// The persisted progress record and its per-level entries. Field order is the
// order of the keys in the save file.
#pragma once

#include <cstdint>
#include <vector>

// Best stars of one completed level.
struct Level_Data {
    std::int32_t stars = 0;      ///< best star count, 1 to 3 for a completed level
    std::int32_t lvlIndex = -1;  ///< the level's number - 1; -1 until filled

    bool operator==(const Level_Data&) const = default;
};

// The whole save file; defaults are the new-player values.
struct SaveData {
    std::int32_t lives = 3;           ///< lives the hero starts a level with (3..10)
    float rangeDistance = 0;          ///< extra attack reach, world units
    std::int32_t rageNum = 0;         ///< range upgrades bought
    float incomeUpgrade = 0;          ///< income upgrade level (0..10)
    std::int32_t coinsNum = 0;        ///< coin balance
    std::vector<Level_Data> levels;   ///< best stars per completed level, in order of first completion
    std::int32_t levelReach = 0;      ///< distinct levels completed
    bool firstTimePlay = true;        ///< the game has not saved since the file was created
    bool finalLevelComplete = false;  ///< always written false
    bool lvl1Tutorial = true;
    bool lvl2Tutorial = true;
    bool lvl3Tutorial = true;
    bool lvl4Tutorial = true;
    bool upgradeTutorial = true;

    bool operator==(const SaveData&) const = default;
};
