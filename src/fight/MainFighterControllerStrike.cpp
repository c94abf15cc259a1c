// The strike sequence, the miss sequence and the removal of killed enemies.
#include "fight/MainFighterController.h"

engine::Routine MainFighterController::MainFighterMoveAndAtack(std::string) { co_return; }
engine::Routine MainFighterController::MissMove(std::string) { co_return; }
engine::Routine MainFighterController::RemoveEnemy(engine::Ref<engine::GameObject>) { co_return; }
