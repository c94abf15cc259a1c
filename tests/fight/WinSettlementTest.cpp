// The arithmetic of a win: stars, the best result, level reach, the income
// bonus and the combo coins; and what the double reward pays again.
#include "fight/WinSettlement.h"
#include "save/SaveFields.h"

#include <gtest/gtest.h>

namespace {

// A first win of a level, with no miss and no life lost, 10 coins earned and
// no upgrade: each case changes what it is about.
WinRun FirstCleanWin() {
    WinRun r;
    // The value that earns the no-miss star is 20: the cases with 19, or with a number below zero,
    // lose it.
    r.misses = 20;
    // The life star needs heroLives equal to startingLives, so the two start out the same.
    r.heroLives = r.startingLives = 3;
    r.currentLevelCoins = 10;
    r.incomeCoinsNum = 10;
    return r;
}

TEST(WinSettlement, StarsCountTheWinNoMissAndNoLifeLostAndOnlyABetterRunIsANewBest) {
    struct Case {
        const char* what;
        int best, misses, lives, total;
        int stars;
        bool newBest;
        int totalAfter;
    };
    // A new best adds only its gain to the total: a best of 1 beaten by 3 stars takes 5 to 5 + 3 -
    // 1 = 7. An equal or lower result leaves the total alone. With no hero the lives are -1, which
    // costs the life star only.
    const Case cases[] = {
        {"first clean win", 0, 20, 3, 0, 3, true, 3},
        {"one miss", 0, 19, 3, 4, 2, true, 6},
        {"misses below zero", 0, -5, 3, 4, 2, true, 6},
        {"a life lost", 0, 20, 2, 4, 2, true, 6},
        {"a miss and a life lost", 0, 19, 1, 4, 1, true, 5},
        {"no hero", 0, 20, -1, 4, 2, true, 6},
        {"a replay beating the best", 1, 20, 3, 5, 3, true, 7},
        {"a replay equalling the best", 2, 19, 3, 5, 2, false, 5},
        {"a replay below the best", 3, 19, 2, 5, 1, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WinRun r = FirstCleanWin();
        r.bestStars = c.best;
        r.misses = c.misses;
        r.heroLives = c.lives;
        r.totalStars = c.total;
        const WinSettlement s = SettleWin(r);
        EXPECT_EQ(s.currentLevelStars, c.stars);
        EXPECT_EQ(s.newBest, c.newBest);
        EXPECT_EQ(s.totalStars, c.totalAfter);
    }
}

// The run starts with 1 star and earns 3 more, making 4. That beats the best of 3 by one, so the
// total goes from 3 to 4.
TEST(WinSettlement, StarsAddToThoseTheRunAlreadyHolds) {
    WinRun r = FirstCleanWin();
    r.currentLevelStars = 1;
    r.bestStars = 3;
    r.totalStars = 3;
    const WinSettlement s = SettleWin(r);
    EXPECT_EQ(s.currentLevelStars, 4);
    EXPECT_TRUE(s.newBest);
    EXPECT_EQ(s.totalStars, 4);
}

// A best of 0 marks a level not yet completed, so reach goes from 7 to 8; a replay leaves it at 7
// even when it brings a new best.
TEST(WinSettlement, LevelReachGrowsOnlyAtALevelsFirstCompletion) {
    for (auto [best, reachAfter] : {std::pair{0, 8}, {1, 7}, {3, 7}}) {
        WinRun r = FirstCleanWin();
        r.bestStars = best;
        r.levelReach = 7;
        EXPECT_EQ(SettleWin(r).levelReach, reachAfter) << "best " << best;
    }
}

// Halves go to the even neighbour: upgrade 3 on 15 coins is 4.5 and pays 4, while on 25 coins it
// is 7.5 and pays 8.
TEST(WinSettlement, IncomeBonusIsATenthPerUpgradeLevelRoundedHalvesToEven) {
    // The largest level purse rounds to 2^31 in single precision: the bonus stops at the maximum.
    const std::tuple<float, int, int> cases[] = {{1, 5, 0},   {1, 15, 2},  {3, 15, 4}, {3, 25, 8},
                                                 {10, 15, 15}, {0, 99, 0}, {5, 1, 0},  {5, 3, 2},
                                                 {10, kCounterMax, kCounterMax}, {9, kCounterMax, 1932735232}};
    // The last case shows single precision at work: nine tenths of 2^31 is about 1932735283, but
    // floats of that size lie 128 apart and the nearest is 1932735232.
    for (auto [upgrade, coins, bonus] : cases) EXPECT_EQ(IncomeBonus(upgrade, coins), bonus) << upgrade << " " << coins;
}

TEST(WinSettlement, TheWinPaysTheIncomeBonusAndTheComboOnTopOfTheBalance) {
    WinRun r = FirstCleanWin();
    r.increaseCoinsUpgrade = 3;
    r.currentLevelCoins = 25;
    r.incomeCoinsNum = 40;
    r.comboStrike = 12;
    const WinSettlement s = SettleWin(r);
    EXPECT_EQ(s.incomeBonus, 8);
    EXPECT_EQ(s.comboCoins, 12);
    // The 25 level coins count only through the bonus, 7.5 rounded to 8; they are not added to the
    // balance here.
    EXPECT_EQ(s.incomeCoinsNum, 40 + 8 + 12);
}

TEST(WinSettlement, TheDoubleRewardPaysTheLevelCoinsAndTheIncomeAgainButNotTheCombo) {
    struct Case {
        float upgrade;
        int balance, coins;
        DoubleRewardPay pay;
    };
    // The balance gains the coins and the bonus once, while the other two results are doubled: 15
    // coins at upgrade 1 give a bonus of 2, so the pay shows 30 and 4.
    const Case cases[] = {
        {1, 100, 15, {100 + 15 + 2, 30, 4}},
        {3, 45, 25, {45 + 25 + 8, 50, 16}},
        {0, 7, 0, {7, 0, 0}},
    };
    for (const Case& c : cases) {
        const DoubleRewardPay p = PayDoubleReward(c.balance, c.coins, c.upgrade);
        EXPECT_EQ(p.incomeCoinsNum, c.pay.incomeCoinsNum) << c.upgrade << " " << c.coins;
        EXPECT_EQ(p.currentLevelCoins, c.pay.currentLevelCoins) << c.upgrade << " " << c.coins;
        EXPECT_EQ(p.levelIncome, c.pay.levelIncome) << c.upgrade << " " << c.coins;
    }
}

}  // namespace

TEST(WinSettlement, CountersStopAtTheSavesMaximum) {
    WinRun r = FirstCleanWin();
    // One below the maximum, so the bonus of 5 and the combo of 7 would pass it; the 3 stars do
    // the same to totalStars.
    r.incomeCoinsNum = kCounterMax - 1;
    r.levelReach = kCounterMax;
    r.totalStars = kCounterMax - 1;
    r.increaseCoinsUpgrade = 10;
    r.currentLevelCoins = 5;
    r.comboStrike = 7;
    const WinSettlement s = SettleWin(r);
    EXPECT_EQ(s.incomeCoinsNum, kCounterMax);
    EXPECT_EQ(s.levelReach, kCounterMax);
    EXPECT_EQ(s.totalStars, kCounterMax);

    // All three results would overflow an int if they were added before being limited.
    const DoubleRewardPay pay = PayDoubleReward(kCounterMax - 3, kCounterMax - 10, 10);
    EXPECT_EQ(pay.incomeCoinsNum, kCounterMax);
    EXPECT_EQ(pay.currentLevelCoins, kCounterMax);
    EXPECT_EQ(pay.levelIncome, kCounterMax);
}
