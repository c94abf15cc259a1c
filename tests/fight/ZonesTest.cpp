// The level template's attack-range zones: their lists and highlights, and
// the spawn-area counters, driven by real trigger contacts of walking enemies.
#include "fight/PhysicsLayers.h"
#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/LeftSpawn.h"
#include "fight/LeftTriggerZone.h"
#include "fight/LevelCotroller.h"
#include "fight/RightTriggerZone.h"
#include "fixtures/EnemySceneFixture.h"
#include "game/screens/EnemyTemplates.h"
#include "platform/BoxTrigger2D.h"
#include "platform/GameObject.h"

namespace enemy_test {
namespace {

// Adds to the scene fixture the two zones of the loaded level and a way to put an enemy at a
// chosen place and speed. The tests then step frames, so that entering and leaving come from
// trigger contacts, and read the result from the zones' lists and the enemies' glow.
struct ZonesTest : EnemySceneFixture {
    LeftTriggerZone* left = nullptr;
    RightTriggerZone* right = nullptr;

    void SetUp() override {
        EnemySceneFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only. Without this check
        // the lines below would go on to use a level controller that may never have been set.
        if (HasFatalFailure()) return;
        left = levelController->leftTriggerZone.get();
        right = levelController->rightTriggerZone.get();
        ASSERT_TRUE(left && right);
    }
    // Side 0 takes the left pool and any other value the right one. The speed is written after
    // SingleEnemyMove so that the caller's value stands last, but Start can still replace it on
    // the first frame.
    Enemy* Walker(int side, float x, float speed) {
        engine::GameObject* o = e.Instantiate(game::EnemyTemplates::Enemy, (side == 0 ? ec->leftPool : ec->rightPool).get());
        o->SetPosition({x, 0, 0});
        Enemy* en = EnemyOf(o);
        en->spawn = side;
        en->SingleEnemyMove();
        en->speed = speed;
        return en;
    }
    static bool Glows(const Enemy* en) { return en->triggerGlow->activeSelf(); }
};

TEST_F(ZonesTest, ZoneSingletonsAreTheLoadedLevelsZones) {
    EXPECT_EQ(LeftTriggerZone::instance.get(), left);
    EXPECT_EQ(RightTriggerZone::instance.get(), right);
}

TEST_F(ZonesTest, EnemiesEnteringAZoneAreListedInEntryOrderAndHighlighted) {
    // The same speed as both walkers get, so Start's overwrite cannot let one catch up: the enemy
    // from -9 stays 3 units ahead of the one from -12 and must be listed first.
    ec->enemyMoveSpeed = 5;
    Enemy* first = Walker(0, -9, 5);
    Enemy* second = Walker(0, -12, 5);
    Frames(1);
    first->speed = second->speed = 5;  // Start set the spawner's speed; keep it explicit
    // Dark while still outside, so the glow checked below can only have come from entering.
    EXPECT_FALSE(Glows(first));
    ASSERT_TRUE(StepUntil([&] { return left->enemiesInZone.size() == 2; }, 3));
    EXPECT_EQ(left->enemiesInZone[0].get(), first);
    EXPECT_EQ(left->enemiesInZone[1].get(), second);
    EXPECT_TRUE(Glows(first));
    EXPECT_TRUE(Glows(second));
    EXPECT_TRUE(right->enemiesInZone.empty());
}

TEST_F(ZonesTest, LiveEnemyLeavingAZoneIsDroppedAndLosesItsHighlight) {
    ec->enemyMoveSpeed = 10;
    Enemy* en = Walker(0, -9, 10);
    ASSERT_TRUE(StepUntil([&] { return !left->enemiesInZone.empty(); }, 2));
    // Out again the way it came, as a knock-back carries it (an enemy walks toward the hero only).
    en->gameObject().SetPosition({-30, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return left->enemiesInZone.empty(); }, 2)) << "pushed out";
    EXPECT_FALSE(Glows(en));
}

TEST_F(ZonesTest, DestroyedEnemyEnteringIsNotListedAndDestroyedOneLeavingKeepsItsEntry) {
    // The two differ in when the flag is set: this one is listed alive and destroyed later, the
    // other is destroyed before it ever touches the zone.
    Enemy* struck = Walker(0, -3, 0);  // inside the left zone from the start
    Enemy* dead = Walker(0, -9, 0);
    dead->destroyed = true;
    Frames(3);
    ASSERT_EQ(left->enemiesInZone.size(), 1u);
    EXPECT_EQ(left->enemiesInZone[0].get(), struck);

    dead->gameObject().SetPosition({-4, 0, 0});
    Frames(3);
    EXPECT_EQ(left->enemiesInZone.size(), 1u);
    EXPECT_FALSE(Glows(dead));

    // The flag is set before the body is moved out, so the zone sees a destroyed enemy leave: both
    // its entry and its glow stay, unlike those of a live one.
    struck->destroyed = true;
    struck->gameObject().SetPosition({-30, 0, 0});
    Frames(3);
    ASSERT_EQ(left->enemiesInZone.size(), 1u);
    EXPECT_EQ(left->enemiesInZone[0].get(), struck);
    EXPECT_TRUE(Glows(struck));
}

TEST_F(ZonesTest, ReEntryOfAListedEnemyAddsNoSecondEntry) {
    Enemy* en = Walker(1, 3, 0);
    Frames(3);
    ASSERT_EQ(right->enemiesInZone.size(), 1u);
    // A contact start while still listed (the destroyed flag kept it in on the way out).
    en->destroyed = true;
    en->gameObject().SetPosition({30, 0, 0});
    Frames(3);
    // Cleared before the way back in, since a destroyed enemy would be turned away anyway and the
    // count of 1 would prove nothing about duplicates.
    en->destroyed = false;
    en->gameObject().SetPosition({3, 0, 0});
    Frames(3);
    EXPECT_EQ(right->enemiesInZone.size(), 1u);
}

TEST_F(ZonesTest, OnlyEnemyLayerBodiesCount) {
    engine::GameObject* stranger = Point("Stranger", -30);
    // The object has a trigger box and an Enemy component like a real one, so the layer alone must
    // keep it out. It starts at -30 so that the move to -4 is a true entry.
    stranger->layer = PhysicsLayers::kDefault;
    stranger->AddComponent<engine::BoxTrigger2D>();
    stranger->AddComponent<Enemy>();
    Frames(2);
    stranger->SetPosition({-4, 0, 0});
    Frames(3);
    EXPECT_TRUE(left->enemiesInZone.empty());
}

TEST_F(ZonesTest, SpawnAreaCountsEnemiesStandingInIt) {
    auto* counter = ec->spawns[0]->GetComponent<LeftSpawn>();
    ASSERT_NE(counter, nullptr);
    const float x = ec->spawns[0]->position().x;
    Enemy* a = Walker(0, x, 0);
    Walker(0, x + 0.5f, 0);
    engine::GameObject* other = Point("Marker", x);
    other->layer = PhysicsLayers::kDefault;  // not an enemy
    other->AddComponent<engine::BoxTrigger2D>();
    Frames(3);
    // Three bodies stand in the area, but the marker is on the default layer, so the count is 2.
    // Moving one enemy away must then lower it to 1.
    EXPECT_EQ(counter->enemiesInSpawnZone, 2);
    a->gameObject().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(counter->enemiesInSpawnZone, 1);
}

}  // namespace
}  // namespace enemy_test
