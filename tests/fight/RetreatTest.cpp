// The hero's retreat, the knock-back and the boss teleport decision.
#include <vector>

#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/LevelCotroller.h"
#include "fixtures/EnemySceneFixture.h"
#include "game/screens/EnemyTemplates.h"
#include "platform/GameObject.h"
#include "platform/ScriptedRandom.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace enemy_test {
namespace {

constexpr float kSpawnDistance = LevelCotroller::kSpawnDistance;

// Side 0 is left and side 1 is right throughout: in the spawn field, the index into spawns, the
// pools and the scripted draws. Motion is along x, and the helpers place enemies directly so that
// a test controls the starting distances.
struct RetreatTest : EnemySceneFixture {
    static float X(const Enemy* en) { return en->gameObject().position().x; }
    // Distance the 0.3 s push covers at `speed`: whole frames, the last one
    // passing 0.3 s.
    static float PushDistance(float speed) {
        // Adds time up in the same float steps as a push that moves once a frame. A plain speed *
        // 0.3 would fall short by the part of the last frame that passes the limit.
        float elapsed = 0, d = 0;
        while (elapsed < 0.3f) {
            d += speed * kDt;
            elapsed += kDt;
        }
        return d;
    }
    // Bypasses the spawner, so the side has to be written by hand and must agree with the pool the
    // enemy is put under.
    Enemy* Place(int side, float x) {
        engine::GameObject* o = e.Instantiate(side == 0 ? game::EnemyTemplates::Enemy : game::EnemyTemplates::Enemy,
                                              (side == 0 ? ec->leftPool : ec->rightPool).get());
        o->SetPosition({x, 0, 0});
        Enemy* en = EnemyOf(o);
        en->spawn = side;
        return en;
    }
    // The boss fields have to be set before CreateEnemies reads them. The boss is then taken from
    // the right pool, so tests using it begin with side 1 as its own side.
    Enemy* MakeBoss() {
        gc->bossLevel = true;
        gc->bossScale = 1;
        gc->bossLives = 5;
        ec->CreateEnemies();
        Frames(1);  // its Start takes the spawner's speed
        return PoolEnemy(1, 0);
    }
};

// The type names the striker's side, not the direction of travel. Hero, right-hand enemies and
// right spawn point shift by the same d, which keeps the gap of 8, while the striker and its spawn
// point stay where they were.
TEST_F(RetreatTest, HeroStruckFromTheLeftRetreatsRightAndTakesTheRightSideAlong) {
    Enemy* left = Place(0, -1.6f);
    Enemy* right = Place(1, 8);
    // Cleared by hand, so that finding it true at the end shows the retreat itself gave it back.
    ec->canHitPlayer = false;
    ec->StartCoroutine(ec->RetritFighterAndEnemies(0));
    EXPECT_EQ(ec->retritingType, Retriting::left);
    Seconds(1);

    const float d = PushDistance(ec->retritSpeed);
    EXPECT_NEAR(hero->position().x, d, 1e-4f);
    EXPECT_NEAR(right->gameObject().position().x - hero->position().x, 8, 1e-4f);
    EXPECT_NEAR(ec->spawns[1]->position().x, kSpawnDistance + d, 1e-4f);
    EXPECT_FLOAT_EQ(left->gameObject().position().x, -1.6f);
    EXPECT_FLOAT_EQ(ec->spawns[0]->position().x, -kSpawnDistance);
    EXPECT_EQ(ec->retritingType, Retriting::none);
    EXPECT_TRUE(ec->canHitPlayer);
    EXPECT_TRUE(ec->mainFighter->loop);
    EXPECT_NEAR(ec->leftClickArea->position().x, d, 1e-4f);
    EXPECT_NEAR(ec->rightClickArea->position().x, d, 1e-4f);
}

TEST_F(RetreatTest, HeroStruckFromTheRightRetreatsLeftForThreeTenthsOfASecond) {
    Place(0, -10);
    ec->canHitPlayer = false;
    ec->StartCoroutine(ec->RetritFighterAndEnemies(1));
    // Halfway through the 0.3 s push; the next wait brings the total to 0.45 s, well past its end.
    Seconds(0.15f);
    EXPECT_FALSE(ec->canHitPlayer) << "no strike while the hero retreats";
    EXPECT_LT(hero->position().x, 0);
    Seconds(0.3f);
    EXPECT_TRUE(ec->canHitPlayer);
    EXPECT_NEAR(hero->position().x, -PushDistance(ec->retritSpeed), 1e-4f);
    EXPECT_NEAR(PoolEnemy(0, 0)->gameObject().position().x, -10 - PushDistance(ec->retritSpeed), 1e-4f);
}

// The set of pushed enemies is not fixed when the push starts: one that appears three frames in
// joins it.
TEST_F(RetreatTest, EnemySpawnedOnTheSideBeingKnockedBackIsCarriedAlong) {
    ec->enemyNumber = 3;
    Enemy* struck = Place(1, 5);
    ec->StartCoroutine(ec->RetritEnemies(&struck->gameObject()));
    Frames(3);
    // Scripts the next draw as 1, which puts the new enemy on the right, the side being pushed.
    random.ints = {1};
    ec->SpawnEnemy();
    Frames(1);
    ASSERT_EQ(PoolSize(1), 2u);
    Enemy* late = PoolEnemy(1, 1);
    const float atSpawn = late->gameObject().position().x;
    EXPECT_FLOAT_EQ(atSpawn, ec->spawns[1]->position().x);
    Seconds(0.5f);
    // The spawn point moves with the pushed side, so the newcomer staying level with it means both
    // covered the same distance. The check after this one rules out that both stood still.
    EXPECT_NEAR(late->gameObject().position().x, ec->spawns[1]->position().x, 1e-4f);
    EXPECT_GT(late->gameObject().position().x, atSpawn + 1);
}

// An enemy already on the striker's side stays put during the retreat, but one spawned there while
// it runs is carried. Its gap to the hero is therefore the same at the end.
TEST_F(RetreatTest, EnemySpawnedOnTheStrikersSideDuringTheHerosRetreatMovesWithHim) {
    ec->enemyNumber = 3;
    ec->StartCoroutine(ec->RetritFighterAndEnemies(0));  // struck from the left
    Frames(3);
    random.ints = {0};
    ec->SpawnEnemy();
    Frames(1);
    Enemy* late = PoolEnemy(0, 0);
    ASSERT_TRUE(late);
    const float gap = late->gameObject().position().x - hero->position().x;
    Seconds(0.5f);
    EXPECT_NEAR(late->gameObject().position().x - hero->position().x, gap, 1e-4f);
}

// Looks at 0.75 s and 0.85 s, on both sides of the 0.8 s wait. While paused, the release is
// skipped and enemies stay held.
TEST_F(RetreatTest, MoveAfterAtackReleasesEnemiesAfterEightTenthsUnlessPaused) {
    for (bool paused : {false, true}) {
        ec->canMove = false;
        gc->pauseGameplay = paused;
        ec->StartCoroutine(ec->MoveAfterAtack());
        Seconds(0.75f);
        EXPECT_FALSE(ec->canMove);
        Seconds(0.1f);
        EXPECT_EQ(ec->canMove, !paused) << "paused " << paused;
    }
}

TEST_F(RetreatTest, KnockBackPushesTheStruckSideFasterOnBossLevels) {
    struct Case {
        bool bossLevel;
        float extra;
    };
    for (const Case& c : {Case{false, 8}, Case{true, 20}}) {
        gc->bossLevel = c.bossLevel;
        Enemy* struck = Place(1, 5);
        Enemy* behind = Place(1, 12);
        Enemy* otherSide = Place(0, -5);
        // Measured anew for each case, because the first knock-back leaves the spawn point
        // displaced.
        const float spawnBefore = ec->spawns[1]->position().x;
        random.ints = {1};  // a boss-level draw of the struck side: it stays
        gc->canClick = false;
        ec->StartCoroutine(ec->RetritEnemies(&struck->gameObject()));
        EXPECT_EQ(ec->retritingType, Retriting::right);
        Seconds(0.6f);
        // The push speed is the retreat speed plus 8, or plus 20 on a boss level.
        const float d = PushDistance(ec->retritSpeed + c.extra);
        EXPECT_NEAR(struck->gameObject().position().x, 5 + d, 1e-3f) << "boss level " << c.bossLevel;
        EXPECT_NEAR(behind->gameObject().position().x, 12 + d, 1e-3f);
        EXPECT_NEAR(ec->spawns[1]->position().x, spawnBefore + d, 1e-3f);
        EXPECT_FLOAT_EQ(otherSide->gameObject().position().x, -5);
        EXPECT_FLOAT_EQ(hero->position().x, 0);
        EXPECT_TRUE(gc->canClick);
        EXPECT_EQ(ec->retritingType, Retriting::none);
        EXPECT_EQ(ec->dash, c.bossLevel);
        for (Enemy* en : {struck, behind, otherSide}) {
            // Detached before being destroyed, so the pools no longer hold them whenever the
            // destruction takes effect, and the second case starts with empty sides.
            en->gameObject().SetParent(nullptr);
            e.Destroy(&en->gameObject());
        }
        Frames(1);
    }
}

// Same push as on the right with the sign reversed; this is not a boss level, so the extra speed
// is 8.
TEST_F(RetreatTest, LeftKnockBackPushesLeftward) {
    Enemy* struck = Place(0, -4);
    ec->StartCoroutine(ec->RetritEnemies(&struck->gameObject()));
    Seconds(0.5f);
    EXPECT_NEAR(struck->gameObject().position().x, -4 - PushDistance(ec->retritSpeed + 8), 1e-3f);
    EXPECT_NEAR(ec->spawns[0]->position().x, -kSpawnDistance - PushDistance(ec->retritSpeed + 8), 1e-3f);
}

TEST_F(RetreatTest, BossTeleportsOnAnOtherSideDrawOrOnTheThirdOwnSideDrawInARow) {
    Enemy* b = MakeBoss();
    ASSERT_TRUE(b);
    const float startSpeed = b->speed;
    // Side drawn each knock-back, and where the boss then is.
    struct Step {
        int draw;
        int sideAfter;
    };
    // Without a restart after the move in the fifth step, the own-side draw before it would still
    // count, and the second 1 of the last row would already switch sides.
    const std::vector<Step> steps = {
        {1, 1}, {1, 1}, {1, 0},  // the third own-side draw switches anyway
        {0, 0},                  // the count restarted with the teleport
        {1, 1},                  // an other-side draw moves it
        {1, 1}, {1, 1}, {1, 0},
    };
    int knockBacks = 0;
    for (const Step& s : steps) {
        random.ints = {s.draw};
        ec->StartCoroutine(ec->RetritEnemies(&b->gameObject()));
        Seconds(0.5f);
        ++knockBacks;
        EXPECT_EQ(b->spawn, s.sideAfter) << "knock-back " << knockBacks;
        engine::GameObject* pool = (s.sideAfter == 0 ? ec->leftPool : ec->rightPool).get();
        EXPECT_EQ(b->gameObject().parent(), pool) << "knock-back " << knockBacks;
        EXPECT_TRUE(ec->canMove);
        EXPECT_FALSE(b->isTeleporting);
        // Faces the hero: mirrored on the right, not on the left.
        EXPECT_EQ(b->gameObject().localScale.x < 0, s.sideAfter == 1) << "knock-back " << knockBacks;
        // Lives display stays readable.
        EXPECT_GT(b->bossCanvas->lossyScale().x, 0) << "knock-back " << knockBacks;
    }
    // The boss gains 0.5 with each knock-back, teleport or not, so the eight steps add 4.
    EXPECT_FLOAT_EQ(b->speed, startSpeed + 0.5f * knockBacks);
}

TEST_F(RetreatTest, TeleportPlacesTheBossAtTheOtherPortalPlayingDash) {
    Enemy* b = MakeBoss();
    ec->enemyMoveSpeed = 2;
    Frames(2);
    random.ints = {0};
    ec->StartCoroutine(ec->RetritEnemies(&b->gameObject()));
    // The 0.3 s push is over by now. The tolerance of 0.5 below leaves room for what the boss has
    // walked since landing.
    Seconds(0.45f);
    EXPECT_EQ(b->spawn, 0);
    EXPECT_NEAR(b->gameObject().position().x, ec->leftBossPortal->position().x, 0.5f);
    EXPECT_EQ(b->enemySkeleton->AnimationName(), "dash");
    // Walks toward the hero from its new side.
    const float x = b->gameObject().position().x;
    Seconds(0.5f);
    EXPECT_GT(b->gameObject().position().x, x);
}

// With portals at -10 and 10 and the hero at -15, the left portal would put a left-side boss on
// his right. Half the portal distance, 10, is taken from the hero instead, so it lands near -25.
TEST_F(RetreatTest, ABossSentToAPortalTheHeroHasPassedLandsBeyondHimAndWalksToHim) {
    Enemy* b = MakeBoss();
    ec->enemyMoveSpeed = 2;
    Frames(2);
    const float portalX = ec->leftBossPortal->position().x;
    hero->SetPosition({portalX - 5, 0, 0});  // his dashes took him past the left portal
    random.ints = {0};
    ec->StartCoroutine(ec->RetritEnemies(&b->gameObject()));
    Seconds(0.45f);
    ASSERT_EQ(b->spawn, 0);
    const float gap = hero->position().x - X(b);
    EXPECT_NEAR(gap, (ec->rightBossPortal->position().x - portalX) / 2, 0.5f) << "as far left of him as the portals stand from their midpoint";
    Seconds(0.5f);
    EXPECT_LT(hero->position().x - X(b), gap) << "it walks toward him";
}

// Unlike the release after an attack, which a pause holds back, this one goes through. The draw of
// 1 keeps the boss on its own side, so no teleport is involved.
TEST_F(RetreatTest, BossKnockBackEndReleasesEnemiesEvenWhilePaused) {
    Enemy* b = MakeBoss();
    gc->pauseGameplay = true;
    ec->canMove = false;
    random.ints = {1};
    ec->StartCoroutine(ec->RetritEnemies(&b->gameObject()));
    Seconds(0.5f);
    EXPECT_TRUE(ec->canMove);
    EXPECT_EQ(b->spawn, 1);
}

// Both coroutines work on one shared list and one shared type. The later start replaces the list,
// so the retreat goes on but pushes the knock-back's enemies.
TEST_F(RetreatTest, KnockBackDuringTheHerosRetreatTakesOverTheCarriedList) {
    Enemy* left = Place(0, -8);
    Enemy* right = Place(1, 6);
    ec->canHitPlayer = false;
    ec->StartCoroutine(ec->RetritFighterAndEnemies(1));  // struck from the right: hero and left side go left
    Frames(3);
    const float leftX = X(left), rightX = X(right);
    ec->StartCoroutine(ec->RetritEnemies(&right->gameObject()));
    EXPECT_EQ(ec->retritingType, Retriting::right);
    // Both pushes now move the new list: the right side only.
    Frames(2);
    // The left enemy was being carried until now; dropped from the list, it stops at once although
    // the retreat still runs.
    EXPECT_FLOAT_EQ(X(left), leftX);
    // Its first push at once, then two frames of the knock-back's +d less the retreat's -d.
    EXPECT_NEAR(X(right), rightX + kDt * (ec->retritSpeed + 8) + 2 * kDt * 8, 1e-3f);
    // The retreat ends first and clears the type while the knock-back still runs.
    ASSERT_TRUE(StepUntil([&] { return ec->canHitPlayer; }, 1));
    EXPECT_EQ(ec->retritingType, Retriting::none);
    const float x = X(right);
    Frames(1);
    EXPECT_GT(X(right), x) << "the knock-back still runs";
}

}  // namespace
}  // namespace enemy_test
