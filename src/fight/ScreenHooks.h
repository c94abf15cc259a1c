// What the fight asks of the screens beyond the widgets it writes: the sound
// switches, the map and the upgrade screen, and the level chosen on the map.
// The game's assembly installs an implementation; uninstalled, every call
// does nothing (scenes without screens, tests of the fight alone).
#pragma once

#include "fight/Level.h"

// What the campaign's end shows: levels won, stars and coins, of the whole game.
struct CampaignTotals {
    int levelsWon = 0;
    int levels = 0;
    int stars = 0;
    int maxStars = 0;  ///< three a level
    int coins = 0;
};

class ScreenHooks {
public:
    virtual ~ScreenHooks() = default;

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
