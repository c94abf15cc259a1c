// The upgrade pointer.
#include "progression/UpgradeTutorial.h"

#include "fight/GameController.h"
#include "platform/Animator.h"
#include "platform/UiWrites.h"

namespace {

// The pointer appears on enabling only while the game controller's upgradeTutorial flag is set,
// and DisableUpgradeTutorial ends it for later openings too. The trigger is skipped when the
// button or its animator is missing.
void Fire(const engine::Ref<engine::GameObject>& o, const char* trigger) {
    if (!o) return;
    if (auto* anim = o->GetComponent<engine::Animator>()) anim->SetTrigger(trigger);
}

}  // namespace

void UpgradeTutorial::OnEnable() {
    const GameController* gc = GameController::instance.get();
    if (!gc || !gc->upgradeTutorial) return;
    engine::ui::SetActive(tutorialObject, true);
    Fire(upgradeButton, "startTutorial");
}

void UpgradeTutorial::DisableUpgradeTutorial() {
    GameController* gc = GameController::instance.get();
    if (!gc) return;
    // Cleared before SaveData runs below, so the save happens with the tutorial already marked as
    // finished.
    gc->upgradeTutorial = false;
    engine::ui::SetActive(tutorialObject, false);
    Fire(upgradeButton, "endTutorial");
    gc->SaveData();
}
