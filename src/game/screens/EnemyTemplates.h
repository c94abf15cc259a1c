// Templates of the three enemy kinds: a root with the Enemy component and a
// layer-7 trigger body, the skeleton child, the zone highlight and the
// overhead canvas (hits text, or the boss's lives). The level template wires
// them into EnemyController::enemy / doubleHitEnemy / boss.
#pragma once

#include "platform/Engine.h"

namespace game {

struct EnemyTemplates {
    static constexpr const char* kEnemySkeleton = "skeletons/enemy.json";
    static constexpr const char* kDoubleHitSkeleton = "skeletons/enemy_double.json";
    static constexpr const char* kBossSkeleton = "skeletons/boss.json";

    static engine::GameObject* Enemy(engine::Engine& e);
    static engine::GameObject* DoubleHitEnemy(engine::Engine& e);
    static engine::GameObject* Boss(engine::Engine& e);
};

}  // namespace game
