// The settings' pause, and the pause on focus loss.
#include "game/controls/FightPause.h"

#include "fight/GameController.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/UiWrites.h"

namespace game {

void FightPause::OpenSettings() {
    engine::ui::SetActive(settings, true);
    GameController* gc = controller.get();
    if (!gc) return;
    // The pause holds the enemies, and the survival countdown with them
    // (GameController::CountdownRuns): left running it would win the level
    // while the settings are open.
    gc->StopGameplay();
}

void FightPause::CloseSettings() {
    engine::ui::SetActive(settings, false);
    GameController* gc = controller.get();
    if (!gc) return;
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
