// The level template's tap areas: a tap anywhere on a half of the screen
// reaches that half's area, so it strikes or misses, wherever the hero's
// strikes, misses and retreats have taken him and however far the camera
// trails him.
#include "game/screens/LevelTemplate.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fixtures/FightFixture.h"
#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/MainFighter.h"
#include "progression/UIController.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "fight/LevelCotroller.h"
#include "fight/MainFighterController.h"
#include "game/bot/AutoplayBot.h"
#include "game/screens/EnemyTemplates.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Camera.h"

namespace {

using engine::Vec2;

// Tests the tap areas in two ways. TapAreas sends real taps at twelve screen points in each of
// four hero states, 48 rounds in all, and expects one miss and a lunge to the tapped side.
// TapAreasInAFight lets the bot play whole fights and compares the areas' world boxes with points
// along the screen's edges, converted through the camera. The first shows that input reaches the
// areas, the second that they still cover the screen while hero and camera move.
struct TapAreas : fight_test::FightFixture {
    // Level 2 for a player past the tutorials, loaded afresh with its spawn
    // chain cut, so nobody ever comes in reach; returns once taps count.
    void FreshLevel() {
        // Only the first round builds the scene; later rounds restart the level in it. Either way
        // the enemy count must be zeroed again before time passes.
        if (!scene)
            StartLevelWithoutTutorials(2);
        else
            scene->screens->RestartLevel();
        spawner()->enemyNumber = 0;
        StepSeconds(LevelCotroller::kStartDelay + 0.1f);
    }
    float HeroX() const { return spawner()->mainFighterParent->position().x; }
    void TapLeftQuarter() { TapAt({480, 540}); }
};

TEST_F(TapAreas, ATapAnywhereOnAHalfWithNobodyInReachIsOneMissThereAfterEveryKindOfMove) {
    struct State {
        const char* what;
        // Runs after FreshLevel and before the measured tap. A failed ASSERT inside it leaves only
        // this function, so the main loop has to check for it.
        std::function<void()> reach;  // brings a fresh level into this state
    };
    const State states[] = {
        {"on a fresh level", [] {}},
        {"right after a strike",
         [this] {
             // An enemy standing in the left zone, struck by a tap on the left.
             engine::GameObject* o = e.Instantiate(game::EnemyTemplates::Enemy, spawner()->leftPool.get());
             o->SetPosition({HeroX() - 3, 0, 0});
             o->GetComponent<Enemy>()->spawn = 0;
             spawner()->leftSpawnEnemies.emplace_back(o);
             Frames(2);
             const int left = spawner()->enemiesToDestory;
             TapLeftQuarter();
             ASSERT_TRUE(StepUntil([&] { return spawner()->enemiesToDestory == left - 1; }, 1)) << "the strike";
         }},
        {"right after a miss",
         [this] {
             const int misses = gc().misses;
             TapLeftQuarter();
             Frames(2);
             // The miss counter runs down, so one miss leaves it one lower.
             ASSERT_EQ(gc().misses, misses - 1);
             // Waits for this miss to finish, so that the measured tap starts from a hero who is
             // free again.
             ASSERT_TRUE(StepUntil([&] { return !hero()->miss; }, 1));
         }},
        {"right after being pushed back",
         [this] {
             // Starts the push-back coroutine directly, so no enemy is needed to cause it.
             spawner()->StartCoroutine(spawner()->RetritFighterAndEnemies(1));
             ASSERT_TRUE(StepUntil([&] { return spawner()->retritingType == Retriting::none; }, 1));
         }},
    };
    struct Point {
        const char* what;
        Vec2 at;  // screen pixels, y up
        // 0 for left, 1 for right; decides which way the lunge must go.
        int side;
    };
    const Point points[] = {
        {"left quarter point (the bot)", {480, 540}, 0},
        {"right quarter point (the bot)", {1440, 540}, 1},
        {"middle of the left quarter (L@, the left arrow key)", {240, 540}, 0},
        {"middle of the right quarter (R@, the right arrow key)", {1680, 540}, 1},
        {"near the top, left", {480, 1076}, 0},
        {"near the top, right", {1440, 1076}, 1},
        {"near the bottom, left", {480, 3}, 0},
        {"near the bottom, right", {1440, 3}, 1},
        {"near the left edge", {3, 540}, 0},
        {"near the right edge", {1916, 540}, 1},
        {"top-left corner", {3, 1076}, 0},
        {"bottom-right corner", {1916, 3}, 1},
    };
    for (const State& s : states) {
        for (const Point& p : points) {
            SCOPED_TRACE(std::string(p.what) + ", " + s.what);
            FreshLevel();
            s.reach();
            if (HasFatalFailure()) return;
            // Baselines are taken after the state is reached, so a miss, coins or movement from
            // getting there do not count against the measured tap.
            const int misses = gc().misses;
            const int coins = gc().incomeCoinsNum;
            const float before = HeroX();
            TapAt(p.at);
            Frames(2);
            EXPECT_EQ(gc().misses, misses - 1) << "one miss";
            // The hero's position is compared only once the miss is over.
            ASSERT_TRUE(StepUntil([&] { return !hero()->miss; }, 1));
            EXPECT_EQ(gc().incomeCoinsNum, coins) << "nothing to strike";
            if (p.side == 0)
                EXPECT_LT(HeroX(), before) << "the miss lunges left";
            else
                EXPECT_GT(HeroX(), before) << "the miss lunges right";
        }
    }
}

// Whole fights played by the bot, with the frame times and screen shapes a
// player may have: after every frame, each point along the screen's edges
// lies inside the tap area of its side of the hero.
struct FightCase {
    const char* name;
    int level;
    float skill;
    float dt;
    int width, height;  // screen pixels
    float rangeUpgrade;  // extra reach: longer dashes
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FightCase& c, std::ostream* os) { *os << c.name; }

struct TapAreasInAFight : fight_test::FightFixture, ::testing::WithParamInterface<FightCase> {};

TEST_P(TapAreasInAFight, ReachPastTheScreenEdgesWhereverTheHeroAndTheCameraStand) {
    const FightCase& c = GetParam();
    // The screen size is set before the build, so the scene and its camera start with the shape
    // under test.
    e.input().screenWidth = c.width;
    e.input().screenHeight = c.height;
    Build(0);
    // The flags are cleared between Build, which provides the controller, and LoadLevel, so the
    // level starts without tutorials.
    gc().lvl1Tutorial = gc().lvl2Tutorial = gc().lvl3Tutorial = gc().lvl4Tutorial = false;
    gc().finalRangeUpgrade = c.rangeUpgrade;
    LoadLevel(c.level);
    game::AutoplayBot bot(c.skill, [this](Vec2 p) { TapAt(p); }, [this] { return gc().lvl1Tutorial; });

    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    std::vector<Vec2> edge;
    // Nine points along each side, one pixel in from the border. At width 1920, i = 0, 4 and 8
    // give x = 1, 960 and 1919.
    for (int i = 0; i <= 8; ++i) {
        const float f = static_cast<float>(i) / 8;
        edge.push_back({1 + f * (w - 2), 1});
        edge.push_back({1 + f * (w - 2), h - 1});
        edge.push_back({1, 1 + f * (h - 2)});
        edge.push_back({w - 1, 1 + f * (h - 2)});
    }
    int checked = 0;
    // Caps the fight at about 300 s of game time, whatever the frame length: some 18000 frames at
    // 1/60 s, 3000 at 0.1 s. A fight that stalls then fails the Won or Lost check instead of
    // hanging.
    for (int frame = 0; frame < static_cast<int>(300 / c.dt) && !Won() && !Lost(); ++frame) {
        bot.Think(e);
        e.Step(c.dt);
        MainFighterController* handler = MainFighterController::instance.get();
        engine::Camera* cam = engine::Camera::main.get();
        // Frames where the handler, camera or zones are absent are skipped and not counted.
        if (!handler || !cam || !handler->leftClikcZone || !handler->rightClickZone) continue;
        const float ownX = handler->gameObject().position().x;
        const auto left = handler->leftClikcZone->GetComponent<engine::BoxTrigger2D>()->worldBox();
        const auto right = handler->rightClickZone->GetComponent<engine::BoxTrigger2D>()->worldBox();
        for (Vec2 p : edge) {
            const engine::Vec3 world = cam->ScreenToWorldPoint({p.x, p.y, 0});
            if (world.x == ownX) continue;  // a tap exactly at the hero picks no side
            // The side is judged from the hero, not from the middle of the screen. With the camera
            // at x = 0 and the hero at 2, a point at x = 1 is in the right half of the screen but
            // belongs to the left area.
            const auto& box = world.x < ownX ? left : right;
            const bool inside = world.x > box.min.x && world.x < box.max.x && world.y > box.min.y && world.y < box.max.y;
            ASSERT_TRUE(inside) << "frame " << frame << ": screen (" << p.x << ", " << p.y << ") is world (" << world.x
                                << ", " << world.y << "), hero at " << ownX << ", camera at "
                                << cam->gameObject().position().x << "; the area of that side spans x " << box.min.x
                                << ".." << box.max.x << ", y " << box.min.y << ".." << box.max.y;
        }
        ++checked;
    }
    EXPECT_TRUE(Won() || Lost()) << "the fight ran to its end";
    // Guards against a pass in which every frame was skipped.
    EXPECT_GT(checked, 0);
}

// The cases vary level, skill, frame time, screen shape and reach; only the last has extra reach.
// The names become part of the test names, so gtest needs them unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    BotFights, TapAreasInAFight,
    ::testing::Values(FightCase{"Level3Perfect", 3, 1, 1.0f / 60, 1920, 1080, 0},
                      FightCase{"Level3SloppyAtTheLongestFrame", 3, 0.3f, 0.1f, 1920, 1080, 0},
                      FightCase{"Level4DoubleHitPushBacks", 4, 0.6f, 1.0f / 30, 1280, 720, 0},
                      FightCase{"Level8BossOnAWidePhone", 8, 1, 1.0f / 60, 2400, 1080, 0},
                      FightCase{"Level27SurvivalOnAWidePhone", 27, 0.8f, 1.0f / 30, 2400, 1080, 0},
                      FightCase{"Level18SloppyOnAWidePhone", 18, 0.5f, 1.0f / 30, 2400, 1080, 0},
                      FightCase{"Level10WithALongReachOnAWidePhone", 10, 1, 1.0f / 60, 2400, 1080, 10}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
