// The strike sequence, the miss sequence and the removal of killed enemies,
// all hosted by the hero's controller.
#include <limits>
#include <string>

#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/EnemyRangeZone.h"
#include "fight/FightLinks.h"
#include "fight/LeftTriggerZone.h"
#include "fight/MainFighter.h"
#include "fight/MainFighterController.h"
#include "fight/RightTriggerZone.h"
#include "fight/StrikeRules.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "save/SaveFields.h"
#include "support/SkeletonTint.h"
#include "support/SpineHelper.h"

namespace {

using QV::Sound::Data::CharacterType;

EnemyRangeZone* ZoneOf(bool left) {
    if (left) return LeftTriggerZone::instance.get();
    return RightTriggerZone::instance.get();
}

// Entry 0 of the side's zone list, or null (empty list, or its enemy gone).
Enemy* FirstInZone(bool left) {
    EnemyRangeZone* zone = ZoneOf(left);
    return zone && !zone->enemiesInZone.empty() ? zone->enemiesInZone.front().get() : nullptr;
}

// Erases by position, not by enemy: whatever stands at entry 0 goes, even a Ref whose enemy is
// already gone.
void PopFirstInZone(bool left) {
    EnemyRangeZone* zone = ZoneOf(left);
    if (zone && !zone->enemiesInZone.empty()) zone->enemiesInZone.erase(zone->enemiesInZone.begin());
}

// Negative skeleton scale x faces left, positive faces right.
void Face(engine::skeleton::SkeletonAnimation* spine, bool left) {
    if (!spine) return;
    float& sx = spine->gameObject().localScale.x;
    // Only the sign changes, so the authored size stays: 0.5 turned left becomes -0.5, and a
    // second call for the same side changes nothing.
    if ((left && sx > 0) || (!left && sx < 0)) sx = -sx;
}

void OnEnemy(Enemy& enemy, const char* animation) {
    auto* spine = enemy.gameObject().GetComponent<engine::skeleton::SkeletonAnimation>();
    TZ::Utils::TZ_SpineAddAnimation(spine, {animation, false}, true, 0);
}

}  // namespace

