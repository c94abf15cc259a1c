// The screens as the fight sees them. The screens sit above the fight (the
// map starts levels, the settings pause them), yet the fight writes a few of
// their widgets: the HUD, the tutorial overlays, the end panels and, at a win,
// the map. The screen controller derives from this class, so these fields are
// its own; everything else the fight asks of the screens goes through the
// hooks the game's assembly installs.
#pragma once

#include <memory>

#include "fight/Level.h"
#include "fight/ScreenHooks.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class GameplayUI;
class LevelComplete;
class QVTimerScript;
class Tutorial;

class FightScreens : public engine::Component {
public:
    // Set by the screen controller in Awake; null in scenes without screens
    // and once the screens' object is gone.
    static inline engine::Ref<FightScreens> current;

    engine::Ref<GameplayUI> gameplay;                  ///< the fight HUD
    engine::Ref<engine::GameObject> loading;           ///< the loading panel
    engine::Ref<Tutorial> tutorialUI;                  ///< the tutorial overlays
    engine::Ref<engine::GameObject> levelFilded;       ///< the level-failed panel
    engine::Ref<engine::GameObject> levelComplete;     ///< the level-complete panel
    engine::Ref<LevelComplete> levelCompeteScript;     ///< the panel's component
    engine::Ref<QVTimerScript> timerScripts;           ///< the survival timer
    engine::Ref<engine::Text> levelCoins;              ///< level-complete panel: coins of the level
    engine::Ref<engine::Text> levelIncome;             ///< level-complete panel: income bonus
    engine::Ref<engine::Text> comboCoins;              ///< level-complete panel: combo bonus
    engine::Ref<engine::Animator> survivalTextAnim;    ///< survival banner (trigger "survive")

    // What the fight asks of the screens; installed by the game's assembly.
    std::unique_ptr<ScreenHooks> hooks;

    // The installed hooks, or ones that do nothing when none are.
    ScreenHooks& Hooks() {
        static ScreenHooks none;
        return hooks ? *hooks : none;
    }
};
