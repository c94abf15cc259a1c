// The retreats, knock-backs and boss teleport of EnemyController.
#include "EnemyController.h"

engine::Routine EnemyController::RetritFighterAndEnemies(int) { co_return; }
engine::Routine EnemyController::MoveAfterAtack() { co_return; }
engine::Routine EnemyController::RetritEnemies(engine::Ref<engine::GameObject>) { co_return; }
engine::Routine EnemyController::TeleportCorutine(engine::Ref<engine::GameObject>, int, bool) { co_return; }
