// One level played start to panel by the autoplay bot in a game session whose
// data folder lives in memory, and what the table needs of it.
#pragma once

#include <cstdint>
#include <string>

#include "Profiles.h"
#include "game/bot/AutoplayBot.h"
#include "game/tuning/UpgradeTracks.h"

namespace levelsim {

// What one run is to play: the level, the player, the upgrades owned and the seed.
struct RunPlan {
    int level = 1;    ///< 1-based
    int profile = 0;  ///< index into kProfiles
    int upgrades = 0; ///< index into kUpgradeStates
    std::uint64_t seed = 1;
};

// Plain data: workers write it into memory the parent reads.
struct RunRecord {
    RunPlan spec;
    bool done = false;        ///< the run was played (a worker that died leaves it false)
    bool won = false;
    bool timedOut = false;    ///< neither won nor lost within the run's time
    int stars = 0;
    int coins = 0;            ///< coins the win paid (strikes, income and combo bonus); a loss keeps its strikes'
    int startingLives = 3;
    int livesLost = 0;
    float duration = 0;       ///< s from the level's load to its outcome (or to the end of the run)
    float firstReach = -1;    ///< s from the enemies' start to the first enemy in reach; -1: none came
    float gameSeconds = 0;    ///< game time simulated, panels included
    char error[160] = {};     ///< why the run could not start, empty when it did
};

class LevelRun {
public:
    // The name of the runs' data folder; it lives in memory, nothing is made there on the disk.
    static inline std::string dataFolder = "/levelsim";

    // What every run of a process shares: the authored folder and its upgrade
    // tracks. Decodes the clips and reads the skeletons once (the first run
    // would otherwise pay for them), so call it before the workers fork.
    static bool Prepare(const std::string& authoredDir, std::string& error);
    static const game::UpgradeTracks& Tracks();  ///< as Prepare read them

    static RunRecord Play(const RunPlan& spec);
    // The same with the save file's text given (empty: none, a new player)
    // instead of SaveFor's; `savedAfter` gets the file as the run left it.
    static RunRecord Play(const RunPlan& spec, const std::string& saveText, std::string& savedAfter);

    // The save file of a player past every tutorial who owns the steps of `state`.
    static std::string SaveFor(const UpgradeState& state, const game::UpgradeTracks& tracks);
};

}  // namespace levelsim
