// A small fight scene for the enemy tests: a game controller that is only a
// data holder (disabled, so it loads no save), the spawner with its spawn
// points 21.5 units either side of the hero, pools, portals and click areas,
// the real enemy templates, a scripted random source and 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "paths/BuildPaths.h"
#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/PhysicsLayers.h"
#include "game/EnemyTemplates.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Engine.h"
#include "platform/FakeFiles.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/ScriptedRandom.h"
#include "platform/Services.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace enemy_test {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr float kSpawnDistance = 21.5f;

struct EnemySceneFixture : ::testing::Test {
    engine::Engine e;
    engine::ScriptedRandom& random = engine::Services::Install<engine::ScriptedRandom>(e.services().random);
    GameController* gc = nullptr;
    EnemyController* ec = nullptr;
    engine::GameObject* level = nullptr;
    engine::GameObject* hero = nullptr;  ///< the hero's root (mainFighterParent)
    engine::GameObject* heroSkeletonObject = nullptr;
    engine::BoxTrigger2D* heroBody = nullptr;  ///< null until AddHeroBody

    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Debug::Clear();
        e.services().files = std::make_shared<engine::FakeFiles>();
        std::string error;
        ASSERT_TRUE(PhysicsLayers::Load(e.physics().layers(), std::string(build_paths::DataDir()) + "/physics.json", error)) << error;

        engine::GameObject* game = e.CreateGameObject("Game");
        gc = game->AddComponent<GameController>();
        gc->SetEnabled(false);  // a data holder: its Start would load the progress

        level = e.CreateGameObject("Level");
        hero = e.CreateGameObject("MainFighterParent", level);
        heroSkeletonObject = e.CreateGameObject("MainFighter", hero);
        auto* heroSkeleton = heroSkeletonObject->AddComponent<engine::skeleton::SkeletonAnimation>();
        heroSkeleton->dataPath = "skeletons/hero.json";

        engine::GameObject* spawner = e.CreateGameObject("EnemyController", level);
        ec = spawner->AddComponent<EnemyController>();
        ec->enemy = game::EnemyTemplates::Enemy;
        ec->doubleHitEnemy = game::EnemyTemplates::DoubleHitEnemy;
        ec->boss = game::EnemyTemplates::Boss;
        ec->mainFighter = heroSkeleton;
        ec->mainFighterParent = hero;
        ec->spawns[0] = Point("LeftSpawnPoint", -kSpawnDistance);
        ec->spawns[1] = Point("RightSpawnPoint", kSpawnDistance);
        ec->leftPool = e.CreateGameObject("LeftPool", level);
        ec->rightPool = e.CreateGameObject("RightPool", level);
        ec->leftBossPortal = Point("LeftBossPortal", -15);
        ec->rightBossPortal = Point("RightBossPortal", 15);
        ec->bossChildeSave = e.CreateGameObject("BossChildeSave", level);
        ec->leftClickArea = ClickArea("LeftClickZone");
        ec->rightClickArea = ClickArea("RightClickZone");
        ec->maxEnemyInRow = 2;
        ec->retritSpeed = 20;
    }

    void TearDown() override {
        engine::Debug::Clear();
        engine::Debug::SetEcho(true);
    }

    engine::GameObject* Point(const char* name, float x) {
        engine::GameObject* o = e.CreateGameObject(name, level);
        o->localPosition = {x, 0, 0};
        return o;
    }

    engine::GameObject* ClickArea(const char* name) {
        engine::GameObject* o = e.CreateGameObject(name, level);
        o->AddComponent<engine::BoxTrigger2D>()->size = {8, 4};
        return o;
    }

    // The hero's body on layer 10: enemies that reach it stop and strike.
    void AddHeroBody() {
        hero->layer = PhysicsLayers::kHero;
        heroBody = hero->AddComponent<engine::BoxTrigger2D>();
        heroBody->size = {1.2f, 3};
        heroBody->offset = {0, 1.5f};
    }

    // A marker trigger (layers 9 and 11) standing at x.
    engine::GameObject* Marker(const char* name, int layer, float x) {
        engine::GameObject* o = Point(name, x);
        o->layer = layer;
        o->AddComponent<engine::BoxTrigger2D>()->size = {0.2f, 4};
        return o;
    }

    void Frames(int n) { e.RunFrames(n, kDt); }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // Steps frames until `pred` holds, at most `maxSeconds`; true if it came.
    template <typename P>
    bool StepUntil(P pred, float maxSeconds = 30) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt); ++i) {
            if (pred()) return true;
            e.Step(kDt);
        }
        return pred();
    }

    static Enemy* EnemyOf(engine::GameObject* o) { return o ? o->GetComponent<Enemy>() : nullptr; }
    Enemy* PoolEnemy(int side, std::size_t i) const {
        engine::GameObject* pool = (side == 0 ? ec->leftPool : ec->rightPool).get();
        return pool && i < pool->childCount() ? EnemyOf(pool->child(i)) : nullptr;
    }
    std::size_t PoolSize(int side) const {
        engine::GameObject* pool = (side == 0 ? ec->leftPool : ec->rightPool).get();
        return pool ? pool->childCount() : 0;
    }
    static int CountLines(const std::string& prefix) {
        int n = 0;
        for (const auto& l : engine::Debug::Lines())
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

}  // namespace enemy_test
