// The level-selection map.
#include "progression/ChoseLevel.h"

void ChoseLevel::LevelSelected(int) {}
engine::Routine ChoseLevel::LoadGameplay(Level) { co_return; }
engine::Routine ChoseLevel::StarsInfoPopUp(int) { co_return; }
void ChoseLevel::LoadStars() {}
void ChoseLevel::LoadLocker() {}
void ChoseLevel::GenerateLevelsRequireStars() {}
void ChoseLevel::ShowButtonStars(int, int) {}
void ChoseLevel::OpenButton(int) {}
