// The hero's lives, strike particles, hurt glow and defeat.
#include "fight/MainFighter.h"

#include <algorithm>
#include <string>

#include "analytics/FirebaseAnalyticsEvents.h"
#include "analytics/LevelAnalytics.h"
#include "fight/ClickZonesController.h"
#include "fight/EnemyController.h"
#include "fight/FightLinks.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/SpineHelper.h"

namespace {

using Particles = std::vector<engine::Ref<engine::ParticleSystem>>;

void Play(const engine::Ref<engine::ParticleSystem>& p) {
    if (p) p->Play();
}

}  // namespace

void MainFighter::Awake() { instance = this; }

// Without a skeleton or its animation state nothing is subscribed and subscribedTo_ stays null,
// which leaves OnDestroy nothing to undo.
void MainFighter::Start() {
    auto* spine = gameObject().GetComponent<engine::skeleton::SkeletonAnimation>();
    engine::skeleton::AnimationState* state = spine ? spine->animationState() : nullptr;
    if (!state) return;
    engine::Ref<MainFighter> self = this;
    // The handler goes through a Ref, so an event arriving after the hero is gone does nothing;
    // the second argument, this, is the key OnDestroy unsubscribes with.
    state->onEvent.Subscribe(
        [self](engine::skeleton::TrackEntry& entry, const engine::skeleton::AnimationEvent& e) {
            if (self) self->State_Event(entry, e);
        },
        this);
    subscribedTo_ = spine;
}

// The skeleton may be destroyed before the hero, so it and its state are tested before
// unsubscribing.
void MainFighter::OnDestroy() {
    if (auto* spine = subscribedTo_.get())
        if (auto* state = spine->animationState()) state->onEvent.Unsubscribe(this);
    subscribedTo_.reset();
}

void MainFighter::State_Event(engine::skeleton::TrackEntry&, const engine::skeleton::AnimationEvent& e) {
    // The name is recorded before InvokeParticle filters it, so events during a miss and names
    // without particles are listed too.
    if (std::find(reactionId.begin(), reactionId.end(), e.name) == reactionId.end()) reactionId.push_back(e.name);
    InvokeParticle(e.name);
}

// Each of the four names selects one flash index and one burst list: "rp" plays atackParticles[1]
// and a burst from bloodParticlesLA. The burst lists carry the opposite side letter from the
// event.
void MainFighter::InvokeParticle(std::string_view eventName) {
    if (miss) return;
    std::size_t flash = 0;
    const Particles* bursts = nullptr;
    if (eventName == "rp") {
        flash = 1;
        bursts = &bloodParticlesLA;
    } else if (eventName == "lp") {
        flash = 0;
        bursts = &bloodParticlesRA;
    } else if (eventName == "rk") {
        flash = 3;
        bursts = &bloodParticlesLL;
    } else if (eventName == "lk") {
        flash = 2;
        bursts = &bloodParticlesRL;
    } else {
        return;
    }
    // A flash list that is too short, or a null entry, drops only the flash; the burst is still
    // played.
    if (flash < atackParticles.size()) Play(atackParticles[flash]);
    if (bursts->empty()) return;
    // A pick among one is no draw: the random source stays as the fight left it.
    const int i = bursts->size() == 1 ? 0 : engine().services().random->Range(0, static_cast<int>(bursts->size()));
    Play((*bursts)[static_cast<std::size_t>(i)]);
}

void MainFighter::LoseLife() {
    // The last life is gone already: no marker at -1, no second defeat.
    if (lives <= 0) return;
    lives -= 1;
    if (GameplayUI* hud = fight_links::Hud()) {
        engine::ui::SetText(hud->lifeText, lives);
        // The reduced count doubles as the index of the marker to hide: going from 3 lives to 2
        // hides lives[2]. With more lives than markers nothing is hidden until the count falls
        // within the list.
        if (static_cast<std::size_t>(lives) < hud->lives.size() && hud->lives[static_cast<std::size_t>(lives)])
            hud->lives[static_cast<std::size_t>(lives)]->SetActive(false);
    }
    if (lives == 0) LostLevel();
}

// Halts the fight at once and leaves the music and the panel to two coroutines. Without a
// controller the defeat is still carried out, reported as level 0.
void MainFighter::LostLevel() {
    GameController::GameState = gameState::lost;
    GameController* gc = GameController::instance.get();
    const int level = gc ? gc->lvlLoad : 0;
    using QV::FirebaseAnalytics::FirebaseAnalyticsEvents;
    FirebaseAnalyticsEvents::LogDependentEvent("lv_" + std::to_string(level) + "_finished_lost",
                                               FirebaseAnalyticsEvents::LogType::Regular_Or_Ftu,
                                               FirebaseAnalyticsEvents::Suffix::none, false);
    QV::Analytics::LevelAnalytics::ReportLevelFinish(engine(), level, QV::Analytics::LevelResult::lose);
    if (gc) gc->canClick = false;
    engine::BoxTrigger2D::SetEnabledOn(leftClick, false);
    engine::BoxTrigger2D::SetEnabledOn(rightClick, false);
    dead = true;
    if (ClickZonesController* idle = ClickZonesController::instance.get()) idle->alive = false;
    if (EnemyController* ec = EnemyController::instance.get()) {
        ec->canMove = false;
        ec->mainfighterAlive = false;
    }
    // LoseLife arrives here with 0 lives; a direct call while lives remain runs the rest of the
    // defeat without the death animation.
    if (lives == 0) TZ::Utils::TZ_SpineAddAnimation(mainFigter.get(), {"death", false}, true, 0);
    StartCoroutine(LostLeevelSound());
    // Both waits count from the same moment, so the music comes at 1 s and the panel at 2.2 s, not
    // at 3.2 s.
    StartCoroutine(LoseDilog());
}

engine::Routine MainFighter::DamageGlow() {
    // Hosted by the striking enemy: this hero may be gone when the wait ends.
    engine::Ref<MainFighter> self = this;
    if (damageGlow) damageGlow->SetActive(true);
    co_await engine::Seconds{kGlowTime};
    if (self && self->damageGlow) self->damageGlow->SetActive(false);
}

engine::Routine MainFighter::LostLeevelSound() {
    co_await engine::Seconds{kLostSoundDelay};
    QV::Sound::SoundController* sound = QV::Sound::SoundController::Instance.get();
    if (sound) sound->Play(QV::Sound::Data::Type::Music, sound->Data().levelLoose);
}

engine::Routine MainFighter::LoseDilog() {
    fight_links::SetSettingsInteractable(false);
    co_await engine::Seconds{kLostDialogDelay};
    if (FightScreens* ui = FightScreens::current.get()) engine::ui::SetActive(ui->levelFilded, true);
    fight_links::SetSettingsInteractable(true);
    // Teardown comes last because this coroutine runs on the hero, which belongs to the level; the
    // settings button has to be unlocked before it.
    if (GameController* gc = GameController::instance.get()) gc->DestroyLevel();
}

engine::Routine MainFighter::MainFighterIdle() {
    // A missing spawner counts as not ready, and since LostLevel clears canMove, a wait still
    // pending at defeat goes on.
    co_await engine::Until{[] {
        EnemyController* ec = EnemyController::instance.get();
        return ec && ec->canMove;
    }};
    if (auto* spine = mainFigter.get()) {
        spine->SetAnimationName("idle");
        spine->loop = true;
    }
}
