// The whole game scene for fight tests: a fresh temporary data folder, the
// authored levels, tunables and layer matrix, a seeded random source and
// 1/60 s frames. Taps go through the engine's input like a finger, so the UI
// sees them first; helpers step until a condition, load a level the way the
// next-level button does and press the tutorial overlays' buttons.
//
//   struct MyTest : fight_test::FightFixture {};
//   TEST_F(MyTest, ...) { StartLevel(2); TapLeft(); StepSeconds(1); ... }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "paths/BuildPaths.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/MainFighter.h"
#include "fight/PhysicsLayers.h"
#include "game/GameScene.h"
#include "game/TutorialControls.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "hud/GameplayUI.h"
#include "hud/Tutorial.h"
#include "progression/UIController.h"

namespace fight_test {

inline constexpr float kDt = 1.0f / 60.0f;

struct FightFixture : ::testing::Test {
    engine::Engine e;
    std::string dataDir;                         ///< fresh per test, removed at the end
    std::optional<game::GameScene::Parts> scene;  ///< set by Build / StartLevel
    std::uint64_t seed = 1;                      ///< set before Build to change the draws

    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Debug::Clear();
        std::string pattern = (std::filesystem::temp_directory_path() / "fightgame-fight-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        e.services().dataPath = dataDir;
        std::string error;
        ASSERT_TRUE(PhysicsLayers::Load(e.physics().layers(), std::string(build_paths::DataDir()) + "/physics.json", error)) << error;
        game::GameScene::ResetProcessState();
    }
    void TearDown() override {
        engine::Debug::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Builds the game scene (no audio catalogue: no clip is decoded); with
    // `level` > 0 that level loads in the first frame. Steps that frame.
    void Build(int level = 0) {
        e.services().random->Seed(seed);
        std::string error;
        scene = game::GameScene::Build(e, build_paths::DataDir(), nullptr, level, error);
        ASSERT_TRUE(scene) << error;
        e.Step(kDt);
    }
    void StartLevel(int level) { Build(level); }
    // A player who has seen every tutorial: builds the scene, clears the
    // tutorial flags, then loads the level (a frame after the start).
    void StartLevelWithoutTutorials(int level) {
        Build(0);
        if (!scene) return;
        gc().lvl1Tutorial = gc().lvl2Tutorial = gc().lvl3Tutorial = gc().lvl4Tutorial = false;
        LoadLevel(level);
    }

    GameController& gc() const { return *scene->controller; }
    GameplayUI& hud() const { return *scene->hud; }
    EnemyController* spawner() const { return EnemyController::instance.get(); }
    MainFighter* hero() const { return MainFighter::instance.get(); }
    bool Won() const { return scene->screens->levelComplete && scene->screens->levelComplete->activeInHierarchy(); }
    bool Lost() const { return scene->screens->levelFilded && scene->screens->levelFilded->activeInHierarchy(); }

    // Loads level n (1-based) as the next-level button does.
    void LoadLevel(int n) { gc().NextLevel(n - 1); }

    void Frames(int n) { e.RunFrames(n, kDt); }
    void StepSeconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // Steps until `pred` holds, at most `maxSeconds` of game time; true if it came.
    template <typename P>
    bool StepUntil(P pred, float maxSeconds = 60) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt); ++i) {
            if (pred()) return true;
            e.Step(kDt);
        }
        return pred();
    }

    // A finger tap at screen pixels (y up); seen by the UI, then by the game.
    void TapAt(engine::Vec2 pixels) { e.input().Tap(pixels); }
    // Taps the middle of the left or right quarter of the screen and steps
    // the two frames the tap takes.
    void TapLeft() { TapSide(0); }
    void TapRight() { TapSide(1); }
    void TapSide(int side) {
        const engine::Input& in = e.input();
        TapAt({in.screenWidth * (side == 0 ? 0.25f : 0.75f), in.screenHeight * 0.5f});
        Frames(2);
    }
    // Taps the close button of the tutorial overlay showing now; false when none shows.
    bool PressTutorialButton() {
        engine::Button* b = scene->tutorialControls ? scene->tutorialControls->ActiveButton() : nullptr;
        if (!b) return false;
        const auto at = game::GameScene::ScreenCenter(b->gameObject());
        if (!at) return false;
        TapAt(*at);
        Frames(2);
        return true;
    }
    static int CountLines(const std::string& prefix) {
        int n = 0;
        for (const auto& l : engine::Debug::Lines())
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

}  // namespace fight_test
