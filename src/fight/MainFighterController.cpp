// The tap handler: wiring to the touch input, the side test and the guards,
// and the combo display.
#include "fight/MainFighterController.h"

#include "fight/ClickZonesController.h"
#include "fight/Enemy.h"
#include "fight/EnemyRangeZone.h"
#include "fight/FightLinks.h"
#include "fight/InputManager.h"
#include "fight/LeftTriggerZone.h"
#include "fight/RightTriggerZone.h"
#include "platform/Animator.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Camera.h"

namespace {

using QV::Sound::Data::CharacterType;

}  // namespace

void MainFighterController::Awake() { instance = this; }

// Unsubscribes with the same key that SetUp passed to Subscribe; subscribed_ spares a controller
// that never reached SetUp.
void MainFighterController::OnDestroy() {
    if (subscribed_) InputManager::OnPress.Unsubscribe(this);
    subscribed_ = false;
}

void MainFighterController::SetUp() {
    if (subscribed_) return;  // one subscription, so one strike per press
    // The lambda holds a Ref and tests it, so a press delivered after the controller is gone does
    // nothing instead of reaching a dead object.
    engine::Ref<MainFighterController> self = this;
    InputManager::OnPress.Subscribe(
        [self](engine::Vec3 p, engine::GameObject* obj) {
            if (self) self->InputManager_OnPress(p, obj);
        },
        this);
    subscribed_ = true;
}

engine::Camera* MainFighterController::MainCamera() {
    // The Ref reads null once its camera is gone, so the next call looks up the main camera again.
    if (!tmp_camera) tmp_camera = engine::Camera::main;
    return tmp_camera.get();
}

void MainFighterController::InputManager_OnPress(engine::Vec3 mousePosition, engine::GameObject* obj) {
    if (!obj) return;  // the tap hit no collider
    engine::Camera* cam = MainCamera();
    if (!cam) return;
    const float tapX = cam->ScreenToWorldPoint(mousePosition).x;
    GameController* gc = GameController::instance.get();
    if (!gc || !gc->canClick) return;

    // Both tap areas are switched on ahead of the side test, so this happens even for a tap that
    // is then turned away.
    engine::BoxTrigger2D::SetEnabledOn(leftClikcZone, true);
    engine::BoxTrigger2D::SetEnabledOn(rightClickZone, true);

    const float ownX = gameObject().position().x;
    // Both comparisons are strict: a tap exactly at this object's x belongs to neither side and is
    // dropped below.
    const bool left = tapX < ownX;
    // While lvl1Tutorial is on, right taps do nothing; the first accepted left tap clears the
    // flag, so right taps count from the next press.
    const bool right = tapX > ownX && !gc->lvl1Tutorial;
    if (!left && !right) return;

    // The sounds come before the zone is looked at, so a miss has them too.
    fight_links::PlayCharacterSfx(CharacterType::player, [](auto& s) { return s.GetWhooshSFX(); });
    fight_links::PlayCharacterSfx(CharacterType::player, [](auto& s) { return s.GetAttackSFX(); });
    if (left) {
        // Every accepted left tap ends the first level's tutorial flag.
        gc->lvl1Tutorial = false;
        gc->SaveData();
    }
    if (ClickZonesController* idle = ClickZonesController::instance.get()) idle->idleTime = 0;

    EnemyRangeZone* zone = left ? static_cast<EnemyRangeZone*>(LeftTriggerZone::instance.get())
                                : static_cast<EnemyRangeZone*>(RightTriggerZone::instance.get());
    const std::string side = left ? "leftAtack" : "rightAtack";
    if (!zone || zone->enemiesInZone.empty()) {
        if (missAnimation) missAnimation->SetTrigger("effect");
        StartCoroutine(MissMove(side));
        return;
    }
    Enemy* first = zone->enemiesInZone.front().get();
    // A listed enemy whose object is already gone was struck before: it counts
    // as already damaged.
    if (!first || first->alreadyDamaged) {
        // Unlike the empty zone this plays no missAnimation, but MissMove still resets the combo
        // and spends a miss.
        StartCoroutine(MissMove(side));
        return;
    }
    if (left) {
        engine::BoxTrigger2D::SetEnabledOn(rightClickZone, true);
        fight_links::HideFirstTutorial3();
    }
    // Marked before the strike starts; LandStrike takes the mark back when the enemy survives, as
    // a boss or a double-hit enemy can.
    first->destroyed = true;
    StartCoroutine(MainFighterMoveAndAtack(side));
}

void MainFighterController::SetComboColorAndSize(int color, int scaleIndex) {
    if (GameplayUI* hud = fight_links::Hud()) hud->Shake();
    StartCoroutine(ComboColorAndSize(color, scaleIndex));
}

// The HUD is looked up again after the wait, since it may have gone meanwhile. An index outside
// comboColors or comboScale leaves that colour or scale as it is.
engine::Routine MainFighterController::ComboColorAndSize(int color, int scaleIndex) {
    auto paint = [](int index) {
        GameplayUI* hud = fight_links::Hud();
        if (!hud || index < 0 || static_cast<std::size_t>(index) >= hud->comboColors.size()) return;
        const engine::Color c = hud->comboColors[static_cast<std::size_t>(index)];
        if (hud->comboText) hud->comboText->color = c;
        if (hud->comboStrikeText) hud->comboStrikeText->color = c;
    };
    paint(0);
    co_await engine::Seconds{kComboFlash};
    paint(color);
    GameplayUI* hud = fight_links::Hud();
    if (hud && hud->comboObject && scaleIndex >= 0 && static_cast<std::size_t>(scaleIndex) < hud->comboScale.size()) {
        const float s = hud->comboScale[static_cast<std::size_t>(scaleIndex)];
        hud->comboObject->localScale = {s, s, s};
    }
    if (hud) hud->ShowComboTier(scaleIndex);
}
