// The hero's vitals: lives and the defeat, strike particles from animation
// events, the hurt glow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fight/ClickZonesController.h"
#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/MainFighter.h"
#include "fixtures/HeroFixture.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/ScriptedRandom.h"
#include "platform/Text.h"
#include "platform/analytics_sdk/FirstAnalyticsRecorder.h"
#include "platform/analytics_sdk/SecondAnalyticsRecorder.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "hud/GameplayUI.h"
#include "progression/UIController.h"
#include "sound/SoundController.h"
#include "support/SpineHelper.h"

using namespace hero_test;

namespace {

struct MainFighterTest : HeroFixture {
    // The new object hangs under the level, which is where Playing looks for particle systems.
    engine::ParticleSystem* Particle(const std::string& name) {
        return e.CreateGameObject(name, level)->AddComponent<engine::ParticleSystem>();
    }
    // Four flashes and two bursts in each blood array, in place of the template's.
    void AddParticles() {
        // The lists are emptied first, so that index 0 to 3 of the flashes and 0 to 1 of each
        // blood list are known to be the ones made here.
        mf->atackParticles.clear();
        for (auto* list : {&mf->bloodParticlesRA, &mf->bloodParticlesLA, &mf->bloodParticlesRL, &mf->bloodParticlesLL})
            list->clear();
        for (int i = 0; i < 4; ++i) mf->atackParticles.push_back(Particle("Flash" + std::to_string(i)));
        for (auto* list : {&mf->bloodParticlesRA, &mf->bloodParticlesLA, &mf->bloodParticlesRL, &mf->bloodParticlesLL})
            for (int i = 0; i < 2; ++i) list->push_back(Particle("Blood" + std::to_string(i)));
    }
    // Counts over the whole level, not just the expected systems, so a burst from a wrong list
    // shows up as a number too high.
    int Playing() {
        int n = 0;
        std::vector<engine::ParticleSystem*> all;
        level->GetComponentsInChildren(all);
        for (auto* p : all) n += p->isPlaying() ? 1 : 0;
        return n;
    }
};

// A tap area is switched off through its trigger, while its object may stay active, so the trigger
// is what gets tested.
bool Disabled(const engine::Ref<engine::GameObject>& area) {
    return !area->GetComponent<engine::BoxTrigger2D>()->enabled();
}

}  // namespace

TEST_F(MainFighterTest, ThreeStrikesCountTheLivesDownAndTheThirdStartsTheDefeat) {
    // The level number reappears as text in the analytics events checked below.
    gc->lvlLoad = 12;
    mf->lives = 3;
    hud->lives[3]->SetActive(true);  // a marker past the hero's lives
    // The marker to hide has the index of the lives left: going from 3 lives to 2 hides marker 2,
    // and the last strike hides marker 0.
    for (int left = 2; left >= 0; --left) {
        EXPECT_EQ(GameController::GameState, gameState::playing);
        mf->LoseLife();
        EXPECT_EQ(hud->lifeText->text, std::to_string(left));
        EXPECT_FALSE(hud->lives[static_cast<std::size_t>(left)]->activeSelf());
    }
    EXPECT_TRUE(hud->lives[3]->activeSelf()) << "only the lost lives' markers go";

    EXPECT_EQ(GameController::GameState, gameState::lost);
    EXPECT_NE(std::find(first.events.begin(), first.events.end(), "lv_12_finished_lost"), first.events.end());
    // Stops the test here if nothing was sent, since the next lines read the first entry.
    ASSERT_EQ(second.sent.size(), 1u);
    EXPECT_EQ(second.sent[0].name, "level_finish");
    EXPECT_EQ(second.sent[0].json, R"({"level_number":"12", "result":"lose"})");
    EXPECT_FALSE(gc->canClick);
    EXPECT_TRUE(Disabled(mf->leftClick));
    EXPECT_TRUE(Disabled(mf->rightClick));
    EXPECT_TRUE(mf->dead);
    EXPECT_FALSE(idle->alive);
    EXPECT_FALSE(ec->canMove);
    EXPECT_FALSE(ec->mainfighterAlive);
    EXPECT_EQ(HeroAnimation(), "death");
}

TEST_F(MainFighterTest, ALifeLostAfterTheLastIsIgnored) {
    mf->lives = 1;
    mf->LoseLife();
    // One strike more than there are lives: the count must not reach -1, and the defeat must not
    // be started or reported again.
    mf->LoseLife();
    EXPECT_EQ(mf->lives, 0);
    EXPECT_EQ(hud->lifeText->text, "0");
    EXPECT_EQ(second.sends, 1) << "one defeat";
}

TEST_F(MainFighterTest, TheDefeatLocksTheSettingsUntilTheFailedPanelThenTearsTheLevelDown) {
    // The Ref turns false when the level object is destroyed, which is how the teardown is seen.
    engine::Ref<engine::GameObject> clone = level;
    mf->lives = 1;
    mf->LoseLife();
    EXPECT_FALSE(hud->settingsButton->interactable);
    Seconds(2.1f);
    EXPECT_FALSE(hud->settingsButton->interactable);
    EXPECT_FALSE(ui->levelFilded->activeSelf());
    EXPECT_TRUE(clone);
    // Brings the total to 2.25 s, so the panel, the unlocked settings and the teardown all come
    // between 2.1 s and then.
    Seconds(0.15f);
    EXPECT_TRUE(hud->settingsButton->interactable);
    EXPECT_TRUE(ui->levelFilded->activeSelf());
    EXPECT_FALSE(clone);
}

