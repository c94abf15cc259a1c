// A game session on a level of the game scene: a level that is not in
// the list is refused, scripted taps reach the tutorial overlays' buttons
// before the fight, the run stops at the level's panel with its summary,
// and a player at the coin and level maximum stays there.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/SessionFixture.h"
#include "fixtures/TempFolder.h"
#include "fight/GameController.h"
#include "game/controls/FightPause.h"
#include "game/screens/GameScene.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"
#include "progression/UIController.h"
#include "hud/Tutorial.h"
#include "save/SaveFields.h"
#include "save/SaveSystem.h"

namespace {

using game::GameSession;
using game::RunOptions;
using testing_support::TempFolder;

using GameSessionLevel = testing_support::SessionFixture;

TEST_F(GameSessionLevel, ALevelBeyondTheListIsRefusedNamingHowManyThereAre) {
    GameSession r(LevelOptions(31, 5));
    EXPECT_FALSE(r.Setup());
    EXPECT_NE(r.error().find("--level 31"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("30 levels"), std::string::npos) << r.error();
}

TEST_F(GameSessionLevel, ScriptedTapsPressTheFirstTutorialsButtonsAndItsLeftTapStrikes) {
    GameSession r(LevelOptions(1, 12, testing_support::kFirstTutorialTaps));
    ASSERT_TRUE(r.Setup()) << r.error();
    const game::RunSummary s = r.Run();
    EXPECT_EQ(s.result, "timeout");
    EXPECT_EQ(s.coins, 1) << "the tutorial's one strike";
    EXPECT_EQ(s.misses, 20);
    ASSERT_TRUE(r.scene());
    EXPECT_FALSE(r.scene()->controller->lvl1Tutorial);
    EXPECT_FALSE(r.scene()->tutorial->firstTutorial1->activeInHierarchy());
    EXPECT_FALSE(r.scene()->tutorial->firstTutorial2->activeInHierarchy());
}

TEST_F(GameSessionLevel, TheRunStopsAtTheLevelsPanelWithItsOutcome) {
    RunOptions o = LevelOptions(1, 300);
    o.autoplaySkill = 1;
    GameSession r(o);
    ASSERT_TRUE(r.Setup()) << r.error();
    const game::RunSummary s = r.Run();
    EXPECT_EQ(s.result, "win");
    EXPECT_EQ(r.result(), "win");
    EXPECT_LT(r.frames(), r.totalFrames());
    EXPECT_FALSE(r.StepFrame()) << "nothing is stepped after the panel";
    EXPECT_EQ(s.lives, 3) << "the lives are those of the hero before the level went";
    EXPECT_EQ(s.stars, 3);
}

// Every strike pays a coin and saves; the win adds the income bonus, the
// combo and, on a first completion, a level reached. At the maximum none of
// them may wrap: the file would hold a negative balance that the next load
// mends to 0.
TEST_F(GameSessionLevel, APlayerAtTheCounterMaximumWinsALevelAndTheSaveStillHoldsTheMaximum) {
    SaveData full;
    full.coinsNum = kCounterMax;
    full.levelReach = kCounterMax;
    full.incomeUpgrade = 10;  // the largest income bonus
    WriteSave(full);

    RunOptions o = LevelOptions(1, 300);
    o.autoplaySkill = 1;
    GameSession r(o);
    ASSERT_TRUE(r.Setup()) << r.error();
    const game::RunSummary s = r.Run();
    ASSERT_EQ(s.result, "win");
    EXPECT_EQ(s.coins, kCounterMax);

    SaveData saved;
    std::string error;
    std::vector<std::string> notes;
    ASSERT_TRUE(SaveSystem::Deserialize(TempFolder::Read(dir / "data/SaveData/SaveGame.qv"), "SaveGame.qv", saved,
                                        error, &notes))
        << error;
    EXPECT_TRUE(notes.empty()) << notes.front();
    EXPECT_EQ(saved.coinsNum, kCounterMax);
    EXPECT_EQ(saved.levelReach, kCounterMax);
    EXPECT_EQ(saved.levels, (std::vector<Level_Data>{{3, 0}}));
}

// A pause on a survival level holds it and gives it back whole. The
// settings used to hold the countdown by turning `survival` off; a spawn wait
// that ended meanwhile took the branch of a level with a quota, found none
// left and ended the spawn chain for good: after a pause of 2 s or more at
// 3 s the perfect bot struck 1 to 5 enemies in the minute, 23 without one.
// The tutorial's hold of the countdown was the same.
TEST_F(GameSessionLevel, APauseOnASurvivalLevelLeavesItsEnemiesComing) {
    struct Run {
        int strikes = 0;
        std::string result;
    };
    // Level 6 (the first survival level) by the perfect bot; nobody taps
    // for `holdFor` s from `pauseAt` with the settings open, or, with
    // `tutorial`, from when the countdown tutorial's overlay shows.
    const auto play = [&](double pauseAt, double holdFor, bool tutorial) {
        game::GameScene::ResetProcessState();
        SaveData save;
        save.lvl1Tutorial = false;
        save.lvl3Tutorial = tutorial;
        save.firstTimePlay = false;
        std::filesystem::remove_all(dir / "data");
        WriteSave(save);
        RunOptions o = LevelOptions(6, 300);
        o.autoplaySkill = 1;
        GameSession r(o);
        EXPECT_TRUE(r.Setup()) << r.error();
        const auto overlay = [&] { return r.scene() && r.scene()->tutorial->timerTutorial->activeInHierarchy(); };
        while ((tutorial ? !overlay() : r.engine().time().time < pauseAt) && r.StepFrame()) {
        }
        if (holdFor > 0) {
            if (!tutorial) r.scene()->pause->OpenSettings();
            for (int f = 0; f < static_cast<int>(holdFor * 60); ++f) r.engine().Step(1.0f / 60);
            if (!tutorial) r.scene()->pause->CloseSettings();
        }
        while (r.StepFrame()) {
        }
        return Run{r.scene()->controller->currentLevelCoins, r.Summary().result};
    };
    const Run unpaused = play(3, 0, false);
    ASSERT_EQ(unpaused.result, "win");
    ASSERT_GE(unpaused.strikes, 20);
    for (const double pause : {2.0, 5.0, 10.0}) {
        const Run held = play(3, pause, false);
        EXPECT_EQ(held.result, "win") << pause << " s pause";
        EXPECT_GE(held.strikes, unpaused.strikes - 3) << pause << " s pause";
    }
    const Run tutorial = play(0, 5, true);
    EXPECT_EQ(tutorial.result, "win");
    EXPECT_GE(tutorial.strikes, unpaused.strikes - 3) << "after the countdown tutorial's overlay stood 5 s";
}

}  // namespace
