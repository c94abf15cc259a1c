// The spawner: the spawn chain and its end, side counters, the gap test,
// double-hit spacing, survival counts, the boss and the tutorial enemy.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/LevelCotroller.h"
#include "fixtures/EnemySceneFixture.h"
#include "game/screens/EnemyTemplates.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ScriptedRandom.h"
#include "platform/Text.h"

namespace enemy_test {
namespace {

// The right-hand spawn point lies at x = +kSpawnDistance. The tests below write positions relative
// to it, so none of them depends on its actual value.
constexpr float kSpawnDistance = LevelCotroller::kSpawnDistance;

// Side 0 is the left pool and side 1 the right one, and random.ints scripts the side drawn by each
// spawn. A test either calls SpawnEnemy itself for single steps or starts CreateEnemies for the
// timed chain. Enemies are looked up by name, because the name carries the count left after the
// spawn.
struct EnemyControllerTest : EnemySceneFixture {
    // One spawn step; the created enemies are then moved off their spawn
    // points so that the gap test never refuses the next one, to below the
    // field, where they meet neither the hero nor a marker.
    void SpawnClear() {
        // A frame must pass before the pools are read, and the tests that call SpawnEnemy directly
        // keep the same order.
        ec->SpawnEnemy();
        Frames(1);
        for (int side = 0; side < 2; ++side)
            for (std::size_t i = 0; i < PoolSize(side); ++i)
                PoolEnemy(side, i)->gameObject().SetPosition({0, -100, 0});
    }
    // Searches both pools, so the caller need not know which side was drawn. Null means that no
    // enemy of that name is in either pool.
    engine::GameObject* Spawned(const std::string& name) const {
        for (int side = 0; side < 2; ++side)
            for (std::size_t i = 0; i < PoolSize(side); ++i)
                if (PoolEnemy(side, i)->gameObject().name == name) return &PoolEnemy(side, i)->gameObject();
        return nullptr;
    }
    // The names come in pool order, which the chain test relies on to check the order of the
    // spawns as well as the sides.
    std::vector<std::string> Names(int side) const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < PoolSize(side); ++i) out.push_back(PoolEnemy(side, i)->gameObject().name);
        return out;
    }
};

TEST_F(EnemyControllerTest, ThreeEnemyLevelSpawnsThreeNamedEnemiesThenEndsTheChainWithoutLogging) {
    ec->enemyNumber = 3;
    // Equal limits leave the random pause only one possible value, here 1 s.
    ec->enemySpawnLowerLimit = ec->enemySpawnUpperLimit = 1.0f;
    ec->enemyMoveSpeed = 10;  // each walks well clear of its spawn point before the next
    ec->canHitPlayer = false;  // they reach the hero; a strike's draws would take the scripted sides
    ec->maxEnemyInRow = 3;     // the scripted draws are the sides (no forced switch)
    // Left, left, right. The count goes from 3 to 2 before the first enemy is named, so Enemy2 and
    // Enemy1 land on the left and Enemy0 on the right.
    random.ints = {0, 0, 1};
    ec->CreateEnemies();
    Seconds(5);

    EXPECT_EQ(Names(0), (std::vector<std::string>{"Enemy2", "Enemy1"}));
    EXPECT_EQ(Names(1), (std::vector<std::string>{"Enemy0"}));
    EXPECT_EQ(ec->enemyNumber, 0);
    EXPECT_EQ(ec->leftSpawnEnemies.size(), 2u);
    EXPECT_EQ(ec->rightSpawnEnemies.size(), 1u);
    EXPECT_EQ(CountLines("<color=cyan> Vrednost 1 </color>"), 3);
    EXPECT_TRUE(engine::Debug::Contains("<color=cyan> Vrednost 1 </color>3"));
    EXPECT_TRUE(engine::Debug::Contains("<color=orange> Vrednost 2 </color>0"));
    // Three timers were started; the fourth CreateEnemies ended the chain.
    EXPECT_EQ(CountLines("<color=orange> Vrednost 2 </color>"), 3);
    EXPECT_FALSE(ec->newEnemy.running());
}

