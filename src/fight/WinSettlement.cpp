// The arithmetic of a win and of the double reward.
#include "fight/WinSettlement.h"

#include <cmath>

#include "fight/GameController.h"
#include "save/SaveFields.h"

// A level adds only its improvement to the star total. With bestStars 2, totalStars 10 and a run
// without a miss or a lost life, the run earns 1 + 1 + 1 = 3 stars and the total becomes 11. An
// equal or worse run leaves it unchanged.
WinSettlement SettleWin(const WinRun& run) {
    WinSettlement s;
    s.currentLevelStars = run.currentLevelStars + 1;
    s.levelReach = AddToCounter(run.levelReach, run.bestStars == 0 ? 1 : 0);
    if (run.misses == GameController::kStartMisses) s.currentLevelStars += 1;
    if (run.heroLives == run.startingLives) s.currentLevelStars += 1;
    s.newBest = s.currentLevelStars > run.bestStars;
    s.totalStars = s.newBest ? AddToCounter(run.totalStars, s.currentLevelStars - run.bestStars) : run.totalStars;
    s.incomeBonus = IncomeBonus(run.increaseCoinsUpgrade, run.currentLevelCoins);
    s.comboCoins = run.comboStrike;
    s.incomeCoinsNum = AddToCounter(AddToCounter(run.incomeCoinsNum, s.incomeBonus), s.comboCoins);
    return s;
}

int IncomeBonus(float increaseCoinsUpgrade, int coins) {
    const float bonus = increaseCoinsUpgrade / 10.0f * static_cast<float>(coins);
    // Near the maximum the float rounds up to 2^31, which no int holds.
    if (!(bonus > 0)) return 0;
    if (bonus >= static_cast<float>(kCounterMax)) return kCounterMax;
    return static_cast<int>(std::nearbyint(bonus));
}

// Expects the level's coins before doubling, since the income is worked out again from them.
// Balance 100, 20 coins and upgrade 5 give income 10, so balance 130, coins 40 and income shown
// 20.
DoubleRewardPay PayDoubleReward(int incomeCoinsNum, int currentLevelCoins, float increaseCoinsUpgrade) {
    const int income = IncomeBonus(increaseCoinsUpgrade, currentLevelCoins);
    return {AddToCounter(AddToCounter(incomeCoinsNum, currentLevelCoins), income),
            AddToCounter(currentLevelCoins, currentLevelCoins), AddToCounter(income, income)};
}
