// The fight's effects in the level and enemy templates: each one the fight
// names is set, and each plays when its rule says (a strike's sparks, blood
// and flash, the miss word, the hurt blood, glow and camera shake, the
// survival banner, the combo's tier word), with the comfort switches off
// for the shake and the flashes.
#include "game/screens/HitEffects.h"

#include <gtest/gtest.h>

#include <string>

#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/LevelCotroller.h"
#include "fight/MainFighter.h"
#include "fight/MainFighterController.h"
#include "fixtures/FightFixture.h"
#include "game/screens/EnemyTemplates.h"
#include "hud/GameplayUI.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/ParticleSystem.h"
#include "platform/Services.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "progression/UIController.h"
#include "support/ComfortSettings.h"
#include "support/SkeletonTint.h"

namespace {

using engine::ParticleSystem;

// Stages short fights in a loaded level and reads each effect back from the live objects: particle
// counts, skeleton overlays, animator clips and the camera's view offset. QuietLevel leaves the
// hero alone in a running level; EnemyAt then places an enemy, and the test taps or waits for a
// blow. StrikeOne joins those steps for tests that start from a landed strike. The effects are
// brief, so several tests step frame by frame and keep the highest value seen. Comfort switches
// are set before the level is loaded.
struct HitEffectsTest : fight_test::FightFixture {
    // A level a past-the-tutorials player fights, with nobody coming on his own.
    void QuietLevel(int level = 2) {
        StartLevelWithoutTutorials(level);
        // Zeroed after the load but before time passes, so the spawn chain finds nobody to send;
        // the wait then ends 0.1 s past the start delay.
        spawner()->enemyNumber = 0;
        StepSeconds(LevelCotroller::kStartDelay + 0.1f);
    }
    float HeroX() const { return spawner()->mainFighterParent->position().x; }
    // An enemy standing `dx` units left of the hero, listed once its contacts come.
    Enemy* EnemyAt(float dx) {
        // dx is added to the hero's x, so callers pass a negative value to match the left pool and
        // left list: with the hero at x = 2, -3 puts the enemy at -1.
        engine::GameObject* o = e.Instantiate(game::EnemyTemplates::Enemy, spawner()->leftPool.get());
        o->SetPosition({HeroX() + dx, 0, 0});
        auto* en = o->GetComponent<Enemy>();
        en->spawn = 0;
        spawner()->leftSpawnEnemies.emplace_back(o);
        Frames(2);
        return en;
    }
    // Strikes an enemy 3 units to the left; returns it once the strike has landed.
    Enemy* StrikeOne() {
        Enemy* en = EnemyAt(-3);
        const int left = spawner()->enemiesToDestory;
        TapLeft();
        // A landed strike is seen as the remaining count falling by one. EXPECT is used because
        // gtest's ASSERT macros need a void function; if the strike fails, the enemy is still
        // returned.
        EXPECT_TRUE(StepUntil([&] { return spawner()->enemiesToDestory == left - 1; }, 1)) << "the strike";
        return en;
    }
    static int Live(const std::vector<engine::Ref<ParticleSystem>>& list) {
        int n = 0;
        // An unset reference adds 0 instead of crashing, so a missing effect looks the same here
        // as one that never played. The template test checks the references themselves.
        for (auto& p : list) n += p ? p->particleCount() : 0;
        return n;
    }
    int BloodLive() const {
        MainFighter* h = hero();
        // Sums all four lists, so a test need not know which of them a strike sets off.
        return Live(h->bloodParticlesRA) + Live(h->bloodParticlesLA) + Live(h->bloodParticlesRL) + Live(h->bloodParticlesLL);
    }
    engine::skeleton::Skeleton* HeroSkeleton() const { return hero()->mainFigter->skeleton(); }
    void Comfort(const char* key, int on) { e.services().settings().SetInt(key, on); }
};

TEST_F(HitEffectsTest, TheTemplatesSetEveryEffectTheFightNames) {
    QuietLevel();
    MainFighter* h = hero();
    ASSERT_EQ(h->atackParticles.size(), 4u);
    for (auto& p : h->atackParticles) EXPECT_TRUE(p);
    for (auto* list : {&h->bloodParticlesRA, &h->bloodParticlesLA, &h->bloodParticlesRL, &h->bloodParticlesLL}) {
        ASSERT_FALSE(list->empty());
        for (auto& p : *list) EXPECT_TRUE(p);
    }
    EXPECT_TRUE(h->blood);
    ASSERT_TRUE(h->damageGlow);
    EXPECT_NE(h->damageGlow->GetComponent<SkeletonTint>(), nullptr) << "the glow has nothing to show";

    engine::Animator* miss = MainFighterController::instance->missAnimation.get();
    ASSERT_NE(miss, nullptr);
    ASSERT_TRUE(miss->controller);
    // A controller alone is not enough: it must also know the trigger by this name.
    EXPECT_TRUE(miss->controller->triggers.count("effect"));
    engine::Animator* banner = scene->screens->survivalTextAnim.get();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->controller);
    EXPECT_TRUE(banner->controller->triggers.count("survive"));

