// The players and upgrade states the simulator plays every level with.
#pragma once

#include <array>
#include <string_view>

#include "game/AutoplayBot.h"

namespace levelsim {

struct NamedProfile {
    std::string_view name;
    game::AutoplayBot::Profile bot;
};

// From a player who never misses to one who taps late and often on the wrong
// side. The first is the perfect player the table's "lives lost" column and
// the never-loses check are about; "middling" is the player the star gates are
// meant for.
inline constexpr std::array<NamedProfile, 4> kProfiles{{
    {"perfect", {0.12f, 0.00f}},
    {"careful", {0.22f, 0.04f}},
    {"middling", {0.30f, 0.08f}},
    {"sloppy", {0.42f, 0.15f}},
}};
inline constexpr int kPerfect = 0, kCareful = 1, kMiddling = 2, kSloppy = 3;

// Someone who has never played: slow to react, and taps only when an enemy
// stands in reach (never the wrong side). Only the campaign plays it, on
// level 1 from a new save: the first level is meant to be won by them.
inline constexpr NamedProfile kNewcomerProfile{"newcomer", {0.55f, 0.00f}};
inline constexpr int kNewcomer = 4;
inline constexpr int kPlayerCount = 5;  ///< kProfiles and the newcomer

// kProfiles[index], or the newcomer for kNewcomer.
inline const NamedProfile& PlayerProfile(int index) {
    return index == kNewcomer ? kNewcomerProfile : kProfiles[static_cast<std::size_t>(index)];
}

// Steps owned on each upgrade track (out of 10): none, half, all. A Life step
// past the third is a life above the three every player has.
struct UpgradeState {
    std::string_view name;
    int steps;
};
inline constexpr std::array<UpgradeState, 3> kUpgradeStates{{{"none", 0}, {"half", 5}, {"full", 10}}};

}  // namespace levelsim
