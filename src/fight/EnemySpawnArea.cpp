// Counting the enemies at a spawn point.
#include "EnemySpawnArea.h"

#include "Enemy.h"
#include "PhysicsLayers.h"
#include "platform/BoxTrigger2D.h"
#include "platform/GameObject.h"

// Raises a count when an enemy-layer body enters and lowers it on exit, so the count relies on
// contacts arriving in pairs.
void EnemySpawnArea::OnTriggerEnter2D(engine::BoxTrigger2D& other) {
    if (other.gameObject().layer == PhysicsLayers::kEnemy) ++enemiesInSpawnZone;
}

void EnemySpawnArea::OnTriggerExit2D(engine::BoxTrigger2D& other) {
    if (other.gameObject().layer == PhysicsLayers::kEnemy) --enemiesInSpawnZone;
}
