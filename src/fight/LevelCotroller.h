// The component on the root of the level template: each clone's own. It
// places the spawn points, hands the level's numbers to the spawner and,
// 1.5 s after the load, starts the enemies or the first tutorial.
#pragma once

#include <array>
#include <vector>

#include "fight/Level.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class EnemyController;
class MainFighter;
class MainFighterController;
class LeftTriggerZone;
class RightTriggerZone;

class LevelCotroller : public engine::Component {
public:
    static constexpr float kSpawnDistance = 21.5f;  ///< world units from the hero root to each spawn point
    static constexpr float kStartDelay = 1.5f;      ///< s from the load to the enemies (or tutorial)

    // The last LevelCotroller created (set in Awake); not read elsewhere.
    static inline engine::Ref<LevelCotroller> instance;

    engine::Ref<engine::GameObject> startPosition;              ///< not read by any code
    engine::Ref<engine::GameObject> MainFighterParent;          ///< hero root; camera target, spawn reference
    bool canMoveEnemies = false;                                ///< not read by any code
    engine::Ref<EnemyController> enemyController;               ///< the level's spawner
    engine::Ref<MainFighter> mainFighterScript;                 ///< hero whose lives are set at load
    engine::Ref<MainFighter> mainFighter;                       ///< hero handed to GameController (same one)
    std::array<engine::Ref<engine::GameObject>, 2> spawns;      ///< left (0) and right (1) spawn points
    std::array<engine::Ref<engine::GameObject>, 2> clickZones;  ///< left and right tap zones
    std::vector<engine::Ref<engine::GameObject>> enemyPools;    ///< not read by any code
    engine::Ref<LeftTriggerZone> leftTriggerZone;
    engine::Ref<RightTriggerZone> rightTriggerZone;
    engine::Ref<engine::GameObject> leftRangeUpgrade;           ///< shifted left by the range upgrade
    engine::Ref<engine::GameObject> rightRangeUpgrade;          ///< shifted right by the range upgrade
    engine::Ref<MainFighterController> characterController;    ///< the tap handler

    void Awake() override { instance = this; }

    void LevelInitialization(const Level& lvl);
    engine::Routine WaitLoadingFinish();
    void StopMovingEnemies();
    void StartMovingEnemies();
};