TEST_F(MainFighterTest, StrikeEventsPlayTheirFlashAndOneBloodBurstButNothingDuringAMiss) {
    AddParticles();
    // The blood list is named by a pointer to member, so one table can choose among the hero's
    // four lists and the loop applies it to mf.
    struct Case {
        const char* name;
        std::size_t flash;
        std::vector<engine::Ref<engine::ParticleSystem>> MainFighter::*blood;
    };
    const Case cases[] = {{"rp", 1, &MainFighter::bloodParticlesLA},
                          {"lp", 0, &MainFighter::bloodParticlesRA},
                          {"rk", 3, &MainFighter::bloodParticlesLL},
                          {"lk", 2, &MainFighter::bloodParticlesRL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scripted draw of 1 picks the second burst of the list, which is why entry 1 is
        // expected to play below.
        random.ints = {1};
        // The same event is sent twice, first with the miss flag up and then without, so the flag
        // alone makes the difference.
        mf->miss = true;
        mf->InvokeParticle(c.name);
        EXPECT_EQ(Playing(), 0);
        mf->miss = false;
        mf->InvokeParticle(c.name);
        EXPECT_TRUE(mf->atackParticles[c.flash]->isPlaying());
        EXPECT_TRUE(((*mf).*c.blood)[1]->isPlaying());
        // Exactly one flash and one burst, and nothing from the other lists.
        EXPECT_EQ(Playing(), 2);
        ASSERT_FALSE(random.draws.empty());
        EXPECT_EQ(random.draws.back().min, 0);
        // The upper end handed to the draw is 2, the number of bursts in each list.
        EXPECT_EQ(random.draws.back().max, 2);
        std::vector<engine::ParticleSystem*> all;
        level->GetComponentsInChildren(all);
        // Everything is stopped again so that the next case starts its count from 0.
        for (auto* p : all) p->Stop();
    }
    // A name that is not among the four events has to be ignored.
    mf->InvokeParticle("kick");
    EXPECT_EQ(Playing(), 0);
}

TEST_F(MainFighterTest, TheHerosAnimationEventsAreListedOnceEachAndSetOffParticles) {
    AddParticles();
    // "hit-5" keys "lp" then "rp"; played twice, the names are listed once.
    for (int i = 0; i < 2; ++i) {
        idle->idleTime = 0;  // as the tap does, or the idle watchdog would cut the strike short
        TZ::Utils::TZ_SpineAddAnimation(heroSpine, {"hit-5", false}, true, 0);
        Seconds(0.5f);
    }
    // The list keeps the order in which names were first seen, and the second run adds nothing.
    EXPECT_EQ(mf->reactionId, (std::vector<std::string>{"lp", "rp"}));
    // Flash 0 belongs to "lp" and flash 1 to "rp", the same pairing as in the table of the strike
    // event test.
    EXPECT_TRUE(mf->atackParticles[0]->isPlaying());
    EXPECT_TRUE(mf->atackParticles[1]->isPlaying());
}

TEST_F(MainFighterTest, TheGlowShowsForPointSevenSecondsOnTheStrikingEnemysRunner) {
    ASSERT_TRUE(mf->damageGlow);
    EXPECT_FALSE(mf->damageGlow->activeSelf());
    Enemy* striker = Place(0, -2);
    // The routine belongs to the hero but is started on the enemy, so the enemy's lifetime decides
    // whether it runs to its end.
    striker->StartCoroutine(mf->DamageGlow());
    EXPECT_TRUE(mf->damageGlow->activeSelf());
    Seconds(0.65f);
    EXPECT_TRUE(mf->damageGlow->activeSelf());
    // The two waits add up to 0.75 s, so the glow goes out between 0.65 s and then.
    Seconds(0.1f);
    EXPECT_FALSE(mf->damageGlow->activeSelf());

    // The striker destroyed within the 0.7 s takes the routine with it.
    striker->StartCoroutine(mf->DamageGlow());
    Seconds(0.3f);
    e.Destroy(&striker->gameObject());
    Seconds(1);
    EXPECT_TRUE(mf->damageGlow->activeSelf());
}

TEST_F(MainFighterTest, TheUnusedIdleRoutineWaitsForTheEnemiesToMove) {
    idle->idleTime = 0;
    // A strike animation is put on first, so that a change to idle can be told from the state
    // before.
    TZ::Utils::TZ_SpineAddAnimation(heroSpine, {"hit-1", false}, true, 0);
    ec->canMove = false;
    mf->StartCoroutine(mf->MainFighterIdle());
    Frames(5);
    EXPECT_NE(HeroAnimation(), "idle");
    ec->canMove = true;
    // A single frame is enough: the routine looks at canMove each frame and does not wait on a
    // timer.
    Frames(1);
    EXPECT_EQ(HeroAnimation(), "idle");
    EXPECT_TRUE(heroSpine->loop);
}

TEST_F(MainFighterTest, TheDefeatMusicStartsOneSecondAfterTheLastLife) {
    QV::Sound::SoundController* sound = QV::Sound::SoundController::Instance.get();  // the scene's, with no catalogue
    // The scene's sound data has no defeat clip of its own, so a silent one is put in under a name
    // the check can recognise.
    sound->Data().levelLoose.AudioClip = engine::AudioClip::Silent("level-lost", 3);
    Frames(1);
    mf->lives = 1;
    mf->LoseLife();
    // Asks for the right clip and for actual playback, since a source can hold a clip without
    // playing it.
    auto playing = [&] {
        const auto& clip = sound->musicSource->clip();
        return clip && clip->name == "level-lost" && sound->musicSource->isPlaying();
    };
    Seconds(0.95f);
    EXPECT_FALSE(playing());
    // The waits come to 1.05 s in all, which places the start between 0.95 s and then.
    Seconds(0.1f);
    EXPECT_TRUE(playing());
}
