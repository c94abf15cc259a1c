// The screens as the fight sees them. The screens sit above the fight (the
// map starts levels, the settings pause them), yet the fight writes a few of
// their widgets: the HUD, the tutorial overlays, the end panels and, at a win,
// the map. The screen controller derives from this class, so these fields are
// its own; the map and the settings are reached through the virtual calls,
// which do nothing in scenes without screens.
#pragma once

#include "fight/Level.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class GameplayUI;
class LevelComplete;
class QVTimerScript;
class Tutorial;

// What the campaign's end shows: levels won, stars and coins, of the whole game.
struct CampaignTotals {
    int levelsWon = 0;
    int levels = 0;
    int stars = 0;
    int maxStars = 0;  ///< three a level
    int coins = 0;
};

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

    // The settings' switches; without a settings screen there is no sound.
    virtual bool MusicOn() const { return false; }
    virtual bool SoundOn() const { return false; }

    // A level is loading: the screens around the fight make way and the HUD shows.
    virtual void LevelLoaded() {}
    // The level is gone: the HUD goes with it.
    virtual void LevelRemoved() {}
    // The upgrade screen: owned steps and next prices from the progress.
    virtual void LoadUpgradeData() {}
    // The map: the best stars of level index i on its button.
    virtual void ShowLevelStars(int /*index*/, int /*stars*/) {}
    // The map: every saved level's stars on its button.
    virtual void ShowSavedStars() {}
    // The map: opens every level whose star requirement is met.
    virtual void OpenReachedLevels() {}
    // The coin balance on the map and the upgrade screen.
    virtual void ShowCoins(int /*coins*/) {}
    // The star total on the map.
    virtual void ShowTotalStars(int /*stars*/) {}
    // The level-complete panel as the end of the campaign (a title of its own,
    // the game's totals, no next level) when `end` is set, else as an ordinary win.
    virtual void ShowCampaignEnd(const CampaignTotals* /*end*/) {}
    // The map: the campaign done, once its last level is won.
    virtual void ShowCampaignDone(bool /*done*/) {}
    // The level last chosen on the map (the restart and Next start from it).
    virtual const Level* ChosenLevel() const { return nullptr; }
    virtual void SetChosenLevel(const Level& /*lvl*/) {}
};