TEST_F(EnemyControllerTest, LeftEnemiesAndTheirCanvasAreMirroredRightOnesAreNot) {
    ec->enemyNumber = 5;
    random.ints = {0, 1};
    SpawnClear();
    SpawnClear();
    Enemy* left = PoolEnemy(0, 0);
    Enemy* right = PoolEnemy(1, 0);
    ASSERT_TRUE(left && right);
    EXPECT_LT(left->gameObject().localScale.x, 0);
    // The two negative x scales multiply to a positive one, so the canvas under a mirrored enemy
    // is not mirrored on the screen.
    EXPECT_LT(left->enemyCanvas->localScale.x, 0);
    EXPECT_GT(left->enemyCanvas->lossyScale().x, 0);  // its text reads the right way
    EXPECT_GT(right->gameObject().localScale.x, 0);
    EXPECT_GT(right->enemyCanvas->lossyScale().x, 0);
    EXPECT_EQ(left->spawn, 0);
    EXPECT_EQ(right->spawn, 1);
}

TEST_F(EnemyControllerTest, EnemyAppearsAtItsSpawnPointAndWalksTowardTheHero) {
    ec->enemyNumber = 2;
    ec->enemyMoveSpeed = 6;
    random.ints = {1};
    ec->SpawnEnemy();
    Frames(1);
    Enemy* e = PoolEnemy(1, 0);
    ASSERT_TRUE(e);
    // After a single frame the enemy has not yet taken a step, so the position can be compared
    // with the spawn point itself.
    EXPECT_FLOAT_EQ(e->gameObject().position().x, kSpawnDistance);
    Seconds(1);
    // One second at speed 6 covers 6 units toward the middle. The tolerance allows for movement in
    // whole frames.
    EXPECT_NEAR(e->gameObject().position().x, kSpawnDistance - 6, 0.3f);
    EXPECT_FLOAT_EQ(e->speed, 6);
}

TEST_F(EnemyControllerTest, SpawnNearALiveEnemyIsRefusedAndLeavesTheCountAlone) {
    ec->enemyNumber = 4;
    ec->maxEnemyInRow = 3;  // both draws keep the right side
    random.ints = {1, 1};
    ec->SpawnEnemy();
    Frames(1);
    ASSERT_EQ(PoolSize(1), 1u);
    // 5.9 units from the spawn point is just inside the gap of 6, so the next spawn on this side
    // must be refused.
    PoolEnemy(1, 0)->gameObject().SetPosition({kSpawnDistance - 5.9f, 0, 0});
    ec->SpawnEnemy();
    Frames(2);
    EXPECT_EQ(PoolSize(1), 1u);
    // Only the first spawn lowered the count, from 4 to 3.
    EXPECT_EQ(ec->enemyNumber, 3);
    EXPECT_EQ(ec->randomSpawnRightSide, 2);  // the draw still counted
}

TEST_F(EnemyControllerTest, GapTestBlocksOnlyLiveEnemiesNearerThanSixUnits) {
    struct Case {
        float distance;
        bool destroyed;
        bool allowed;
    };
    // 5.99 and 6.0 pin the limit: exactly 6 units is far enough. The case at -3 stands beyond the
    // spawn point and still blocks, so distance counts in both directions. The destroyed enemy at
    // 0.5 does not block.
    for (const Case& c : {Case{5.99f, false, false}, Case{6.0f, false, true}, Case{0.5f, true, true},
                          Case{-3.0f, false, false}, Case{20.0f, false, true}}) {
        engine::GameObject* pool = ec->rightPool.get();
        engine::GameObject* o = e.Instantiate(game::EnemyTemplates::Enemy, pool);
        o->SetPosition({kSpawnDistance - c.distance, 0, 0});
        o->GetComponent<Enemy>()->destroyed = c.destroyed;
        EXPECT_EQ(ec->CheckSpawn(1), c.allowed) << "distance " << c.distance << " destroyed " << c.destroyed;
        EXPECT_TRUE(ec->CheckSpawn(0)) << "the other side is never blocked by it";
        // Detaching empties the pool at once, with no frame run in between. Otherwise this enemy
        // could still count in the next case or in the empty-pool check after the loop.
        o->SetParent(nullptr);
        e.Destroy(o);
    }
    EXPECT_TRUE(ec->CheckSpawn(1)) << "an empty pool";
}

