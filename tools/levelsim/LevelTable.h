// The simulator's results per level: win and star rates per player profile
// and upgrade state, coins, durations, the first enemy's arrival in reach, the
// perfect player's lost lives, and the flags a designer should look at.
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "LevelRun.h"
#include "Profiles.h"
#include "fight/Level.h"

namespace levelsim {

enum class LevelKind { Ordinary, DoubleHit, Survival, Boss };
const char* KindName(LevelKind k);
LevelKind KindOf(const Level& l);

struct CellStats {
    int runs = 0;
    int wins = 0;
    int timeouts = 0;              ///< runs that neither won nor lost in the run's time
    std::array<int, 4> byStars{};  ///< runs that ended with 0..3 stars (a loss has 0)
    double coins = 0;              ///< sum
    double livesLost = 0;          ///< sum
    double lifeShare = 0;          ///< sum of lives lost / starting lives (a loss counts 1)
    int livesLostMax = 0;
    double reach = 0;              ///< sum over the runs where an enemy came
    int reachRuns = 0;
    std::vector<float> durations;

    double winRate() const { return runs ? double(wins) / runs : 0; }
    double starRate(int stars) const { return runs ? double(byStars[static_cast<std::size_t>(stars)]) / runs : 0; }
    double meanCoins() const { return runs ? coins / runs : 0; }
    double meanLivesLost() const { return runs ? livesLost / runs : 0; }
    double meanReach() const { return reachRuns ? reach / reachRuns : -1; }
    double meanDuration() const;
    double p90Duration() const;
    // Mean stars of a won run: what a player who plays the level until a win holds for it.
    double starsOfAWin() const;
};

struct LevelRow {
    Level level;
    LevelKind kind = LevelKind::Ordinary;
    std::array<std::array<CellStats, kUpgradeStates.size()>, kProfiles.size()> cells;  ///< [profile][upgrades]
    // Mean share of the starting lives lost by the careful, middling and
    // sloppy players without upgrades (a loss counts as all): 0 easy, 1 never won.
    double difficulty = 0;
    double firstReach = -1;  ///< mean s from the enemies' start to the first enemy in reach, no upgrades
    // Per profile, without upgrades: the stars of one win of each earlier level.
    std::array<double, kProfiles.size()> starsBefore{};
    std::vector<std::string> flags;

    const CellStats& at(int profile, int upgrades) const {
        return cells[static_cast<std::size_t>(profile)][static_cast<std::size_t>(upgrades)];
    }
};

class LevelTable {
public:
    // A jump: the difficulty rises more than this over the level before.
    static constexpr double kJumpLimit = 0.25;

    static LevelTable Build(const std::vector<Level>& levels, const std::vector<RunRecord>& records);

    void Print(std::ostream& out) const;
    void WriteCsv(std::ostream& out) const;

    const std::vector<LevelRow>& rows() const { return rows_; }

private:
    void Flag();
    std::vector<LevelRow> rows_;
};

}  // namespace levelsim
