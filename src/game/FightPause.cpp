// The pause on focus loss.
#include "game/FightPause.h"

#include "fight/GameController.h"
#include "platform/Engine.h"
#include "platform/Services.h"

namespace game {

bool FightPause::Pause() {
    const GameController* gc = GameController::instance.get();
    if (!gc || !gc->gameplayActive || !pauseButton || !pauseButton->IsInteractable()) return false;
    // Focus can also be lost while the settings are already open; the button is then left alone
    // and the result is false.
    if (settings && settings->activeInHierarchy()) return false;
    pauseButton->Click();
    return true;
}

void FightPause::Awake() {
    focusToken_ = engine().services().application.focusChanged.Subscribe([this](bool focused) {
        if (!focused) Pause();
    });
}

// The handler captures this component, so it must not stay subscribed once the component is gone.
void FightPause::OnDestroy() { engine().services().application.focusChanged.Unsubscribe(focusToken_); }

}  // namespace game