TEST_F(EnemyControllerTest, SideCountersForceASwitchAfterMaxEnemyInRowDrawsOfOneSide) {
    struct Case {
        int maxInRow;
        std::vector<int> draws;
        std::vector<int> sides;
    };
    // With a limit of 2, draws 1, 1, 1, 1 fill the right counter twice, the third is turned to the
    // left, and the right counter starts again, so the fourth stays right. With a limit of 0 each
    // draw is turned to the other side.
    const std::vector<Case> cases = {
        {2, {1, 1, 1, 1}, {1, 1, 0, 1}},
        {2, {1, 0, 1, 0, 1}, {1, 0, 1, 0, 0}},  // counts draws, not spawns in a row
        {0, {0, 1, 1, 0}, {1, 0, 0, 1}},
        {1, {0, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        ec->maxEnemyInRow = c.maxInRow;
        // The counters live in the spawner and outlast a case, so each case has to start them from
        // zero.
        ec->randomSpawnLeftSide = ec->randomSpawnRightSide = 0;
        ec->enemyNumber = 0;  // nothing is created: only the side choice runs
        random.ints.assign(c.draws.begin(), c.draws.end());
        std::vector<int> sides;
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            ec->SpawnEnemy();
            sides.push_back(ec->chooseSpone);
        }
        EXPECT_EQ(sides, c.sides) << "maxEnemyInRow " << c.maxInRow;
    }
    // Enemies created by mistake would get time to appear before the pools are checked.
    Frames(2);
    EXPECT_EQ(PoolSize(0) + PoolSize(1), 0u);
}

TEST_F(EnemyControllerTest, DoubleHitEnemiesAreSpacedByThePercentField) {
    struct Case {
        bool inLevel;
        int percent;
        int count;
        std::vector<std::string> doubles;
    };
    // The field is a spacing, not a percentage: an enemy is double-hit when its number divides by
    // it. With 5 and eleven enemies, numbered 10 down to 0, these are 10, 5 and 0. A spacing of 0
    // leaves only Enemy0.
    const std::vector<Case> cases = {
        {true, 1, 3, {"Enemy2", "Enemy1", "Enemy0"}},
        {true, 0, 3, {"Enemy0"}},
        {false, 1, 3, {}},
        {true, 5, 11, {"Enemy10", "Enemy5", "Enemy0"}},
    };
    for (const Case& c : cases) {
        // Names repeat between cases, so a leftover Enemy2 could be found in place of the new one.
        // The loop ends because SetParent takes each enemy out of the pool.
        for (int side = 0; side < 2; ++side)
            while (PoolSize(side) > 0) {
                engine::GameObject* o = &PoolEnemy(side, 0)->gameObject();
                o->SetParent(nullptr);
                e.Destroy(o);
            }
        ec->doubleHitEnemiesInLevel = c.inLevel;
        ec->doubleHitEnemyPercent = c.percent;
        ec->enemyNumber = c.count;
        random.ints.clear();
        for (int i = 0; i < c.count; ++i) random.ints.push_back(i % 2);
        for (int i = 0; i < c.count; ++i) SpawnClear();
        std::vector<std::string> doubles;
        // Counting down follows the spawn order, which is the order of the expected lists.
        for (int n = c.count - 1; n >= 0; --n) {
            engine::GameObject* o = Spawned("Enemy" + std::to_string(n));
            ASSERT_TRUE(o) << "Enemy" << n;
            Enemy* en = EnemyOf(o);
            EXPECT_EQ(en->doubleHitEnemy, en->twoDamageNeeded);
            if (en->doubleHitEnemy) doubles.push_back(o->name);
        }
        EXPECT_EQ(doubles, c.doubles) << "percent " << c.percent << " inLevel " << c.inLevel;
    }
}

TEST_F(EnemyControllerTest, SurvivalCountsBelowZeroAndNeverStopsByCount) {
    gc->survival = true;
    // From 1, five spawns give the numbers 0, -1, -2, -3 and -4.
    ec->enemyNumber = 1;
    ec->doubleHitEnemiesInLevel = true;
    ec->doubleHitEnemyPercent = 3;
    random.ints = {0, 1, 0, 1, 0};
    for (int i = 0; i < 5; ++i) SpawnClear();
    EXPECT_EQ(ec->enemyNumber, -4);
    for (const char* name : {"Enemy0", "Enemy-1", "Enemy-2", "Enemy-3", "Enemy-4"}) EXPECT_TRUE(Spawned(name)) << name;
    // The remainder keeps the sign of the count: -3 is a multiple of 3.
    EXPECT_TRUE(EnemyOf(Spawned("Enemy-3"))->doubleHitEnemy);
    EXPECT_FALSE(EnemyOf(Spawned("Enemy-1"))->doubleHitEnemy);
    EXPECT_EQ(CountLines("<color=cyan> Vrednost 1 </color>"), 0);

    // The timer chain goes on with the count below zero.
    ec->enemySpawnLowerLimit = ec->enemySpawnUpperLimit = 0.5f;
    ec->enemyMoveSpeed = 30;
    ec->canHitPlayer = false;  // they reach the hero; a strike would freeze the timer for 0.8 s
    ec->CreateEnemies();
    // Half-second pauses leave time for about six spawns, and four take the count from -4 to -8,
    // so a refused one does no harm.
    Seconds(3);
    EXPECT_LE(ec->enemyNumber, -8);
    EXPECT_TRUE(ec->newEnemy.running());
}

TEST_F(EnemyControllerTest, BossLevelCreatesOneScaledMirroredBossOnTheRight) {
    gc->bossLevel = true;
    gc->bossScale = 1.5f;
    gc->bossLives = 3;
    ec->enemyNumber = 7;
    // With so short a pause, a running timer would add many enemies in 3 s, so a single boss shows
    // that none was started.
    ec->enemySpawnLowerLimit = ec->enemySpawnUpperLimit = 0.2f;
    ec->CreateEnemies();
    Seconds(3);

    ASSERT_EQ(PoolSize(1), 1u);
    EXPECT_EQ(PoolSize(0), 0u);
    Enemy* b = PoolEnemy(1, 0);
    EXPECT_EQ(b->gameObject().name, "Boss");
    EXPECT_TRUE(b->boss);
    EXPECT_EQ(b->spawn, 1);
    // The boss is mirrored although it stands on the right, where ordinary enemies keep a positive
    // x scale.
    EXPECT_EQ(b->gameObject().localScale, (engine::Vec3{-1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(b->bossLivesText->text, "3");
    EXPECT_TRUE(ec->rightSpawnEnemies.empty());
    EXPECT_EQ(ec->enemyNumber, 7);
    EXPECT_FALSE(ec->newEnemy.valid()) << "boss levels start no spawn timer";
    // The first child keeps its authored size and facing.
    engine::GameObject* spared = b->bossCanvas.get();
    EXPECT_EQ(spared->parent(), &b->gameObject());
    // The boss's scale of -1.5 would otherwise flip and enlarge the canvas. Its world scale stays
    // at a positive 0.01 while the boss is its parent.
    EXPECT_NEAR(spared->lossyScale().x, 0.01f, 1e-6f);
    EXPECT_NEAR(spared->lossyScale().y, 0.01f, 1e-6f);
    EXPECT_EQ(ec->bossChildeSave->childCount(), 0u);
}

TEST_F(EnemyControllerTest, TutorialEnemyComesAloneFromTheLeftWithoutATimer) {
    ec->enemyNumber = 4;
    ec->enemySpawnLowerLimit = ec->enemySpawnUpperLimit = 0.2f;
    ec->Tutorial();
    Seconds(3);
    EXPECT_TRUE(ec->tutorial);
    EXPECT_EQ(ec->enemyNumber, 3);
    ASSERT_EQ(PoolSize(0), 1u);
    EXPECT_EQ(PoolSize(1), 0u);
    Enemy* t = PoolEnemy(0, 0);
    EXPECT_EQ(t->gameObject().name, "Enemy3");
    EXPECT_EQ(t->spawn, 0);
    EXPECT_LT(t->gameObject().localScale.x, 0);
    EXPECT_LT(t->enemyCanvas->localScale.x, 0);
    // Unlike the enemies of the timed chain, the tutorial enemy is not entered in the side's list.
    EXPECT_TRUE(ec->leftSpawnEnemies.empty());
}

TEST_F(EnemyControllerTest, SpawnTimerHoldsWhileTheHeroIsDownEnemiesFrozenOrGameplayPaused) {
    ec->enemyNumber = 5;
    ec->enemySpawnLowerLimit = ec->enemySpawnUpperLimit = 0.5f;
    ec->enemyMoveSpeed = 30;
    ec->mainfighterAlive = false;
    ec->canMove = false;
    gc->pauseGameplay = true;
    ec->CreateEnemies();
    Frames(2);
    // The first enemy comes at once despite all three blocks, which hold only the timer for the
    // next one.
    ASSERT_EQ(ec->enemyNumber, 4);
    Seconds(2);
    EXPECT_EQ(ec->enemyNumber, 4);
    ec->mainfighterAlive = true;
    Seconds(2);
    EXPECT_EQ(ec->enemyNumber, 4);
    ec->canMove = true;
    Seconds(2);
    EXPECT_EQ(ec->enemyNumber, 4);
    // The blocks were lifted one at a time, and the pause alone was still enough to hold the
    // timer. The 0.5 s wait starts here, so nothing has spawned at 0.4 s and one enemy has by 0.7
    // s.
    gc->pauseGameplay = false;
    Seconds(0.4f);
    EXPECT_EQ(ec->enemyNumber, 4) << "the random pause starts only now";
    Seconds(0.3f);
    EXPECT_EQ(ec->enemyNumber, 3);
}

TEST_F(EnemyControllerTest, SpawnPauseIsDrawnBetweenTheLimitsBothEndsIncluded) {
    ec->enemyNumber = 5;
    ec->enemySpawnLowerLimit = 1;
    ec->enemySpawnUpperLimit = 3;
    random.floats = {2.5f};
    // Opposite sides keep the first enemy from blocking the second spawn.
    random.ints = {0, 1};
    ec->CreateEnemies();
    Seconds(2.4f);
    EXPECT_EQ(ec->enemyNumber, 4);
    // The recorded draws mix sides and pauses. The first float draw is the pause, and its bounds
    // show the limits that were passed on.
    const auto it = std::find_if(random.draws.begin(), random.draws.end(),
                                 [](const auto& d) { return d.kind == engine::ScriptedRandom::Draw::Kind::Float; });
    ASSERT_NE(it, random.draws.end());
    EXPECT_EQ(it->min, 1);
    EXPECT_EQ(it->max, 3);
    // 2.7 s in total, just past the scripted pause of 2.5 s.
    Seconds(0.3f);
    EXPECT_EQ(ec->enemyNumber, 3);
}

}  // namespace
}  // namespace enemy_test
