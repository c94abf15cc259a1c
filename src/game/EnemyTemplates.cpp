// The enemy templates.
#include "EnemyTemplates.h"

namespace game {

// Plain and double-hit enemies share the object name "Enemy", so the name cannot tell them apart;
// only the boss differs.
engine::GameObject* EnemyTemplates::Enemy(engine::Engine& e) { return e.CreateGameObject("Enemy"); }
engine::GameObject* EnemyTemplates::DoubleHitEnemy(engine::Engine& e) { return e.CreateGameObject("Enemy"); }
engine::GameObject* EnemyTemplates::Boss(engine::Engine& e) { return e.CreateGameObject("Boss"); }

}  // namespace game
