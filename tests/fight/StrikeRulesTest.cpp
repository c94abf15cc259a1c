// The strike's approach and bookkeeping without a scene, and the combo tiers.
#include "fight/StrikeRules.h"

#include <gtest/gtest.h>

namespace {

// Checks the two strike rules as plain functions, through tables of inputs and expected results.
// ChooseStrike takes the level kind and an enemy's flags, and returns the approach, the updated
// flags, whether taps are locked and how many extra enemies must be beaten. ComboIndex turns a
// combo count into a tier.
TEST(StrikeRules, TheApproachFollowsTheLevelAndTheEnemysBookkeeping) {
    struct Case {
        const char* what;
        bool bossLevel;
        StrikeFlags before;
        StrikeApproach approach;
        StrikeFlags after;
        bool lockTaps;
        int extraToBeat;
    };
    using A = StrikeApproach;
    // The flags stand in the order compared below. A double-hit enemy's first strike clears
    // twoDamageNeeded and only dashes. A second strike during that dash clears doubleHitEnemy,
    // sets alreadyDamaged and destroyedInCombo, and adds one to beat.
    const Case cases[] = {
        {"an ordinary enemy", false, {}, A::dashThenPop, {false, true, false, false}, false, 0},
        {"a double-hit enemy's first strike", false, {true, false, true, false}, A::dash, {false, false, true, false},
         false, 0},
        {"a second strike while the first dashes to a double-hit enemy", false, {false, false, true, false},
         A::dashThenPop, {false, true, false, true}, false, 1},
        {"a double-hit enemy after its stagger", false, {false, false, false, false}, A::dashThenPop,
         {false, true, false, false}, false, 0},
        {"an enemy a dashing strike already damaged", false, {false, true, false, false}, A::popOnly,
         {false, true, false, false}, false, 0},
        {"an already damaged double-hit enemy", false, {false, true, true, false}, A::popOnly,
         {false, true, true, false}, false, 0},
        {"on a boss level the flags are left alone", true, {true, true, true, false}, A::dash,
         {true, true, true, false}, true, 0},
        {"the boss at its last life", true, {}, A::dash, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StrikeChoice s = ChooseStrike(c.bossLevel, c.before);
        EXPECT_EQ(s.approach, c.approach);
        EXPECT_EQ(s.flags.twoDamageNeeded, c.after.twoDamageNeeded);
        EXPECT_EQ(s.flags.alreadyDamaged, c.after.alreadyDamaged);
        EXPECT_EQ(s.flags.doubleHitEnemy, c.after.doubleHitEnemy);
        EXPECT_EQ(s.flags.destroyedInCombo, c.after.destroyedInCombo);
        EXPECT_EQ(s.lockTaps, c.lockTaps);
        EXPECT_EQ(s.extraToBeat, c.extraToBeat);
    }
}

TEST(StrikeRules, TheComboTierFollowsTheThresholds) {
    // The tiers begin at 2, 5, 8, 12 and 14, and each threshold is tried with the count just below
    // it. A negative count gives tier 0, and the top tier has no upper end.
    const std::pair<int, int> table[] = {{-1, 0}, {0, 0},  {1, 0},  {2, 1},  {4, 1},  {5, 2},  {7, 2},
                                         {8, 3},  {11, 3}, {12, 4}, {13, 4}, {14, 5}, {40, 5}};
    for (auto [combo, tier] : table) EXPECT_EQ(ComboIndex(combo), tier) << combo;
}

}  // namespace
