// The arithmetic of a win and of the double reward.
#include "fight/WinSettlement.h"

#include <cmath>

#include "fight/GameController.h"

WinSettlement SettleWin(const WinRun& run) {
    WinSettlement s;
    s.currentLevelStars = run.currentLevelStars + 1;
    s.levelReach = run.levelReach + (run.bestStars == 0 ? 1 : 0);
    if (run.misses == GameController::kStartMisses) s.currentLevelStars += 1;
    if (run.heroLives == run.startingLives) s.currentLevelStars += 1;
    s.newBest = s.currentLevelStars > run.bestStars;
    s.totalStars = s.newBest ? run.totalStars - run.bestStars + s.currentLevelStars : run.totalStars;
    s.incomeBonus = IncomeBonus(run.increaseCoinsUpgrade, run.currentLevelCoins);
    s.comboCoins = run.comboStrike;
    s.incomeCoinsNum = run.incomeCoinsNum + s.incomeBonus + s.comboCoins;
    return s;
}

int IncomeBonus(float increaseCoinsUpgrade, int coins) {
    const float bonus = increaseCoinsUpgrade / 10.0f * static_cast<float>(coins);
    return static_cast<int>(std::nearbyint(bonus));
}

DoubleRewardPay PayDoubleReward(int incomeCoinsNum, int currentLevelCoins, float increaseCoinsUpgrade) {
    const int income = IncomeBonus(increaseCoinsUpgrade, currentLevelCoins);
    return {incomeCoinsNum + currentLevelCoins + income, currentLevelCoins * 2, 2 * income};
}
