// HUD, hero and camera writes of the controller.
#include "fight/GameControllerHud.h"

#include "fight/GameController.h"

void GameControllerHud::ResetCombo(GameController&) {}
void GameControllerHud::FollowHero(const engine::Ref<engine::GameObject>&) {}
void GameControllerHud::ShowLevelPanels(GameController&) {}
void GameControllerHud::ShowAllMisses(GameController&) {}
void GameControllerHud::SetStartingLives(GameController&, const engine::Ref<MainFighter>&) {}
void GameControllerHud::SetEnemyNumberText(GameController&, int) {}
void GameControllerHud::SetSettingsInteractable(GameController&, bool) {}
int GameControllerHud::HeroLives(GameController&) { return -1; }
void GameControllerHud::SetUpTapHandler(const engine::Ref<MainFighterController>&) {}
