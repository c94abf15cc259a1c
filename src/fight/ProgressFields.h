// The controller's progress members and the save members that keep them, one
// row each: LoadData copies every row from the save record, SaveData back.
// (The record's own table is save/SaveFields.h; the two names differ, so the
// pairing is written here once for both directions.)
#pragma once

#include <array>
#include <utility>
#include <variant>

#include "fight/GameController.h"
#include "save/SaveData.h"
#include "save/SaveFields.h"

template <typename T>
using ProgressPair = std::pair<T SaveData::*, T GameController::*>;

using ProgressField = std::variant<ProgressPair<std::int32_t>, ProgressPair<float>, ProgressPair<bool>>;

inline const std::array<ProgressField, 11> kProgressFields{{
    ProgressPair<std::int32_t>{&SaveData::lives, &GameController::startingLives},
    ProgressPair<float>{&SaveData::rangeDistance, &GameController::finalRangeUpgrade},
    ProgressPair<std::int32_t>{&SaveData::rageNum, &GameController::rangeUpgradeNum},
    ProgressPair<float>{&SaveData::incomeUpgrade, &GameController::increaseCoinsUpgrade},
    ProgressPair<std::int32_t>{&SaveData::coinsNum, &GameController::incomeCoinsNum},
    ProgressPair<std::int32_t>{&SaveData::levelReach, &GameController::levelReach},
    ProgressPair<bool>{&SaveData::lvl1Tutorial, &GameController::lvl1Tutorial},
    ProgressPair<bool>{&SaveData::lvl2Tutorial, &GameController::lvl2Tutorial},
    ProgressPair<bool>{&SaveData::lvl3Tutorial, &GameController::lvl3Tutorial},
    ProgressPair<bool>{&SaveData::lvl4Tutorial, &GameController::lvl4Tutorial},
    ProgressPair<bool>{&SaveData::upgradeTutorial, &GameController::upgradeTutorial},
}};

// Every save member has its controller member but three: the levels fold into
// the level list (LoadLevelsData), and firstTimePlay and finalLevelComplete
// belong to the file alone.
static_assert(kProgressFields.size() == kSaveFields.size() - 3, "a save member without its controller member");
