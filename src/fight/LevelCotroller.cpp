// Level initialisation of a fresh clone and the delayed start of its enemies.
#include "fight/LevelCotroller.h"

void LevelCotroller::LevelInitialization(const Level&) {}
engine::Routine LevelCotroller::WaitLoadingFinish() { co_return; }
void LevelCotroller::StopMovingEnemies() {}
void LevelCotroller::StartMovingEnemies() {}
