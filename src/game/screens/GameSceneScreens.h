// The screens around the fight, built from data: the title, the map, the
// upgrade screen, the wardrobe, the settings, the help, and the ways on from the
// level-complete and level-failed panels.
#pragma once

#include <memory>
#include <vector>

#include "fight/Level.h"
#include "game/controls/ScreenButtons.h"
#include "game/outfits/Outfits.h"
#include "game/tuning/UpgradeTracks.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/skeleton/SkeletonData.h"

class UIController;
class GameplayUI;

namespace game {

class FightPause;

struct ScreensInput {
    const std::vector<Level>* levels = nullptr;
    const UpgradeTracks* tracks = nullptr;
    const Outfits* outfits = nullptr;
    std::shared_ptr<const engine::skeleton::SkeletonData> hero;  ///< dressed in every outfit (HeroOutfits)
    FightPause* pause = nullptr;  ///< the settings open and close through it
    bool showTitle = true;  ///< false: a level starts at once (--level), no title
};

// Builds every screen into `canvas` (the screens' canvas) and their scripts
// under `scripts` (an object that stays active, so their timed routines
// outlive the screens being hidden); the end panels already on `screens`
// get their buttons. Returns the buttons a player presses.
ScreenButtons BuildScreensAroundFight(engine::Engine& e, engine::GameObject* canvas, engine::GameObject* scripts,
                                      UIController& screens, GameplayUI& hud, const ScreensInput& in);

}  // namespace game
