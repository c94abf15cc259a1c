// The players and upgrade states the simulator plays every level with.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "game/bot/AutoplayBot.h"

namespace levelsim {

struct NamedProfile {
    std::string_view name;
    game::AutoplayBot::Profile bot;
};

// From a player who never misses to one who taps late and often on the wrong
// side. The first is the perfect player the table's "lives lost" column and
// the never-loses check are about; "middling" is the player the star gates are
// meant for. "erratic" (the bot at skill 0.4) taps the wrong side one time in
// four: each miss lunges the hero 3.5 units, and with range steps he is
// carried past enemies and spawn points as no steadier player is; it is in the
// table for the levels that never end (no band is about it).
inline constexpr std::array<NamedProfile, 5> kProfiles{{
    {"perfect", {0.12f, 0.00f}},
    {"careful", {0.22f, 0.04f}},
    {"middling", {0.30f, 0.08f}},
    {"sloppy", {0.42f, 0.15f}},
    {"erratic", {0.39f, 0.24f}},
}};
inline constexpr int kPerfect = 0, kCareful = 1, kMiddling = 2, kSloppy = 3, kErratic = 4;

// Someone who has never played: slow to react, and taps only when an enemy
// stands in reach (never the wrong side). Only the campaign plays it, on
// level 1 from a new save: the first level is meant to be won by them.
inline constexpr NamedProfile kNewcomerProfile{"newcomer", {0.55f, 0.00f}};
inline constexpr int kNewcomer = static_cast<int>(kProfiles.size());
inline constexpr int kPlayerCount = kNewcomer + 1;  ///< kProfiles and the newcomer

// kProfiles[index], or the newcomer for kNewcomer.
inline const NamedProfile& PlayerProfile(int index) {
    return index == kNewcomer ? kNewcomerProfile : kProfiles[static_cast<std::size_t>(index)];
}

// Steps owned on each upgrade track (out of 10). A Life step past the third
// is a life above the three every player has.
struct UpgradeState {
    std::string_view name;
    int lives, range, income;
};
// none, half and full own as many steps of each track: the table's columns,
// the chart's panels and the bands are about these. The range states own one
// step count of the range track each, the others at half (range5 is half):
// the longer the reach, the further a dash or a lunge carries the hero, and
// levels that never ended came with range steps.
inline constexpr std::size_t kMainStates = 3;
inline constexpr std::array<UpgradeState, 12> kUpgradeStates{{{"none", 0, 0, 0},
                                                               {"half", 5, 5, 5},
                                                               {"full", 10, 10, 10},
                                                               {"range1", 5, 1, 5},
                                                               {"range2", 5, 2, 5},
                                                               {"range3", 5, 3, 5},
                                                               {"range4", 5, 4, 5},
                                                               {"range6", 5, 6, 5},
                                                               {"range7", 5, 7, 5},
                                                               {"range8", 5, 8, 5},
                                                               {"range9", 5, 9, 5},
                                                               {"range10", 5, 10, 5}}};

}  // namespace levelsim
