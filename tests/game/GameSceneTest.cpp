// The game scene and the level template put together: a level loads at the
// first frame with the template's wiring, taps reach the hero through the
// input, the tutorial overlays' buttons release what the tutorials stopped.
#include "game/controls/FightCue.h"
#include "game/screens/GameScene.h"

#include <ostream>
#include <string>

#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/LeftTriggerZone.h"
#include "fight/MainFighter.h"
#include "fight/RightTriggerZone.h"
#include "fixtures/FightFixture.h"
#include "fixtures/TempFolder.h"
#include "game/controls/FightPause.h"
#include "game/controls/LevelBanner.h"
#include "paths/BuildPaths.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Services.h"
#include "hud/GameplayUI.h"
#include "hud/Tutorial.h"
#include "progression/UIController.h"

namespace {

// The fight scene is driven from the player's end: levels are loaded through the fixture, time is
// stepped, and taps or button presses go in, after which the controller, spawner, HUD and trigger
// zones are read back. Each test takes its steps in a fixed order: load the level, step until the
// wanted state appears, act, then step again before checking, because a strike lands only after
// the hero's dash. The zones are reached through static instances that may be null, and a missing
// zone counts as empty. When both sides hold an enemy, the left one is reported.
struct GameSceneFight : fight_test::FightFixture {
    // The side whose zone holds an enemy, or -1.
    static int SideInReach() {
        if (LeftTriggerZone::instance && !LeftTriggerZone::instance->enemiesInZone.empty()) return 0;
        if (RightTriggerZone::instance && !RightTriggerZone::instance->enemiesInZone.empty()) return 1;
        return -1;
    }
};

TEST_F(GameSceneFight, ALevelLoadsAtTheFirstFrameWithTheHeroSpawnerAndHud) {
    StartLevel(2);
    EXPECT_TRUE(gc().gameplayActive);
    EXPECT_EQ(gc().activeLevel, 2);
    ASSERT_TRUE(hero());
    ASSERT_TRUE(spawner());
    EXPECT_EQ(hero()->lives, gc().startingLives);
    // The counter holds the misses left, not those made: it starts at 20 and a tap at nobody takes
    // it to 19.
    EXPECT_EQ(gc().misses, 20);
    EXPECT_EQ(hud().lifeText->text, std::to_string(gc().startingLives));
}

TEST_F(GameSceneFight, ATapWithNobodyInReachIsAMissAndATapOnAnEnemyInReachStrikesIt) {
    StartLevelWithoutTutorials(2);
    StepSeconds(1.6f);  // the level's start delay: taps count from here
    // With an enemy already in reach the next tap would be a strike, and the miss count below
    // would prove nothing.
    ASSERT_LT(SideInReach(), 0);
    TapRight();
    StepSeconds(0.3f);
    EXPECT_EQ(gc().misses, 19);
    ASSERT_TRUE(StepUntil([] { return SideInReach() >= 0; }, 30));
    const int coins = gc().incomeCoinsNum;
    TapSide(SideInReach());
    StepSeconds(0.3f);  // the dash comes first
    EXPECT_EQ(gc().comboStrike, 1);
    EXPECT_EQ(gc().incomeCoinsNum, coins + 1);
    // Still 19 from the earlier tap: a strike costs no miss.
    EXPECT_EQ(gc().misses, 19);
}

TEST_F(GameSceneFight, TheFirstTutorialIsPlayedThroughByItsButtonsAndOneLeftTap) {
    StartLevel(1);
    ASSERT_TRUE(StepUntil([&] { return scene->tutorial->firstTutorial1->activeInHierarchy(); }, 30));
    EXPECT_FALSE(spawner()->canMove);
    ASSERT_TRUE(PressTutorialButton());
    EXPECT_FALSE(scene->tutorial->firstTutorial1->activeInHierarchy());
    ASSERT_TRUE(StepUntil([&] { return scene->tutorial->firstTutorial2->activeInHierarchy(); }, 30));
    ASSERT_TRUE(PressTutorialButton());
    EXPECT_TRUE(scene->tutorial->firstTutorial3->activeInHierarchy());
    ASSERT_TRUE(LeftTriggerZone::instance);
    EXPECT_FALSE(LeftTriggerZone::instance->enemiesInZone.empty());
    TapLeft();
    StepSeconds(0.3f);
    EXPECT_FALSE(scene->tutorial->firstTutorial3->activeInHierarchy());
    EXPECT_FALSE(gc().lvl1Tutorial);
    EXPECT_EQ(gc().comboStrike, 1);
    StepSeconds(0.3f);
    EXPECT_FALSE(spawner()->tutorial);
    // "READY..." holds the enemies, "FIGHT!" lets them walk.
    EXPECT_FALSE(spawner()->canMove);
    StepSeconds(static_cast<float>(game::FightCue::kReadySeconds));
    EXPECT_TRUE(spawner()->canMove);
}

// A second game built in the same process (tests, benchmarks) takes the
// controller's class-level reference; the first scene's own scripts still
// pause and name their own fight, whose controller they were handed.
TEST_F(GameSceneFight, TheScenesOwnScriptsKeepToTheirOwnFightWhenASecondGameIsBuilt) {
    StartLevelWithoutTutorials(2);
    testing_support::TempFolder otherFolder;
    engine::Engine other;
    other.services().dataPath = otherFolder.path();
    std::string error;
    const auto second = game::GameScene::Build(other, build_paths::DataDir(), nullptr, 0, error);
    ASSERT_TRUE(second) << error;
    ASSERT_EQ(GameController::instance.get(), second->controller.get());

    const game::LevelBanner* banner = scene->root->Find("Canvas")->GetComponent<game::LevelBanner>();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(StepUntil([&] { return banner->banner->activeInHierarchy(); }, 5)) << "the banner names this level";
    EXPECT_EQ(banner->numberText->text, "LEVEL 2");

    ASSERT_TRUE(scene->pause->Pause()) << "a level is live here";
    EXPECT_TRUE(scene->screens->settings->activeInHierarchy());
    EXPECT_TRUE(scene->buttons.settingsRestart->gameObject().activeSelf()) << "the settings of a fight";
    EXPECT_TRUE(gc().pauseGameplay);
    EXPECT_FALSE(second->controller->pauseGameplay);
    scene->pause->CloseSettings();
    EXPECT_FALSE(gc().pauseGameplay);
}

}  // namespace

