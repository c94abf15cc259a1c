// Enemy walking, contacts, strikes and tutorial stops.
#include "Enemy.h"

void Enemy::Start() {}
void Enemy::OnTriggerEnter2D(engine::BoxTrigger2D&) {}
void Enemy::OnTriggerExit2D(engine::BoxTrigger2D&) {}
void Enemy::SingleEnemyMove() {}
void Enemy::EnemyAtack() {}
engine::Routine Enemy::MoveSingleEnemy() { co_return; }
engine::Routine Enemy::EnemyAtackCorutine() { co_return; }
void Enemy::FirstTutorialContact(int) {}
void Enemy::SecondTutorialContact(int) {}
void Enemy::TimerTutorialContact(int) {}
void Enemy::BossTutorialContact(int) {}
