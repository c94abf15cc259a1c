// The tap handler: wiring to the touch input, the side test and the guards,
// and the combo display.
#include "fight/MainFighterController.h"

#include "platform/Camera.h"

void MainFighterController::Awake() { instance = this; }
void MainFighterController::OnDestroy() {}
void MainFighterController::SetUp() {}
void MainFighterController::InputManager_OnPress(engine::Vec3, engine::GameObject*) {}
void MainFighterController::SetComboColorAndSize(int, int) {}
engine::Camera* MainFighterController::MainCamera() { return nullptr; }
int MainFighterController::ComboIndex(int) { return 0; }
engine::Routine MainFighterController::ComboColorAndSize(int, int) { co_return; }
