// Counting the enemies at a spawn point.
#include "EnemySpawnArea.h"

#include "Enemy.h"
#include "platform/BoxTrigger2D.h"
#include "platform/GameObject.h"

void EnemySpawnArea::OnTriggerEnter2D(engine::BoxTrigger2D& other) {
    if (other.gameObject().layer == Enemy::kEnemyLayer) ++enemiesInSpawnZone;
}

void EnemySpawnArea::OnTriggerExit2D(engine::BoxTrigger2D& other) {
    if (other.gameObject().layer == Enemy::kEnemyLayer) --enemiesInSpawnZone;
}
