// Enemy walking, contacts with the hero and the tutorial markers, the strike
// on the hero.
#include "Enemy.h"

#include <string>

#include "ClickZonesController.h"
#include "EnemyController.h"
#include "GameController.h"
#include "MainFighter.h"
#include "MainFighterController.h"
#include "PhysicsLayers.h"
#include "platform/ParticleSystem.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "fight/FightLinks.h"
#include "sound/SoundController.h"
#include "support/CameraShake.h"
#include "support/SpineHelper.h"

namespace {

// --- the hero's and the HUD's side of a strike ---
void ResetCombo(int comboStrike) {
    if (MainFighterController* c = MainFighterController::instance.get()) c->SetComboColorAndSize(0, 0);
    if (GameplayUI* hud = fight_links::Hud()) engine::ui::SetText(hud->comboStrikeText, comboStrike);
}
void PlayBlood() {
    if (MainFighter* m = MainFighter::instance.get())
        if (m->blood) m->blood->Play();
}
void StartDamageGlow(Enemy& host) {
    if (MainFighter* m = MainFighter::instance.get()) host.StartCoroutine(m->DamageGlow());
}
void ResetIdleTime() {
    if (ClickZonesController* c = ClickZonesController::instance.get()) c->idleTime = 0;
}
void LoseLife() {
    if (MainFighter* m = MainFighter::instance.get()) m->LoseLife();
}

}  // namespace

void Enemy::Start() {
    if (EnemyController* ec = EnemyController::instance.get()) speed = ec->enemyMoveSpeed;
}

void Enemy::SingleEnemyMove() {
    if (singleEnemyMove.valid()) return;
    singleEnemyMove = StartCoroutine(MoveSingleEnemy());
}

void Enemy::WalkOnAfterKnockBack() {
    // The strike ended the walk, and only a contact clears the ended routine:
    // a dash that stopped short of the enemy, or a contact that ended while
    // the strike still held it, would leave it standing where the knock-back
    // put it, out of reach for good.
    if (destroyed || touchingHero_ || singleEnemyMove.running()) return;
    singleEnemyMove = {};
    SingleEnemyMove();
}

engine::Routine Enemy::MoveSingleEnemy() {
    auto ec = [] { return EnemyController::instance.get(); };
    auto timerFinished = [] {
        GameController* gc = GameController::instance.get();
        return gc && gc->timerFinish;
    };
    co_await engine::Until{[&] { return ec() && ec()->canMove && !timerFinished(); }};
    enemyStartPosition = gameObject().position();
    if (ec()->dash)
        TZ::Utils::TZ_SpineAddAnimation(enemySkeleton.get(), {"dash", false}, true, 0);
    else
        TZ::Utils::TZ_SpineAddAnimation(enemySkeleton.get(), {"idle", true}, true, 0);
    while (true) {
        EnemyController* c = ec();
        if (!c || !c->mainfighterAlive || destroyed || timerFinished()) co_return;
        if (c->canMove) {
            // The side is read every frame: a teleported boss turns about at once.
            const float step = speed * time().deltaTime;
            engine::Vec3 p = gameObject().position();
            p.x += step * WalkDirection(*c, p.x);
            gameObject().SetPosition(p);
        }
        co_await engine::NextFrame{};
    }
}

float Enemy::WalkDirection(const EnemyController& c, float x) const {
    const float home = spawn == 1 ? -1.0f : spawn == 0 ? 1.0f : 0.0f;
    // Toward the hero: an enemy he has got past (a long dash or a miss's
    // lunge carried him beyond it, or he stands past its spawn point) turns
    // back to him instead of walking away for good, which left a level with
    // an enemy nobody could reach and no end.
    if (!c.mainFighter) return home;
    const float hero = c.mainFighter->gameObject().position().x;
    if (spawn == 1 && x < hero) return 1;
    if (spawn == 0 && x > hero) return -1;
    return home;
}

void Enemy::OnTriggerEnter2D(engine::BoxTrigger2D& other) {
    const int layer = other.gameObject().layer;
    EnemyController* ec = EnemyController::instance.get();
    if (layer == PhysicsLayers::kHero) {
        touchingHero_ = true;
        if (singleEnemyMove.valid()) StopCoroutine(singleEnemyMove);
        singleEnemyMove = {};
        // Snapped beside the hero on its own side, whatever it had walked.
        if (ec && ec->mainFighter) {
            engine::Vec3 p = ec->mainFighter->gameObject().position();
            p.x += spawn != 0 ? kStrikeOffset : -kStrikeOffset;
            gameObject().SetPosition(p);
        }
        StartCoroutine(EnemyAtackCorutine());
    }
    FirstTutorialContact(layer);
    SecondTutorialContact(layer);
    TimerTutorialContact(layer);
    BossTutorialContact(layer);
    // Every contact saves: the tutorial flags cleared above are stored with it.
    if (GameController* gc = GameController::instance.get()) gc->SaveData();
}

void Enemy::OnTriggerExit2D(engine::BoxTrigger2D& other) {
    if (other.gameObject().layer != PhysicsLayers::kHero) return;
    touchingHero_ = false;
    if (!destroyed) SingleEnemyMove();
}

