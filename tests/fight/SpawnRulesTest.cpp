// The spawner's rules without a scene: the in-a-row side counters, the spawn
// gap, double-hit spacing and the boss's side after a knock-back.
#include "fight/SpawnRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SpawnRules, ASideDrawnMoreThanMaxEnemyInRowTimesSendsTheEnemyAcrossAndResetsOnlyItsCounter) {
    struct Case {
        const char* what;
        int maxInRow;
        std::vector<int> draws;
        std::vector<int> sides;
        SpawnSideCounters after;
    };
    const Case cases[] = {
        {"the third right draw goes left", 2, {1, 1, 1, 1}, {1, 1, 0, 1}, {0, 1}},
        {"draws are counted, not spawns in a row", 2, {1, 0, 1, 0, 1}, {1, 0, 1, 0, 0}, {2, 0}},
        {"a limit of 0 sends every draw across", 0, {0, 1, 1, 0}, {1, 0, 0, 1}, {0, 0}},
        {"a limit of 1 alternates one side", 1, {0, 0, 0}, {0, 1, 0}, {1, 0}},
        {"the authored limit of 3", 3, {0, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpawnSideCounters counters;
        std::vector<int> sides;
        for (int draw : c.draws) {
            const SpawnSide pick = ChooseSpawnSide(draw, counters, c.maxInRow);
            sides.push_back(pick.side);
            counters = pick.counters;
        }
        EXPECT_EQ(sides, c.sides);
        EXPECT_EQ(counters.left, c.after.left);
        EXPECT_EQ(counters.right, c.after.right);
    }
}

TEST(SpawnRules, OnlyAnEnemyNearerThanSixUnitsToTheSpawnPointBlocksIt) {
    struct Case {
        float enemyX;
        bool blocks;
    };
    // Spawn point at 21.5.
    const Case cases[] = {{21.5f, true}, {15.51f, true}, {15.5f, false}, {27.49f, true}, {27.5f, false},
                          {0, false},    {-21.5f, false}};
    for (const Case& c : cases) EXPECT_EQ(BlocksSpawn(21.5f, c.enemyX), c.blocks) << c.enemyX;
}

TEST(SpawnRules, DoubleHitEnemiesFallOnTheCountsThatAreMultiplesOfTheSpacing) {
    struct Case {
        bool inLevel;
        int spacing;
        std::vector<int> doubles;  // counts 10 down to -6 that get a double-hit enemy
    };
    const Case cases[] = {
        {true, 5, {10, 5, 0, -5}},
        {true, 1, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6}},
        {true, 0, {0}},
        {true, -3, {9, 6, 3, 0, -3, -6}},
        {true, 20, {0}},
        {false, 1, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> doubles;
        for (int n = 10; n >= -6; --n)
            if (IsDoubleHitSpawn(c.inLevel, c.spacing, n)) doubles.push_back(n);
        EXPECT_EQ(doubles, c.doubles) << "spacing " << c.spacing << " in level " << c.inLevel;
    }
}

TEST(SpawnRules, TheBossMovesOnAnOtherSideDrawOrOnItsThirdOwnSideDrawInARow) {
    // One knock-back after another, from the right; `side` is where the boss
    // stands for the next one.
    struct Step {
        int draw;
        int decided;  ///< the side the decision names
        int count;
        bool switching;
        bool teleporting;
    };
    const std::vector<Step> steps = {
        {1, 1, 1, false, false},
        {1, 1, 2, false, false},
        {1, 0, 0, true, true},    // the third own-side draw: across anyway
        {0, 0, 1, true, false},   // on the left now; its own side again, the switch flag kept
        {1, 0, 0, false, true},   // an other-side draw: it will teleport to the right
        {0, 1, 0, false, true},   // and back to the left
        {0, 0, 1, false, false},  // the count starts again
    };
    int side = 1, count = 0;
    bool switching = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        const BossSide pick = ChooseBossSide(s.draw, side, count, switching);
        EXPECT_EQ(pick.side, s.decided);
        EXPECT_EQ(pick.sameSpawnNum, s.count);
        EXPECT_EQ(pick.isSwitching, s.switching);
        EXPECT_EQ(pick.teleporting, s.teleporting);
        // Where it stands afterwards: it stays on an own-side draw below the
        // limit, otherwise it lands on the side it was not on.
        side = s.draw == pick.side ? side : TeleportDestination(pick.isSwitching, pick.side);
        count = pick.sameSpawnNum;
        switching = pick.isSwitching;
    }
}

TEST(SpawnRules, ATeleportLandsOnTheSideTheBossIsNotOn) {
    // A forced switch names the new side; an other-side draw names the boss's own.
    EXPECT_EQ(TeleportDestination(true, 0), 0);
    EXPECT_EQ(TeleportDestination(true, 1), 1);
    EXPECT_EQ(TeleportDestination(false, 0), 1);
    EXPECT_EQ(TeleportDestination(false, 1), 0);
}

}  // namespace
