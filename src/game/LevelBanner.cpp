// Showing the level banner.
#include "game/LevelBanner.h"

#include <string>

#include "fight/GameController.h"
#include "platform/Time.h"

namespace game {

// Watches the controller's current level object every frame and, when it changes, queues the
// banner until the loading panel is down, then counts 2.5 seconds of frame time before hiding it.
void LevelBanner::Update() {
    const GameController* gc = GameController::instance.get();
    const engine::GameObject* live = gc ? gc->level.get() : nullptr;
    if (live != level_) {
        level_ = live;
        pending_ = live != nullptr;
        if (!live && banner) banner->SetActive(false);
    }
    // A set pending_ means there is a live level this frame, since losing it clears the flag
    // above, so gc needs no null check here.
    if (pending_ && !(loading && loading->activeInHierarchy())) {
        pending_ = false;
        left_ = kShowSeconds;
        const int index = gc->activeLevel - 1;
        if (numberText) numberText->text = "LEVEL " + std::to_string(gc->activeLevel);
        if (nameText && index >= 0 && index < static_cast<int>(gc->levels.size()))
            nameText->text = gc->levels[static_cast<std::size_t>(index)].level.name;
        if (banner) banner->SetActive(true);
    }
    if (left_ > 0) {
        left_ -= time().deltaTime;
        if (left_ <= 0 && banner) banner->SetActive(false);
    }
}

}  // namespace game
