// The settings' pause, and the pause on focus loss.
#include "game/controls/FightPause.h"

#include <utility>

#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/UiWrites.h"

namespace game {

void FightPause::OpenSettings() {
    const bool wasOpen = settings && settings->activeSelf();
    engine::ui::SetActive(settings, true);
    GameController* gc = controller.get();
    if (!gc) return;
    // A tutorial step or the READY cue may hold the enemies already: closing
    // the settings gives back that hold, not a fight let loose.
    if (!wasOpen)
        resumeOnClose_ = !gc->pauseGameplay && (!gc->enemyController || gc->enemyController->canMove);
    // The pause holds the enemies, and the survival countdown with them
    // (GameController::CountdownRuns): left running it would win the level
    // while the settings are open.
    gc->StopGameplay();
}

void FightPause::CloseSettings() {
    engine::ui::SetActive(settings, false);
    GameController* gc = controller.get();
    if (!gc || !std::exchange(resumeOnClose_, true)) return;
    gc->ActivateGameplay();
}

bool FightPause::Pause() {
    const GameController* gc = controller.get();
    if (!gc || !gc->gameplayActive || !pauseButton || !pauseButton->IsInteractable()) return false;
    if (settings && settings->activeInHierarchy()) return false;
    pauseButton->Click();
    return true;
}

void FightPause::Awake() {
    focusToken_ = engine().services().application.focusChanged.Subscribe([this](bool focused) {
        if (!focused) Pause();
    });
}

void FightPause::OnDestroy() { engine().services().application.focusChanged.Unsubscribe(focusToken_); }

}  // namespace game
