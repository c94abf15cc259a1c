// The game scene: the long-lived objects that come up first (game
// controller, screens, sound controller with the audio catalogue, touch
// input, analytics and its start-up, the camera with its follower, the
// backdrops), the fight HUD canvas and the tutorial overlays with their
// buttons, and the level template the controller clones. What an editor
// would have authored, built from data/.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/controls/ScreenButtons.h"
#include "game/tuning/Tunables.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class GameController;
class UIController;
class GameplayUI;
class Tutorial;
namespace QV::Sound::Data {
class AudioContainer;
}

namespace game {

struct AuthoredData;
class TutorialControls;
class ArenaRun;
class FightPause;

class GameScene {
public:
    struct Parts {
        engine::Ref<GameController> controller;
        engine::Ref<UIController> screens;
        engine::Ref<GameplayUI> hud;
        engine::Ref<Tutorial> tutorial;
        engine::Ref<TutorialControls> tutorialControls;
        engine::Ref<engine::GameObject> root;
        ScreenButtons buttons;  ///< what a player presses on the screens
        engine::Ref<game::FightPause> pause;  ///< the settings' pause
        engine::Ref<ArenaRun> arena;  ///< the endless arena and the daily challenge
    };

    // Builds the scene from the authored folder (levels.json, tunables.json;
    // the catalogue comes in loaded, or empty when null). With `startLevel`
    // > 0 that level is loaded before the first frame's updates, as the
    // next-level button does, and no title shows; 0 opens on the title;
    // kNoTitle (below 0) neither: the caller starts a fight itself (the arena).
    // Nothing is built and `error` says why when the authored data is bad.
    // With `scenery` each backdrop shows its scenery (scenery.json) while a
    // level on it is loaded; hosts that draw nothing leave it off.
    static constexpr int kNoTitle = -1;
    static std::optional<Parts> Build(engine::Engine& e, const std::string& authoredDir,
                                      std::shared_ptr<QV::Sound::Data::AudioContainer> catalogue, int startLevel,
                                      std::string& error, bool scenery = false);
    // The same from files already read (AuthoredData::Read, with scenery when
    // `scenery` is asked for): only the assembly.
    static std::optional<Parts> Build(engine::Engine& e, const AuthoredData& data,
                                      std::shared_ptr<QV::Sound::Data::AudioContainer> catalogue, int startLevel,
                                      std::string& error, bool scenery = false);

    // The class-wide state the game keeps across scenes (game state, save
    // record, analytics funnel) back to a fresh process's; call before building
    // a second game in the same process (tests, benchmarks).
    static void ResetProcessState();

    // Centre of a UI object in screen pixels (y up), or none when it is in no canvas.
    static std::optional<engine::Vec2> ScreenCenter(const engine::GameObject& uiObject);
};

}  // namespace game
