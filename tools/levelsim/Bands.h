// The bands the shipped levels are tuned to (README, "Level simulator").
// Difficulty below is LevelRow::difficulty, the mean share of lives the
// careful, middling and sloppy players lose without upgrades.
#pragma once

#include <string>
#include <vector>

#include "LevelTable.h"

namespace levelsim {

class Bands {
public:
    static constexpr double kReachMin = 1.5, kReachMax = 3.0;  ///< s from the enemies' start
    // The teleporting boss lands a hit on the perfect player now and then:
    // at most this many lives on a boss level without upgrades (none elsewhere).
    static constexpr int kPerfectBossHits = 2;
    // The first half of the list, no upgrades; the second half asks for
    // upgrades, and the campaign checks it (CampaignBands).
    static constexpr double kMiddlingWinMin = 0.6;
    // Two levels' difficulties are compared within this, the noise of 20 seeds
    // (every level but the one after a boss at least as hard as the one before,
    // the rest after a boss, a survival level against its neighbours, a boss
    // against its stretch).
    static constexpr double kTwoLevelTolerance = 0.05;
    static constexpr double kSurvivalAboveNeighbours = 0.15;   ///< most a survival level may stand over both
    static constexpr double kCarefulAheadShare = 0.15;         ///< careful's lead over a gate: 15 %...
    static constexpr int kCarefulAheadMin = 1;                 ///< ...and at least 1 star (first half)

    // The levels the no-upgrade bands of the middling player and the star gates hold for.
    static bool FirstHalf(std::size_t index, std::size_t count) { return index < (count + 1) / 2; }

    // One line per number outside its band, naming the level and the number;
    // empty when all hold. `slack` loosens every comparison of two levels'
    // difficulties by that much, for runs of few seeds.
    static std::vector<std::string> Check(const LevelTable& table, double slack = 0);
};

}  // namespace levelsim
