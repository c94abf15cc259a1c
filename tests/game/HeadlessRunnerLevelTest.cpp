// The headless runner on a level of the game scene: a level that is not in
// the list is refused, scripted taps reach the tutorial overlays' buttons
// before the fight, and the run stops at the level's panel with its summary.
#include <gtest/gtest.h>

#include "fight/GameController.h"
#include "fixtures/TempFolder.h"
#include "game/GameScene.h"
#include "game/HeadlessRunner.h"
#include "platform/Log.h"
#include "progression/Tutorial.h"

namespace {

using game::HeadlessRunner;
using game::RunOptions;
using testing_support::TempFolder;

// Each test has its own TempFolder and its own run; the game's class-wide state is the one thing
// they would share, which is why SetUp clears it.
struct HeadlessLevel : ::testing::Test {
    TempFolder dir;
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The tests run in one process, so state held in statics by an earlier level would
        // otherwise show up in the next one.
        game::GameScene::ResetProcessState();
    }
    void TearDown() override { engine::Debug::SetEcho(true); }
    RunOptions Options(int level, double seconds, const char* taps = "") {
        RunOptions o;
        o.dataDir = dir / "data";
        o.level = level;
        o.seconds = seconds;
        o.taps = game::TapScript::Parse(taps).taps;
        return o;
    }
};

TEST_F(HeadlessLevel, ALevelBeyondTheListIsRefusedNamingHowManyThereAre) {
    HeadlessRunner r(Options(31, 5));
    EXPECT_FALSE(r.Setup());
    EXPECT_NE(r.error().find("--level 31"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("30 levels"), std::string::npos) << r.error();
}

TEST_F(HeadlessLevel, ScriptedTapsPressTheFirstTutorialsButtonsAndItsLeftTapStrikes) {
    // The two P taps press one overlay's button each, two seconds apart, and L@9 is the strike.
    // The run ends at 12 s, three seconds after that, with the level undecided, hence the timeout.
    HeadlessRunner r(Options(1, 12, "P@6:960:340,P@8:960:340,L@9"));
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

TEST_F(HeadlessLevel, TheRunStopsAtTheLevelsPanelWithItsOutcome) {
    // 300 s is just an upper bound: the bot should finish the level long before it.
    RunOptions o = Options(1, 300);
    o.autoplaySkill = 1;
    HeadlessRunner r(o);
    ASSERT_TRUE(r.Setup()) << r.error();
    const game::RunSummary s = r.Run();
    EXPECT_EQ(s.result, "win");
    EXPECT_EQ(r.result(), "win");
    // Fewer frames than the total shows that the panel ended the run and not the clock.
    EXPECT_LT(r.frames(), r.totalFrames());
    EXPECT_FALSE(r.StepFrame()) << "nothing is stepped after the panel";
    EXPECT_EQ(s.lives, 3) << "the lives are those of the hero before the level went";
    EXPECT_EQ(s.stars, 3);
}

}  // namespace