// Runs in three stages: payment and target choice, the dash, then the combo and LandStrike. The
// dash spans several frames, so whatever is used after it must be fetched again or held in a Ref.
engine::Routine MainFighterController::MainFighterMoveAndAtack(std::string atackSide) {
    GameController* gc = GameController::instance.get();
    EnemyController* ec = EnemyController::instance.get();
    GameplayUI* hud = fight_links::Hud();
    if (!gc) co_return;

    // The coin is paid and saved before the dash.
    gc->incomeCoinsNum = AddToCounter(gc->incomeCoinsNum, 1);
    // incomeCoinsNum is one of the saved progress fields, so it is raised before the save;
    // currentLevelCoins is not among them and can follow.
    gc->SaveData();
    gc->currentLevelCoins = AddToCounter(gc->currentLevelCoins, 1);
    if (hud) engine::ui::SetText(hud->coinsText, gc->incomeCoinsNum);

    // The first strike made during the tutorial ends it: movement and the settings button come
    // back, and the cleared flag keeps later strikes out of this block.
    if (ec && ec->tutorial) {
        fight_links::HideFirstTutorial3();
        ec->canMove = true;
        ec->tutorial = false;
        fight_links::SetSettingsInteractable(true);
    }

    float elapsed = 0;
    engine::GameObject* hero = mainFighter.get();
    const engine::Vec3 start = hero ? hero->position() : engine::Vec3{};
    // The + 1 lets the draw reach 11, the last of the names \"hit-1\" to \"hit-11\".
    const int n = engine().services().random->Range(1, kStrikeAnimations + 1);
    TZ::Utils::TZ_SpineAddAnimation(mainFighterSpine.get(), {"hit-" + std::to_string(n), false}, true, 0);

    const bool left = atackSide == "leftAtack";
    // Held apart from the zone list, so the struck enemy stays known after its entry is popped,
    // and reads null if it is destroyed during the dash.
    engine::Ref<Enemy> attacked = FirstInZone(left);
    Face(mainFighterSpine.get(), left);
    if (!attacked) co_return;  // the tap handler starts a strike only with a listed enemy

    // The flags are written back before the first wait, so a tap that arrives during the dash is
    // judged by the new values, such as alreadyDamaged.
    const StrikeChoice choice = ChooseStrike(gc->bossLevel, {attacked->twoDamageNeeded, attacked->alreadyDamaged,
                                                             attacked->doubleHitEnemy, attacked->destroyedInCombo});
    if (choice.lockTaps) gc->canClick = false;
    attacked->twoDamageNeeded = choice.flags.twoDamageNeeded;
    attacked->alreadyDamaged = choice.flags.alreadyDamaged;
    attacked->doubleHitEnemy = choice.flags.doubleHitEnemy;
    attacked->destroyedInCombo = choice.flags.destroyedInCombo;
    // Raises the number still to beat by the choice's extra; each kill in LandStrike takes 1 off
    // again.
    if (ec) ec->enemiesToDestory += choice.extraToBeat;
    // With popOnly there is no dash, so the entry goes at once; the combo and the hit below still
    // follow.
    if (choice.approach == StrikeApproach::popOnly) PopFirstInZone(left);

    if (choice.approach != StrikeApproach::popOnly) {
        // The target is read again every frame so the hero follows a moving
        // enemy; with no enemy listed the hero holds where he is.
        while (elapsed < kDashTime) {
            hero = mainFighter.get();
            if (Enemy* target = FirstInZone(left); target && hero) {
                // The stop point lies on the hero's side of the enemy. From x 0 towards a left
                // enemy at -5 it is -5 + 1.1 = -3.9, and after 0.1 s, half the dash, the hero is
                // at -1.95. The enemy's y and z are taken over unchanged.
                const engine::Vec3 to = target->gameObject().position() + engine::Vec3{left ? kStopShort : -kStopShort, 0, 0};
                hero->SetPosition(start + (to - start) * std::clamp(elapsed / kDashTime, 0.0f, 1.0f));
            }
            elapsed += time().deltaTime;
            co_await engine::NextFrame{};
        }
        // Popped only after the loop, because the loop steers by entry 0; popping earlier would
        // turn the dash towards the next enemy in the list.
        if (choice.approach == StrikeApproach::dashThenPop) PopFirstInZone(left);
    }

    // Common strike: the tap areas follow the hero, the combo grows.
    gc = GameController::instance.get();
    // The level may have been torn down while the dash waited, so the pointers from before it are
    // not reused.
    ec = EnemyController::instance.get();
    hud = fight_links::Hud();
    if (!gc) co_return;
    if (hero = mainFighter.get(); hero) {
        if (leftClikcZone) leftClikcZone->SetPosition(hero->position());
        if (rightClickZone) rightClickZone->SetPosition(hero->position());
    }
    gc->comboStrike = AddToCounter(gc->comboStrike, 1);
    // One index picks both the colour and the scale, so comboColors and comboScale are read at the
    // same tier.
    const int index = ComboIndex(gc->comboStrike);
    SetComboColorAndSize(index, index);
    if (hud) engine::ui::SetText(hud->comboStrikeText, gc->comboStrike);

    Enemy* enemy = attacked.get();
    // The combo has already grown by now, so a strike whose enemy vanished still counts towards
    // it.
    if (!enemy) co_return;  // cleared away during the dash
    fight_links::PlayCharacterSfx(CharacterType::player, [](auto& s) { return s.GetPunchSFX(); });
    fight_links::PlayCharacterSfx(CharacterType::enemy, [](auto& s) { return s.GetDamageSFX(); });

    LandStrike(*enemy, left, *gc, ec, hud);
}

