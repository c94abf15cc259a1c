// What a won level is worth, as plain arithmetic over the controller's
// numbers: the stars of the run (a win, no miss, no life lost), whether they
// beat the level's best, the level-reach count, the income bonus and the
// combo coins, and what the double reward pays again. GameController copies
// the results into its fields and shows them; nothing here touches a scene.
#pragma once

// The controller's numbers at the moment of the win.
struct WinRun {
    int bestStars = 0;               ///< the level's best stars before this win; 0 = never completed
    int currentLevelStars = 0;       ///< stars of this run so far (0 from the load)
    int misses = 0;                  ///< the miss counter; still at its start value = no miss
    int heroLives = 0;               ///< -1 without a hero
    int startingLives = 0;
    int totalStars = 0;
    int levelReach = 0;
    int incomeCoinsNum = 0;          ///< balance; the attacks have already paid their coins
    int currentLevelCoins = 0;       ///< coins the attacks earned in this level
    float increaseCoinsUpgrade = 0;  ///< income upgrade level 0..10
    int comboStrike = 0;             ///< the run of hits standing at the win
};

struct WinSettlement {
    int currentLevelStars = 0;  ///< stars of this run, shown on the panel
    bool newBest = false;       ///< beats the best: the level's stars, the save entry and the map button change
    int totalStars = 0;         ///< the star total; changed only by a new best
    int levelReach = 0;         ///< one more on a level's first completion
    int incomeBonus = 0;        ///< the income upgrade's share of the level's coins
    int comboCoins = 0;         ///< the combo paid as coins
    int incomeCoinsNum = 0;     ///< balance with both bonuses
};

WinSettlement SettleWin(const WinRun& run);

// increaseCoinsUpgrade / 10 * coins in single precision, halves to the even neighbour.
int IncomeBonus(float increaseCoinsUpgrade, int coins);

// The double reward: the level's coins and its income bonus paid a second
// time; the combo coins are not.
struct DoubleRewardPay {
    int incomeCoinsNum = 0;     ///< balance after the second payment
    int currentLevelCoins = 0;  ///< the level's coins, doubled
    int levelIncome = 0;        ///< the income shown: twice the bonus
};

DoubleRewardPay PayDoubleReward(int incomeCoinsNum, int currentLevelCoins, float increaseCoinsUpgrade);
