// The screen controller: references to the screens and panels around the
// fight (map, loading, level-complete and level-failed panels, HUD, survival
// timer, settings), the restart and the quit report.
#pragma once

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"

class GameplayUI;
class ChoseLevel;
class Tutorial;
class LevelComplete;
class QVTimerScript;
class UpgradeUI;
class Options;

class UIController : public engine::Component {
public:
    // Set in Awake; reads null once the screens' object is gone.
    static inline engine::Ref<UIController> instance;

    engine::Ref<GameplayUI> gameplay;                  ///< the fight HUD
    engine::Ref<engine::GameObject> chooseLevel;       ///< the map screen
    engine::Ref<ChoseLevel> chooseLevelScript;         ///< the map's component
    engine::Ref<engine::GameObject> loading;           ///< the loading panel
    engine::Ref<Tutorial> tutorialUI;                  ///< the tutorial overlays
    engine::Ref<engine::GameObject> levelFilded;       ///< the level-failed panel
    engine::Ref<engine::GameObject> levelComplete;     ///< the level-complete panel
    engine::Ref<LevelComplete> levelCompeteScript;     ///< the panel's component
    engine::Ref<QVTimerScript> timerScripts;           ///< the survival timer
    engine::Ref<UpgradeUI> upgradeScript;              ///< the upgrade screen
    engine::Ref<engine::Text> levelCoins;              ///< level-complete panel: coins of the level
    engine::Ref<engine::Text> levelIncome;             ///< level-complete panel: income bonus
    engine::Ref<engine::Text> comboCoins;              ///< level-complete panel: combo bonus
    engine::Ref<Options> optionsScript;                ///< music and sound switches
    engine::Ref<engine::Animator> survivalTextAnim;    ///< survival banner (trigger "survive")

    void Awake() override;
    void OnDestroy() override;

    void RestartLevel();
    engine::Routine CloseLoadingAndPlay();  // hides the loading panel after 2 s
    void QuitApplication();
    void MainMenuMusicOn();
    engine::Routine playThemeMusic();       // theme music after 0.5 s

    // The quit report: a level still in play is reported as closed.
    void OnApplicationQuit();
};