// Split from the strike routine: nothing here waits.
void MainFighterController::LandStrike(Enemy& enemy, bool left, GameController& gc, EnemyController* ec,
                                       GameplayUI* hud) {
    if (enemy.hitFlash) enemy.hitFlash->Flash();
    if (enemy.boss) {
        // With 3 lives the first hit leaves 2 and the second leaves 1 and clears boss. The third
        // then goes past this branch, and the kill below takes the last life.
        gc.bossLives -= 1;
        engine::ui::SetText(enemy.bossLivesText, gc.bossLives);
        if (ec) StartCoroutine(ec->RetritEnemies(engine::Ref<engine::GameObject>(&enemy.gameObject())));
        if (gc.bossLives == 1) {
            engine::Debug::Log("<color=cyan> MRTAV BOSS Sledeci put</color>");
            enemy.boss = false;  // the next strike on it is a kill
        }
        // The boss lives on, so the mark set by the tap handler is taken back.
        enemy.destroyed = false;
        return;
    }

    if (!enemy.doubleHitEnemy) {
        if (gc.bossLevel) {
            engine::Debug::Log("Skinu bosu zivot");
            gc.bossLives -= 1;
            engine::ui::SetText(enemy.bossLivesText, gc.bossLives);
        }
        if (ec) {
            auto& spawned = left ? ec->leftSpawnEnemies : ec->rightSpawnEnemies;
            // Drops the front entry without comparing it, which relies on the struck enemy being
            // the first of its side's spawn list.
            if (!spawned.empty()) spawned.erase(spawned.begin());
        }
        engine::ui::SetActive(enemy.enemyCanvas, false);
        // The fallen are out of reach: no highlight on them, though the zone never drops it.
        engine::ui::SetActive(enemy.triggerGlow, false);
        OnEnemy(enemy, "death");
        engine::Debug::Log("<color=cyan> attack solo enemy </color>");
        if (deadEmenyHolder) enemy.gameObject().SetParent(deadEmenyHolder.get(), true);
        if (ec) {
            // Lowered before isLevelComplete is called below, so the level is settled with this
            // kill already counted.
            ec->enemiesToDestory -= 1;
            if (hud) engine::ui::SetText(hud->enemyNumberText, ec->enemiesToDestory);
        }
        // Read before isLevelComplete, so the choice to remove the enemy does not depend on what
        // that call changes.
        const bool bossLevel = gc.bossLevel;
        engine::Ref<engine::GameObject> killed = &enemy.gameObject();
        // In survival a kill does not settle the level; QVTimerScript asks for that when its
        // countdown ends.
        if (!gc.survival) gc.isLevelComplete();
        if (!bossLevel) StartCoroutine(RemoveEnemy(killed));
        return;
    }

    engine::Debug::Log("<color=cyan> attack double enemy </color>");
    if (enemy.hitsText) enemy.hitsText->text = "1";
    OnEnemy(enemy, "idle2");
    if (ec) StartCoroutine(ec->RetritEnemies(engine::Ref<engine::GameObject>(&enemy.gameObject())));
    // With the flag cleared the next strike takes the kill path. The spawn list and
    // enemiesToDestory stay untouched, as the enemy is still to be beaten.
    enemy.doubleHitEnemy = false;
    enemy.destroyed = false;
}

// MainFighter's miss flag is up for the whole lunge and is lowered only after the tap areas have
// caught up with the hero.
engine::Routine MainFighterController::MissMove(std::string attackSide) {
    float elapsed = 0;
    if (MainFighter* mf = MainFighter::instance.get()) mf->miss = true;

    if (GameController* gc = GameController::instance.get()) {
        gc->comboStrike = 0;
        SetComboColorAndSize(0, 0);
        GameplayUI* hud = fight_links::Hud();
        if (hud) engine::ui::SetText(hud->comboStrikeText, gc->comboStrike);
        // The counter may fall below 0; then there is no marker left to hide.
        if (gc->misses > std::numeric_limits<int>::min()) gc->misses -= 1;
        // The lowered count is itself the index of the marker to hide: going from 3 to 2 hides
        // misses[2], so markers vanish from the end of the list.
        if (hud && gc->misses >= 0 && static_cast<std::size_t>(gc->misses) < hud->misses.size())
            engine::ui::SetActive(hud->misses[static_cast<std::size_t>(gc->misses)], false);
    }

    engine::GameObject* hero = mainFighter.get();
    const engine::Vec3 start = hero ? hero->position() : engine::Vec3{};
    const int n = engine().services().random->Range(1, kStrikeAnimations + 1);
    TZ::Utils::TZ_SpineAddAnimation(mainFighterSpine.get(), {"hit-" + std::to_string(n), false}, true, 0);

    const bool left = attackSide == "leftAtack";
    Face(mainFighterSpine.get(), left);
    const engine::Vec3 offset{left ? -kMissLunge : kMissLunge, 0, 0};

    while (elapsed < kDashTime) {
        // Start and offset are fixed, as there is no enemy to follow: a right miss from x 0 is at
        // 1.75 after 0.1 s.
        if (hero = mainFighter.get(); hero) hero->SetPosition(start + offset * std::clamp(elapsed / kDashTime, 0.0f, 1.0f));
        elapsed += time().deltaTime;
        co_await engine::NextFrame{};
    }

    if (hero = mainFighter.get(); hero) {
        if (leftClikcZone) leftClikcZone->SetPosition(hero->position());
        if (rightClickZone) rightClickZone->SetPosition(hero->position());
    }
    if (MainFighter* mf = MainFighter::instance.get()) mf->miss = false;
}

engine::Routine MainFighterController::RemoveEnemy(engine::Ref<engine::GameObject> enemy) {
    co_await engine::NextFrame{};
    // Real time: the removal goes on while the game time is stopped.
    co_await engine::RealSeconds{kRemoveDelay};
    // The Ref is tested because the enemy may already have been destroyed during the wait.
    if (enemy) engine().Destroy(enemy.get());
}
