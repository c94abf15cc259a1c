// Starting the chosen level.
#include "game/session/LevelStarter.h"

#include "fight/GameController.h"
#include "game/arena/ArenaRun.h"
#include "platform/Log.h"

namespace game {

// An arena choice wins over a level number, and its branch returns even when no ArenaRun instance
// exists, so one call never starts both.
void LevelStarter::Start() {
    GameController* gc = controller.get();
    if (gc && arena != ArenaMode::none) {
        if (ArenaRun* run = ArenaRun::instance.get()) run->LoadNow(arena);
        return;
    }
    if (!gc || level <= 0) return;
    if (level > static_cast<int>(gc->levels.size())) {
        engine::Debug::LogError("LevelStarter: there is no level " + std::to_string(level) + " (the list has " +
                                std::to_string(gc->levels.size()) + ")");
        return;
    }
    // NextLevel is passed a 0-based index: level 1 goes in as 0, level 3 as 2.
    gc->NextLevel(level - 1);
}

}  // namespace game
