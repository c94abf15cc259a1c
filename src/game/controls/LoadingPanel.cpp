// The loading panel's level line and fill bar.
#include "game/controls/LoadingPanel.h"

#include <algorithm>
#include <string>

#include "fight/FightScreens.h"
#include "platform/Time.h"

namespace game {

// Adds each frame's deltaTime to the time shown and scales the bar by its share of kFillSeconds,
// capped at 1 (1 s gives 0.5), then rewrites the level line only when its text differs.
void LoadingPanel::Update() {
    shown_ += time().deltaTime;
    if (bar) bar->localScale.x = std::min(1.0f, shown_ / kFillSeconds);
    FightScreens* screens = FightScreens::current.get();
    const Level* lvl = screens ? screens->Hooks().ChosenLevel() : nullptr;
    if (!levelText || !lvl) return;
    std::string text = "LEVEL " + std::to_string(lvl->level) + " - " + lvl->name;
    if (levelText->text != text) levelText->text = std::move(text);
}

}  // namespace game
