// Restart, quit and the theme music of the screens.
#include "progression/UIController.h"

void UIController::Awake() { instance = this; }
void UIController::OnDestroy() {}
void UIController::RestartLevel() {}
engine::Routine UIController::CloseLoadingAndPlay() { co_return; }
void UIController::QuitApplication() {}
void UIController::MainMenuMusicOn() {}
engine::Routine UIController::playThemeMusic() { co_return; }
void UIController::OnApplicationQuit() {}