    for (auto make : {game::EnemyTemplates::Enemy, game::EnemyTemplates::DoubleHitEnemy, game::EnemyTemplates::Boss}) {
        Enemy* en = e.Instantiate(make, spawner()->leftPool.get())->GetComponent<Enemy>();
        ASSERT_TRUE(en->hitFlash) << en->gameObject().name;
        // The flash must tint the enemy's own skeleton, whose overlay the strike test reads.
        EXPECT_EQ(en->hitFlash->target.get(), en->enemySkeleton.get());
    }
}

TEST_F(HitEffectsTest, AStrikeFlashesTheEnemySetsOffSparksAndBloodAndTheFallenLoseTheHighlight) {
    QuietLevel();
    Enemy* en = EnemyAt(-3);
    ASSERT_TRUE(en->triggerGlow->activeSelf()) << "in reach";
    const int left = spawner()->enemiesToDestory;
    TapLeft();
    int flashed = 0, sparks = 0, blood = 0;
    // Sparks and blood are sampled from the tap on, the landing frame included, because they may
    // start before the count drops. The loop gives up after 30 frames.
    for (int i = 0; i < 30 && spawner()->enemiesToDestory == left; ++i) {
        Frames(1);
        sparks = std::max(sparks, Live(hero()->atackParticles));
        blood = std::max(blood, BloodLive());
    }
    ASSERT_EQ(spawner()->enemiesToDestory, left - 1) << "the strike";
    EXPECT_FALSE(en->triggerGlow->activeSelf()) << "a fallen enemy keeps its highlight";
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Whole percents, cut off and not rounded: an amount of 0.405 becomes 40 and does not pass
        // the check for more than 40.
        flashed = std::max(flashed, static_cast<int>(100 * en->hitFlash->amount()));
        sparks = std::max(sparks, Live(hero()->atackParticles));
        blood = std::max(blood, BloodLive());
    }
    EXPECT_GT(flashed, 40) << "no flash on the struck enemy";
    EXPECT_GT(sparks, 4);
    EXPECT_GT(blood, 4);
    EXPECT_EQ(en->enemySkeleton->skeleton()->overlay.a, 0) << "the flash fades out";
}

TEST_F(HitEffectsTest, AMissShowsTheMissWordAndPlaysNoStrikeParticles) {
    QuietLevel();
    TapLeft();
    engine::Animator* miss = MainFighterController::instance->missAnimation.get();
    EXPECT_EQ(miss->currentClip(), "miss");
    engine::GameObject* word = miss->gameObject().Find("Word");
    ASSERT_NE(word, nullptr);
    EXPECT_TRUE(word->activeSelf());
    StepSeconds(0.6f);
    EXPECT_FALSE(word->activeSelf());
    EXPECT_EQ(Live(hero()->atackParticles) + BloodLive(), 0);
}

