// The builders of each screen of the game scene, one file each
// (GameSceneTitle.cpp, GameSceneMap.cpp, ...), called in order by
// BuildScreensAroundFight and GameScene::Build.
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

struct Tunables;
class ArenaRun;
class FightPause;
struct ArenaRules;

namespace screens {

// The title over a drawn dojo whose far layers drift, the hero (`hero`'s
// data, dressed in the outfit worn) idling in it.
void BuildTitle(engine::Engine& e, engine::GameObject* canvas, engine::GameObject* scripts, UIController& screens,
                std::shared_ptr<const engine::skeleton::SkeletonData> hero, ScreenButtons& out);
void BuildMap(engine::Engine& e, engine::GameObject* canvas, engine::GameObject* scripts, UIController& screens,
              const std::vector<Level>& levels, ScreenButtons& out);
void BuildUpgrades(engine::Engine& e, engine::GameObject* canvas, engine::GameObject* scripts, UIController& screens,
                   const UpgradeTracks& tracks, ScreenButtons& out);
// The outfits' cards (the hero dressed in each: `hero`, see HeroOutfits) and
// the map's WARDROBE button; the map must be built.
void BuildWardrobe(engine::Engine& e, engine::GameObject* canvas, engine::GameObject* scripts, UIController& screens,
                   const Outfits& outfits, std::shared_ptr<const engine::skeleton::SkeletonData> hero,
                   ScreenButtons& out);
// The music and sound switches, the comfort switches (kept in the settings
// store) and the ways out.
void BuildSettings(engine::Engine& e, engine::GameObject* canvas, UIController& screens, FightPause& pause,
                   ScreenButtons& out);
void BuildHelp(engine::Engine& e, engine::GameObject* canvas, engine::GameObject* scripts, UIController& screens,
               ScreenButtons& out);
// The arena (ArenaRun) with its map buttons and its part of the failed
// panel; after the map and the end panels.
ArenaRun* BuildArena(engine::Engine& e, engine::GameObject* scripts, UIController& screens, const ArenaRules& rules,
                     ScreenButtons& out);
// The controls page's pictures (touch and mouse, keys, pad, F11), into `page`.
void BuildControlsPictures(engine::Engine& e, engine::GameObject* page);
// The buttons and captions of the end panels that BuildFightPanels made.
void BuildPanelButtons(engine::Engine& e, UIController& screens, ScreenButtons& out);

// The fight HUD, pinned to the frame's edges.
GameplayUI* BuildHud(engine::Engine& e, engine::GameObject* canvas, const Tunables& t);
// The loading panel, the end panels, the countdown and the level banner.
void BuildFightPanels(engine::Engine& e, engine::GameObject* canvas, UIController& screens, GameplayUI& hud);
// The tutorial overlays, each with a pointer at what it talks about.
void BuildTutorial(engine::Engine& e, engine::GameObject* canvas, UIController& screens);

}  // namespace screens
}  // namespace game
