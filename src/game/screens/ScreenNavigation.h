// The default and back buttons of every screen, for the keyboard's and the
// game pad's confirm and back: the title and the map (back asks to quit),
// the upgrades, the settings, the help, the level-complete and -failed
// panels, the loading panel (which takes neither), the fight's HUD (back
// pauses) and the tutorial overlays (both close them). On the settings the
// arrows also step the music and effects volumes (up and down choose one).
#pragma once

#include "game/screens/GameScene.h"

namespace game {

void AddScreenNavigation(const GameScene::Parts& parts);

}  // namespace game