namespace {

// What a special level's tutorial stops, and that its button gives it back.
struct SpecialTutorial {
    int level;
    // GoogleTest finds this by argument-dependent lookup and prints "level 4" for a failing case
    // instead of the struct's raw bytes.
    friend void PrintTo(const SpecialTutorial& t, std::ostream* os) { *os << "level " << t.level; }
    // A pointer to member, because the parameters are built before any scene exists; each test
    // applies it to its own scene's tutorial.
    engine::Ref<engine::GameObject> Tutorial::*overlay;
    bool stopsTaps;      // the double-hit tutorial turns both tap areas off
    bool stopsSurvival;  // the survival tutorial halts the countdown
};

// False also for a null area or one without a trigger, so only a true result shows that the area
// exists.
bool TapAreaOn(const engine::Ref<engine::GameObject>& area) {
    auto* t = area ? area->GetComponent<engine::BoxTrigger2D>() : nullptr;
    return t && t->enabled();
}

struct SpecialTutorialScene : fight_test::FightFixture, ::testing::WithParamInterface<SpecialTutorial> {};

TEST_P(SpecialTutorialScene, StopsTheFightAndItsButtonReleasesWhatItStopped) {
    const SpecialTutorial& c = GetParam();
    Build(0);
    gc().lvl1Tutorial = false;  // past the first tutorial; the special ones still pending
    LoadLevel(c.level);
    const engine::Ref<engine::GameObject> overlay = (*scene->tutorial).*c.overlay;
    ASSERT_TRUE(StepUntil([&] { return overlay->activeInHierarchy(); }, 90));
    EXPECT_FALSE(spawner()->canMove);
    EXPECT_FALSE(hud().settingsButton->interactable);
    if (c.stopsTaps) {
        EXPECT_FALSE(TapAreaOn(spawner()->leftClickArea));
        EXPECT_FALSE(TapAreaOn(spawner()->rightClickArea));
    }
    if (c.stopsSurvival) {
        EXPECT_FALSE(gc().CountdownRuns());
        EXPECT_TRUE(gc().survival) << "the hold keeps the level a survival level";
    }

    ASSERT_TRUE(PressTutorialButton());
    EXPECT_FALSE(overlay->activeInHierarchy());
    EXPECT_TRUE(spawner()->canMove);
    EXPECT_TRUE(hud().settingsButton->interactable);
    EXPECT_TRUE(TapAreaOn(spawner()->leftClickArea));
    EXPECT_TRUE(TapAreaOn(spawner()->rightClickArea));
    if (c.stopsSurvival) {
        EXPECT_TRUE(gc().CountdownRuns());
    }
}

// The lambda names the cases Level4, Level6 and Level8; GoogleTest needs these suffixes to be
// unique.
INSTANTIATE_TEST_SUITE_P(DoubleHitSurvivalBoss, SpecialTutorialScene,
                         ::testing::Values(SpecialTutorial{4, &Tutorial::secondTutorial1, true, false},
                                           SpecialTutorial{6, &Tutorial::timerTutorial, false, true},
                                           SpecialTutorial{8, &Tutorial::bossTutorial, false, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace

namespace {
struct EndPanels : fight_test::FightFixture {
    // Taps the button called `name` on `panel`; false when it is not there.
    bool Press(engine::GameObject* panel, const char* name) {
        // The press is a real tap at the button's centre on the screen, so it passes through the
        // input as a player's would. A null panel, an unknown name or a button without a screen
        // centre gives false before anything is tapped.
        engine::GameObject* b = panel ? panel->Find(name) : nullptr;
        const auto at = b ? game::GameScene::ScreenCenter(*b) : std::nullopt;
        if (!at) return false;
        TapAt(*at);
        Frames(2);
        return true;
    }
};
}  // namespace

TEST_F(EndPanels, RetryOnTheFailedPanelPlaysTheSameLevelAgain) {
    StartLevelWithoutTutorials(2);
    // Nobody taps, so the enemies wear the hero down until the level is lost.
    ASSERT_TRUE(StepUntil([&] { return Lost(); }, 300));
    ASSERT_TRUE(Press(scene->screens->levelFilded.get(), "RetryButton"));
    EXPECT_FALSE(Lost());
    // Longer than the 1.6 second start delay, so the replayed level is in play when checked.
    StepSeconds(2);
    EXPECT_TRUE(gc().gameplayActive);
    EXPECT_EQ(gc().activeLevel, 2);
    EXPECT_EQ(GameController::GameState, gameState::playing);
}

TEST_F(EndPanels, NextOnTheCompletePanelLoadsTheFollowingLevelWhenTheStarsAllowIt) {
    StartLevelWithoutTutorials(2);
    // Set before the panel opens, and high enough that the star requirement does not hold back
    // level 3.
    gc().totalStars = 1000;
    scene->screens->levelComplete->SetActive(true);
    ASSERT_TRUE(Press(scene->screens->levelComplete.get(), "NextButton"));
    EXPECT_FALSE(Won());
    EXPECT_EQ(gc().activeLevel, 3);
}
