// What the controller writes into the fight HUD, the end panels, the map, the
// hero and the camera follower, in one place.
#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"

class GameController;
class MainFighter;
class MainFighterController;

class GameControllerHud {
public:
    // Combo labels in the neutral colour, the combo group at scale 1, "0", and the coin balance.
    static void ResetCombo(GameController& gc);
    // The camera follower's target.
    static void FollowHero(const engine::Ref<engine::GameObject>& heroRoot);
    // Enemies-left panel on ordinary levels, countdown panel on survival levels, neither on boss levels.
    static void ShowLevelPanels(GameController& gc);
    static void ShowAllMisses();
    // The hero's lives := startingLives, the life label and markers 0..startingLives-1.
    static void SetStartingLives(GameController& gc, const engine::Ref<MainFighter>& hero);
    static void SetEnemyNumberText(int enemiesLeft);
    // Subscribes the level's tap handler to the touch input.
    static void SetUpTapHandler(const engine::Ref<MainFighterController>& handler);
    // The hero's lives, or -1 without a hero.
    static int HeroLives(GameController& gc);

    // --- the screens around the fight ---
    static void ShowLoading(bool on);
    static void ShowLevelComplete(bool on);
    // The loaded progress on the map: saved stars, open levels, coins, star total.
    static void ShowProgress(const GameController& gc);
    // A win on the panel and the map: the ad button armed, `improvedIndex`'s
    // button (when >= 0) with the new stars, the panel's stars, the open
    // levels, the three coin labels, the coin balance and the star total.
    static void ShowWin(const GameController& gc, int improvedIndex, int income);
    // The panel's coin labels after a doubled reward (`levelIncome`: the
    // income shown, twice the bonus), and the balance.
    // The complete panel after the campaign's last level: its totals and no
    // next level; after any other level the ordinary panel.
    static void ShowCampaignEnd(const GameController& gc);
    static void ShowDoubledReward(const GameController& gc, int levelIncome);
    // The coin balance on the map and the upgrade screen.
    static void ShowCoins(int coins);
};
