// The game controller's controls, level loading and teardown, outcome and progress.
#include "fight/GameController.h"

void GameController::Awake() { instance = this; }
void GameController::Start() { LoadData(); }
void GameController::SetCanMove(bool) {}
void GameController::SetCanClick(bool canClickBool) { canClick = canClickBool; }
void GameController::SetSurvival(bool survivalBool) {
    if (survivalPause) survival = survivalBool;
}
void GameController::SetLeftClick(bool) {}
void GameController::SetRightClick(bool) {}
void GameController::StopGameplay() {}
void GameController::ActivateGameplay() {}
void GameController::LoadLevel(const Level&) {}
void GameController::DestroyLevel() {}
engine::Routine GameController::PlayGameplaySound() { co_return; }
engine::Routine GameController::TurnOffLoading() { co_return; }
void GameController::isLevelComplete() {}
void GameController::DoubleReward() {}
void GameController::AdCoinsReward(int coins) { incomeCoinsNum += coins; }
void GameController::LogLvlLeave() {}
void GameController::FindNextLevel() {}
void GameController::NextLevel(int) {}
engine::Routine GameController::FinishLeevelSound() { co_return; }
engine::Routine GameController::WaitWinDialog() { co_return; }
engine::Routine GameController::StarsInfoPopUp() { co_return; }
int GameController::IncomeBonus(float, int) { return 0; }
void GameController::LoadData() {}
void GameController::SaveData() {}
void GameController::LoadLevelsData() {}