void Enemy::FirstTutorialContact(int layer) {
    GameController* gc = GameController::instance.get();
    EnemyController* ec = EnemyController::instance.get();
    if (!gc || !ec || !gc->lvl1Tutorial || !ec->tutorial) return;
    Tutorial* t = fight_links::Overlays();
    if (layer == PhysicsLayers::kTutorialStop) {
        fight_links::SetSettingsInteractable(false);
        if (t) engine::ui::SetActive(t->firstTutorial1, true);
        ec->canMove = false;
    } else if (layer == PhysicsLayers::kTutorialResume) {
        if (t) {
            engine::ui::SetActive(t->firstTutorial1, false);
            engine::ui::SetActive(t->firstTutorial2, true);
        }
        ec->CreateEnemies();  // regular spawning begins
        ec->canMove = false;
    }
}

void Enemy::SecondTutorialContact(int layer) {
    GameController* gc = GameController::instance.get();
    EnemyController* ec = EnemyController::instance.get();
    if (!gc || !ec || !gc->lvl2Tutorial || !ec->tutorialLvl2 || !doubleHitEnemy || layer != PhysicsLayers::kTutorialStop) return;
    fight_links::SetSettingsInteractable(false);
    if (Tutorial* t = fight_links::Overlays()) engine::ui::SetActive(t->secondTutorial1, true);
    ec->canMove = false;
    ec->tutorialLvl2 = false;
    engine::BoxTrigger2D::SetEnabledOn(ec->rightClickArea, false);
    engine::BoxTrigger2D::SetEnabledOn(ec->leftClickArea, false);
    gc->lvl2Tutorial = false;
}

void Enemy::TimerTutorialContact(int layer) {
    GameController* gc = GameController::instance.get();
    EnemyController* ec = EnemyController::instance.get();
    if (!gc || !ec || !gc->lvl3Tutorial || !ec->tutorialTimer || layer != PhysicsLayers::kTutorialStop) return;
    fight_links::SetSettingsInteractable(false);
    if (Tutorial* t = fight_links::Overlays()) engine::ui::SetActive(t->timerTutorial, true);
    ec->canMove = false;
    ec->tutorialTimer = false;
    gc->HoldCountdown(true);  // halts the countdown; the level stays a survival level
    gc->lvl3Tutorial = false;
}

void Enemy::BossTutorialContact(int layer) {
    GameController* gc = GameController::instance.get();
    EnemyController* ec = EnemyController::instance.get();
    if (!gc || !ec || !gc->lvl4Tutorial || !ec->bossTutorial || layer != PhysicsLayers::kTutorialStop) return;
    fight_links::SetSettingsInteractable(false);
    if (Tutorial* t = fight_links::Overlays()) engine::ui::SetActive(t->bossTutorial, true);
    ec->canMove = false;
    ec->bossTutorial = false;
    gc->lvl4Tutorial = false;
}

void Enemy::EnemyAtack() { StartCoroutine(EnemyAtackCorutine()); }

engine::Routine Enemy::EnemyAtackCorutine() {
    EnemyController* ec = EnemyController::instance.get();
    if (!ec || !ec->canHitPlayer || destroyed || destroyedInCombo) co_return;
    GameController* gc = GameController::instance.get();
    if (gc) gc->comboStrike = 0;
    ResetCombo(gc ? gc->comboStrike : 0);
    // Every enemy freezes; no second strike until the hero's retreat ends.
    ec->canHitPlayer = false;
    ec->canMove = false;
    // The retreat and the release run on the spawner, not on this enemy: the
    // hero may strike this enemy down within the 0.8 s, and a routine ending
    // with it would leave every enemy frozen (canMove) or harmless
    // (canHitPlayer) for the rest of the level.
    ec->StartCoroutine(ec->RetritFighterAndEnemies(spawn));
    const int n = engine().services().random->Range(1, 3);
    TZ::Utils::TZ_SpineAddAnimation(enemySkeleton.get(), {"hit-" + std::to_string(n), false}, true, 0);
    const bool soundOn = fight_links::SoundOn();
    QV::Sound::SoundController* sound = QV::Sound::SoundController::Instance.get();
    using QV::Sound::Data::CharacterType;
    using QV::Sound::Data::Type;
    if (soundOn && sound)
        if (auto* set = sound->Data().GetCharacterSound(CharacterType::enemy)) sound->Play(Type::SFX, set->GetPunchSFX());
    PlayBlood();
    CameraShake::ShakeMain(engine());
    engine().services().device->Vibrate();
    if (soundOn && sound)
        if (auto* set = sound->Data().GetCharacterSound(CharacterType::player)) sound->Play(Type::SFX, set->GetDamageSFX());
    StartDamageGlow(*this);
    TZ::Utils::TZ_SpineAddAnimation(ec->mainFighter.get(), {"damage", false}, true, 0);
    ResetIdleTime();
    LoseLife();
    ec->StartCoroutine(ec->MoveAfterAtack());
    co_await engine::NextFrame{};
}
