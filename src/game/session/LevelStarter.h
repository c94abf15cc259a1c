// Loads one chosen level before the first frame's updates, the way the
// level-complete panel's next-level button does; a game session and the
// tests use it to start a fight at time 0. Created after the game controller,
// so the progress has loaded when its Start runs.
#pragma once

#include "game/arena/ArenaRules.h"
#include "platform/Component.h"

class GameController;

namespace game {

class LevelStarter : public engine::Component {
public:
    int level = 0;  ///< 1-based number of the level to load; 0: none
    ArenaMode arena = ArenaMode::none;  ///< or an arena run (level 0), through ArenaRun
    engine::Ref<GameController> controller;  ///< loads the level; set by whoever adds the starter

    void Start() override;
};

}  // namespace game
