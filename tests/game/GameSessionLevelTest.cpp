// A game session on a level of the game scene: a level that is not in
// the list is refused, scripted taps reach the tutorial overlays' buttons
// before the fight, the run stops at the level's panel with its summary,
// and a player at the coin and level maximum stays there.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/SessionFixture.h"
#include "fixtures/TempFolder.h"
#include "fight/GameController.h"
#include "game/GameScene.h"
#include "game/GameSession.h"
#include "platform/Log.h"
#include "hud/Tutorial.h"
#include "save/SaveFields.h"
#include "save/SaveSystem.h"

namespace {

using game::GameSession;
using game::RunOptions;
using testing_support::TempFolder;

struct GameSessionLevel : testing_support::SessionFixture {
    RunOptions Options(int level, double seconds, const char* taps = "") {
        RunOptions o;
        o.dataDir = dir / "data";
        o.level = level;
        o.seconds = seconds;
        o.taps = game::TapScript::Parse(taps).taps;
        return o;
    }
};

TEST_F(GameSessionLevel, ALevelBeyondTheListIsRefusedNamingHowManyThereAre) {
    GameSession r(Options(31, 5));
    EXPECT_FALSE(r.Setup());
    EXPECT_NE(r.error().find("--level 31"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("30 levels"), std::string::npos) << r.error();
}

TEST_F(GameSessionLevel, ScriptedTapsPressTheFirstTutorialsButtonsAndItsLeftTapStrikes) {
    GameSession r(Options(1, 12, "P@6:960:110,P@8:960:110,L@9"));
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
    RunOptions o = Options(1, 300);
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
    std::filesystem::create_directories(dir / "data/SaveData");
    TempFolder::Write(dir / "data/SaveData/SaveGame.qv", SaveSystem::Serialize(full));

    RunOptions o = Options(1, 300);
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

}  // namespace
