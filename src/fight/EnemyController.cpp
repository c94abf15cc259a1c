// Spawning: the spawn timer, the side and gap rules, the boss and the first
// tutorial's enemy.
#include "EnemyController.h"

void EnemyController::CreateEnemies() {}
void EnemyController::SpawnEnemy() {}
engine::Routine EnemyController::NewEnemey() { co_return; }
bool EnemyController::CheckSpawn(int) { return true; }
void EnemyController::Tutorial() {}
engine::Routine EnemyController::InstantiateEnemy(int) { co_return; }
void EnemyController::CreateEnemyBoss() {}
engine::GameObject* EnemyController::Create(const engine::Engine::Template&, const std::string&) { return nullptr; }