TEST_F(HitEffectsTest, ABlowToTheHeroBleedsGlowsAndShakesTheCameraUnlessComfortSaysNo) {
    struct Case {
        int shake, flash;
    };
    for (Case c : {Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE("shake " + std::to_string(c.shake) + " flash " + std::to_string(c.flash));
        Comfort(comfort::kShakeKey, c.shake);
        Comfort(comfort::kFlashKey, c.flash);
        QuietLevel();
        // Read before the enemy is placed, because EnemyAt already runs two frames in which a blow
        // could land.
        const int lives = hero()->lives;
        EnemyAt(-1.6f);
        ASSERT_TRUE(StepUntil([&] { return hero()->lives == lives - 1; }, 1)) << "the blow";
        // The low starts at 1 so that the first sample replaces it; the highs start at 0 for the
        // same reason.
        float shake = 0, glow = 0, glowLow = 1;
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            const engine::Vec2 o = engine::Camera::main->viewOffset;
            shake = std::max(shake, std::abs(o.x) + std::abs(o.y));
            glow = std::max(glow, HeroSkeleton()->overlay.a);
            glowLow = std::min(glowLow, HeroSkeleton()->overlay.a);
        }
        // An overlay moving between 0.3 and 0.5 swings by 0.2 and counts as a pulse; one held at
        // 0.4 swings by 0. The glow must last through all 20 samples, since one sample at 0 would
        // turn a steady glow into a full swing.
        const float swing = glow - glowLow;
        EXPECT_GT(hero()->blood->particleCount(), 0);
        EXPECT_TRUE(hero()->damageGlow->activeSelf());
        EXPECT_GT(glow, 0.3f) << "the hurt glow shows whatever the switch";
        if (c.shake) EXPECT_GT(shake, 0.05f);
        else EXPECT_EQ(shake, 0);
        if (c.flash) EXPECT_GT(swing, 0.1f) << "the glow pulses";
        else EXPECT_LT(swing, 0.01f) << "a steady glow with flashes off";
        // Some of the glow has already run during the sampling, so waiting its whole length again
        // is sure to pass its end.
        StepSeconds(MainFighter::kGlowTime);
        EXPECT_EQ(HeroSkeleton()->overlay.a, 0) << "the glow ends with its object";
        EXPECT_EQ(engine::Camera::main->viewOffset.x, 0);
    }
}

TEST_F(HitEffectsTest, TheStruckEnemyDoesNotFlashWithFlashesOff) {
    Comfort(comfort::kFlashKey, 0);
    QuietLevel();
    Enemy* en = StrikeOne();
    float flashed = 0;
    for (int i = 0; i < 10; ++i) {
        // Sampled before stepping, so the frame in which the strike landed is covered too.
        flashed = std::max(flashed, en->hitFlash->amount());
        Frames(1);
    }
    EXPECT_EQ(flashed, 0);
    // Shows that the strike did play its other effects, so the zero above comes from the switch.
    EXPECT_GT(Live(hero()->atackParticles) + BloodLive(), 0) << "sparks and blood are no flash";
}

TEST_F(HitEffectsTest, ASurvivalLevelOpensWithTheBanner) {
    QuietLevel(6);
    engine::Animator* banner = scene->screens->survivalTextAnim.get();
    EXPECT_EQ(banner->currentClip(), "survive");
    engine::GameObject* text = banner->gameObject().Find("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->activeSelf());
    StepSeconds(2.1f);
    EXPECT_FALSE(text->activeSelf());
}

TEST_F(HitEffectsTest, TheComboShowsItsTierAsAWordAndASizeAndAMissClearsIt) {
    QuietLevel();
    GameplayUI& h = hud();
    StrikeOne();
    StepSeconds(0.1f);
    EXPECT_EQ(h.comboTierText->text, "") << "a combo of 1 has no tier word";
    // The size at a combo of 1 is the baseline; the second reading comes after the same 0.1 s
    // wait, so the two compare like moments.
    const float first = h.comboObject->localScale.x;
    StrikeOne();
    StepSeconds(0.1f);
    // A combo of 2 takes the word at index 1. The next check keeps two empty strings from passing
    // as a match.
    EXPECT_EQ(h.comboTierText->text, h.comboTierWords[1]);
    EXPECT_FALSE(h.comboTierText->text.empty());
    EXPECT_GT(h.comboObject->localScale.x, first);
    StepSeconds(1);
    // Both enemies have fallen and nobody else comes, so this tap is a miss and ends the combo.
    TapLeft();
    StepSeconds(0.1f);
    EXPECT_EQ(h.comboTierText->text, "");
}

}  // namespace
