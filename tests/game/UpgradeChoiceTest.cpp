// The bot's upgrade choice: the cheapest step it can afford, Range before
// Life before Income on a tie, nothing when no step is affordable.
#include <gtest/gtest.h>

#include <climits>

#include "game/bot/UpgradeChoice.h"

namespace {

using game::UpgradeTrack;

TEST(UpgradeChoice, BuysTheCheapestAffordableStepBreakingTiesRangeLifeIncome) {
    struct Case {
        int life, range, income, coins;
        UpgradeTrack expected;
    };
    const Case cases[] = {
        {30, 20, 35, 100, UpgradeTrack::Range},
        {30, 40, 35, 100, UpgradeTrack::Life},
        {30, 40, 25, 100, UpgradeTrack::Income},
        {30, 30, 30, 30, UpgradeTrack::Range},     // all tie, exactly affordable
        {30, 40, 30, 30, UpgradeTrack::Life},      // Life before Income
        {30, 40, 35, 29, UpgradeTrack::None},      // one coin short
        {INT_MAX, INT_MAX, 35, 100, UpgradeTrack::Income},  // two complete tracks
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX - 1, UpgradeTrack::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::CheapestAffordable(c.life, c.range, c.income, c.coins), c.expected)
            << c.life << " " << c.range << " " << c.income << " with " << c.coins;
}

}  // namespace
