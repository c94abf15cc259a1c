// The screen controller: references to the screens and panels around the
// fight (map, loading, level-complete and level-failed panels, HUD, survival
// timer, settings), the restart and the quit report. The references the
// fight writes are inherited from FightScreens; the pause is game::FightPause.
#pragma once

#include "fight/FightScreens.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class ChoseLevel;
class UpgradeUI;
class Wardrobe;
class Options;

class UIController : public FightScreens {
public:
    // Set in Awake; reads null once the screens' object is gone.
    static inline engine::Ref<UIController> instance;

    engine::Ref<engine::GameObject> chooseLevel;       ///< the map screen
    engine::Ref<ChoseLevel> chooseLevelScript;         ///< the map's component
    engine::Ref<UpgradeUI> upgradeScript;              ///< the upgrade screen
    engine::Ref<Options> optionsScript;                ///< music and sound switches
    engine::Ref<engine::GameObject> mainScreen;        ///< the title screen
    engine::Ref<engine::GameObject> upgradeScreen;     ///< the upgrade screen
    engine::Ref<engine::GameObject> settings;          ///< the settings panel
    engine::Ref<engine::GameObject> help;              ///< the help pages
    engine::Ref<engine::GameObject> wardrobe;          ///< the wardrobe screen (outfits)
    engine::Ref<Wardrobe> wardrobeScript;              ///< its component
    // The complete panel's two faces: an ordinary win, or the campaign's end.
    engine::Ref<engine::GameObject> levelCompleteCaption;  ///< "LEVEL COMPLETE"
    engine::Ref<engine::GameObject> campaignEnd;           ///< "GAME COMPLETE" with the totals
    engine::Ref<engine::Text> campaignTotals;              ///< levels won, stars and coins of the game
    engine::Ref<engine::GameObject> completeNext;          ///< NEXT, not offered after the last level

    void Awake() override;

    // What the fight asks of the screens (ScreenHooks, installed by the
    // game's assembly as UIControllerHooks, forwards here).
    bool MusicOn() const;
    bool SoundOn() const;
    void LevelLoaded();
    void LevelRemoved();
    void LoadUpgradeData();
    void ShowLevelStars(int index, int stars);
    void ShowSavedStars();
    void OpenReachedLevels();
    void ShowCoins(int coins);
    void ShowTotalStars(int stars);
    const Level* ChosenLevel() const;
    void SetChosenLevel(const Level& lvl);
    void ShowCampaignEnd(const CampaignTotals* end);
    void ShowCampaignDone(bool done);

    void OnDestroy() override;

    void RestartLevel();
    engine::Routine CloseLoadingAndPlay();  // hides the loading panel after 2 s
    void QuitApplication();
    void MainMenuMusicOn();
    engine::Routine playThemeMusic();       // theme music after 0.5 s

    // Every screen and panel hidden, the map shown, the theme music back.
    void BackToMap();
    // The level in play reported as left and torn down, then the map.
    void LeaveLevel();

    // The quit report: a level still in play is reported as closed.
    void OnApplicationQuit();
};
