// What a newcomer is shown around the first fight: after the first
// tutorial's strike "READY..." holds the level and "FIGHT!" lets it go, then
// a hint about both sides and misses; and a lost level's panel says what cost
// the lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fixtures/SessionFixture.h"
#include "game/controls/FightCue.h"
#include "game/screens/GameScene.h"
#include "game/session/GameSession.h"
#include "game/replay/ReplayExplainer.h"
#include "hud/Tutorial.h"
#include "game/controls/FightPause.h"
#include "hud/GameplayUI.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/UiSystem.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "progression/UIController.h"

namespace {

using game::FightCue;
using game::GameSession;

using FirstLevelHelp = testing_support::SessionFixture;

bool Shown(GameSession& r, const char* name) {
    const engine::GameObject* o = r.scene()->tutorial->gameObject().Find(name);
    return o && o->activeInHierarchy();
}

// The x of every enemy still standing in the two pools, in order.
std::string EnemyPlaces() {
    std::string out;
    if (const EnemyController* ec = EnemyController::instance.get())
        for (const auto* pool : {ec->leftPool.get(), ec->rightPool.get()})
            for (std::size_t i = 0; pool && i < pool->childCount(); ++i)
                if (const Enemy* en = pool->child(i)->GetComponent<Enemy>(); en && !en->destroyed)
                    out += std::to_string(pool->child(i)->position().x) + " ";
    return out;
}

TEST_F(FirstLevelHelp, AfterTheTutorialsStrikeReadyHoldsTheEnemiesAndFightLetsThemGo) {
    // The first tutorial's two OKs and its left tap (the strike ends the tutorial).
    GameSession r(LevelOptions(1, 30, testing_support::kFirstTutorialTaps));
    ASSERT_TRUE(r.Setup()) << r.error();
    engine::Engine& e = r.engine();
    const auto stepUntil = [&](auto done) {
        while (!done())
            if (!r.StepFrame()) return false;
        return true;
    };
    ASSERT_TRUE(stepUntil([&] { return Shown(r, "Ready"); })) << "no READY after the tutorial";
    const double readyAt = e.time().time;
    EXPECT_FALSE(r.scene()->controller->lvl1Tutorial);
    EXPECT_FALSE(Shown(r, "Fight"));
    EXPECT_FALSE(Shown(r, "FightHint"));
    // A few frames in, the enemy spawned for after the tutorial stands where it is.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.StepFrame());
    const std::string held = EnemyPlaces();
    ASSERT_FALSE(held.empty()) << "the regular spawn came with the tutorial's second step";
    ASSERT_TRUE(stepUntil([&] { return e.time().time - readyAt >= FightCue::kReadySeconds - 0.1; }));
    EXPECT_EQ(EnemyPlaces(), held) << "an enemy walked while READY showed";
    EXPECT_TRUE(r.scene()->controller->pauseGameplay);

    ASSERT_TRUE(stepUntil([&] { return Shown(r, "Fight"); }));
    EXPECT_NEAR(e.time().time - readyAt, FightCue::kReadySeconds, 0.05);
    EXPECT_FALSE(Shown(r, "Ready"));
    EXPECT_FALSE(r.scene()->controller->pauseGameplay);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(r.StepFrame());
    EXPECT_NE(EnemyPlaces(), held) << "the enemies walk once FIGHT! shows";

    ASSERT_TRUE(stepUntil([&] { return Shown(r, "FightHint"); }));
    EXPECT_FALSE(Shown(r, "Fight"));
    ASSERT_TRUE(stepUntil([&] { return !Shown(r, "FightHint"); }));
    EXPECT_NEAR(e.time().time - readyAt, FightCue::kReadySeconds + FightCue::kFightSeconds + FightCue::kHintSeconds,
                0.05);
}

// Where the root canvas holding `o` comes in the drawing order (back to front); -1 when none draws.
int DrawnAt(engine::Engine& e, const engine::GameObject& o) {
    const engine::Canvas* root = nullptr;
    for (const engine::GameObject* at = &o; at; at = at->parent())
        if (const auto* c = at->GetComponent<engine::Canvas>()) root = c;
    const std::vector<engine::Canvas*> order = e.ui().canvases();
    const auto it = std::find(order.begin(), order.end(), root);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

TEST_F(FirstLevelHelp, SettingsOpenedOverAHintCoverItAndTheHintIsBackAfter) {
    struct Case {
        const char* hint;
        const char* taps;
        bool walking;  // the enemies walk under the hint: the tutorial's step holds them, the later hint does not
        double openFor;  // game seconds the settings stay open
    };
    const Case cases[] = {
        {"FirstTutorial3", "P@6:960:110,P@8:960:110", false, 0},  // the tutorial's "tap left", before the tap
        {"FightHint", testing_support::kFirstTutorialTaps, true, 0},
        // Open past READY's own time: it waits for the settings, as the level does.
        {"Ready", testing_support::kFirstTutorialTaps, false, 2 * FightCue::kReadySeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        game::GameScene::ResetProcessState();
        GameSession r(LevelOptions(1, 40, c.taps));
        ASSERT_TRUE(r.Setup()) << r.error();
        while (!Shown(r, c.hint)) ASSERT_TRUE(r.StepFrame()) << "the hint never showed";
        const EnemyController* enemies = EnemyController::instance.get();
        ASSERT_TRUE(enemies);
        ASSERT_EQ(enemies->canMove, c.walking);
        engine::Button* open = r.scene()->hud->settingsButton.get();
        ASSERT_TRUE(open && open->IsInteractable());
        open->Click();
        ASSERT_TRUE(r.StepFrame());
        const engine::GameObject* settings = r.scene()->pause->settings.get();
        ASSERT_TRUE(settings && settings->activeInHierarchy());
        const engine::GameObject& hint = *r.scene()->tutorial->gameObject().Find(c.hint);
        engine::Engine& e = r.engine();
        EXPECT_GT(DrawnAt(e, *settings), DrawnAt(e, hint)) << "the hint draws over the open settings";
        for (const double until = e.time().time + c.openFor; e.time().time < until;) ASSERT_TRUE(r.StepFrame());
        EXPECT_FALSE(enemies->canMove) << "the enemies walk behind the open settings";
        r.scene()->pause->CloseSettings();
        ASSERT_TRUE(r.StepFrame());
        EXPECT_TRUE(Shown(r, c.hint)) << "the hint is gone after the settings closed";
        EXPECT_EQ(enemies->canMove, c.walking) << "RESUME changed what the fight was doing when the settings opened";
    }
}

TEST_F(FirstLevelHelp, AReturningPlayersLevelOneHasNoCue) {
    ReturningPlayer();
    GameSession r(LevelOptions(1, 12));
    ASSERT_TRUE(r.Setup()) << r.error();
    while (r.StepFrame()) ASSERT_FALSE(Shown(r, "Ready") || Shown(r, "FightHint"));
}

TEST_F(FirstLevelHelp, TheFailedPanelSaysTheLivesWentWhileNoTapCame) {
    ReturningPlayer();
    GameSession r(LevelOptions(2, 120));  // no taps at all
    ASSERT_TRUE(r.Setup()) << r.error();
    ASSERT_EQ(r.Run().result, "lost");
    const engine::GameObject* panel = UIController::instance->levelFilded.get();
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    const auto text = [&](const char* name) { return panel->Find(name)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(text("Reason"), "3 hits while no tap came");
    EXPECT_EQ(text("Advice"), "Tap his side once an enemy is in reach");
}

TEST(DefeatReason, CountsEachCauseOnItsOwnLineAndAdvisesOnTheCommonest) {
    using T = game::ReplayExplainer::Tally;
    struct Case {
        T tally;
        const char* reason;
        const char* advice;
    };
    const Case cases[] = {
        {{3, 0, 0, 0}, "3 hits while no tap came", "Tap his side once an enemy is in reach"},
        {{1, 2, 0, 5}, "1 hit while no tap came\n2 hits right after a miss", "A tap with no enemy in reach is a miss"},
        {{0, 0, 1, 0}, "1 hit while the hero was busy", "More lives and reach help: see the upgrades"},
        {{1, 1, 1, 1}, "1 hit while no tap came\n1 hit right after a miss\n1 hit while the hero was busy",
         "A tap with no enemy in reach is a miss"},
        {{0, 0, 0, 0}, "no lives left", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::ReplayExplainer::DefeatReason(c.tally), c.reason);
        EXPECT_EQ(game::ReplayExplainer::DefeatAdvice(c.tally), c.advice);
    }
}

}  // namespace
