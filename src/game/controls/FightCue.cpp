#include "game/controls/FightCue.h"

#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace game {

void FightCue::Show(int phase) {
    phase_ = phase;
    const engine::Ref<engine::GameObject>* shown[] = {&ready, &fight, &hint};
    for (int i = 0; i < 3; ++i)
        if (*shown[i]) (*shown[i])->SetActive(phase == i + 1);
}

void FightCue::Update() {
    GameController* gc = controller.get();
    const EnemyController* ec = EnemyController::instance.get();
    if (!gc || !gc->gameplayActive || !ec) {
        // The level went (or never came): the cue goes with it, held nothing.
        if (phase_ != 0 || tutorialSeen_) Show(0);
        tutorialSeen_ = false;
        return;
    }
    const double now = engine().time().time;
    const double step = now - last_;
    last_ = now;
    if (ec->tutorial) tutorialSeen_ = true;
    // The settings opened over READY hold the level too; letting it go under
    // them would set the enemies walking behind the panel.
    if (phase_ == 1 && settings && settings->activeInHierarchy()) {
        since_ += step;
        return;
    }
    if (phase_ == 0 && tutorialSeen_ && !ec->tutorial) {
        since_ = now;
        gc->StopGameplay();
        Show(1);
    } else if (phase_ == 1 && now - since_ >= kReadySeconds) {
        gc->ActivateGameplay();
        Show(2);
    } else if (phase_ == 2 && now - since_ >= kReadySeconds + kFightSeconds) {
        Show(3);
    } else if (phase_ == 3 && now - since_ >= kReadySeconds + kFightSeconds + kHintSeconds) {
        Show(4);
    }
}

}  // namespace game
