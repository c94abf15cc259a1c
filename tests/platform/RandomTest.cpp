// The seeded generator: fixed sequences per seed (the values below were
// checked against an independent model of xoshiro256** and splitmix64, so a
// change of algorithm or of library shows here), range ends, and the
// scripted double.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/ScriptedRandom.h"
#include "platform/XoshiroRandom.h"

using namespace engine;

// Checks the seeded generator and its scripted double against fixed values, bounds and a second
// generator with the same seed. Each test builds its own generators, so no state passes from one
// test to another. Within a test the order of draws matters, because a draw moves the state on and
// shifts what follows. The double is fed through its queues, and its record of draws is read back
// afterwards.
TEST(XoshiroRandom, TheSameSeedGivesTheSameSequenceOnEveryMachine) {
    XoshiroRandom r(42);
    EXPECT_EQ(r.NextU64(), 0x15780b2e0c2ec716ULL);
    EXPECT_EQ(r.NextU64(), 0x6104d9866d113a7eULL);
    EXPECT_EQ(r.NextU64(), 0xae17533239e499a1ULL);
    EXPECT_EQ(r.NextU64(), 0xecb8ad4703b360a1ULL);

    // Seeding again restarts the sequence, so these integers come from the same words as above.
    // The first word is about 0.084 of 2^64, which scaled to 100 gives 8; the second is about
    // 0.379 and gives 37.
    r.Seed(42);
    const std::vector<int> ints = {8, 37, 68, 92, 99, 76, 71, 85};
    for (int expected : ints) EXPECT_EQ(r.Range(0, 100), expected);
    EXPECT_FLOAT_EQ(r.Range(1.0f, 2.0f), 1.76137447f);
    EXPECT_FLOAT_EQ(r.Range(1.0f, 2.0f), 1.58334923f);

    XoshiroRandom a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Collected over all the draws, because two different seeds can still agree on a single
        // number by chance.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs) << "another seed, another sequence";
}

TEST(XoshiroRandom, IntegerRangesIncludeMinExcludeMaxAndReachEveryValue) {
    XoshiroRandom r(1);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.Range(0, 1), 0);
    int counts[5] = {};
    for (int i = 0; i < 50000; ++i) {
        const int n = r.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        // Moves -2..2 to the indexes 0..4.
        ++counts[n + 2];
    }
    // 50000 draws over five values should give 10000 each; the standard deviation is about 89, so
    // 500 leaves ample room.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500) << "uniform within 5%";
    // The widest range neither overflows nor leaves it.
    for (int i = 0; i < 1000; ++i) {
        // The span here is 4294967295, which does not fit in a signed int, so max - min in plain
        // int would overflow.
        const int n = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(n, INT_MAX);
    }
}

TEST(XoshiroRandom, AnEmptyOrReversedIntegerRangeAnswersMinWithoutDrawing) {
    XoshiroRandom r(3), untouched(3);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // Had either call above drawn a number, r would be ahead of its twin and the two words would
    // differ.
    EXPECT_EQ(r.NextU64(), untouched.NextU64());
}

TEST(XoshiroRandom, FloatRangesStayWithinBothEndsAndCanReachEither) {
    XoshiroRandom r(9);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 100000; ++i) {
        const float f = r.Range(-2.5f, 7.25f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 7.25f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Reversed float ends still give a value between them, unlike reversed integer ends, which
        // answer min.
        const float swapped = r.Range(3.0f, 1.0f);
        ASSERT_GE(swapped, 1.0f);
        ASSERT_LE(swapped, 3.0f);
    }
    // The range is 9.75 wide and each margin is 0.1, about 1% of it, so some 1000 of the 100000
    // draws should land in each.
    EXPECT_LT(lo, -2.4f);
    EXPECT_GT(hi, 7.15f);
    EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
    // The ends are reachable: these seeds (found by search) draw them first.
    EXPECT_EQ(XoshiroRandom(8280086).Range(-2.5f, 7.25f), 7.25f);
    EXPECT_EQ(XoshiroRandom(8280086).value(), 1.0f);
    EXPECT_EQ(XoshiroRandom(15115159).Range(-2.5f, 7.25f), -2.5f);
    EXPECT_EQ(XoshiroRandom(15115159).value(), 0.0f);
    // A range wider than a float can subtract stays finite and inside.
    const float wide = r.Range(-3e38f, 3e38f);
    // The difference of the ends is 6e38, above the largest float of about 3.4e38, so a plain max
    // - min would be infinite.
    EXPECT_GE(wide, -3e38f);
    EXPECT_LE(wide, 3e38f);
}

TEST(ScriptedRandom, AnswersQueuedValuesInOrderClampedIntoTheRangeAsked) {
    ScriptedRandom r;
    r.ints = {1, 0, 7, -4};
    r.floats = {0.25f, 9.0f, 0.5f};
    EXPECT_EQ(r.Range(0, 2), 1);
    EXPECT_EQ(r.Range(0, 2), 0);
    EXPECT_EQ(r.Range(0, 2), 1) << "7 clamped below the exclusive end";
    EXPECT_EQ(r.Range(3, 3), 3) << "nothing to draw: the queue is kept";
    EXPECT_EQ(r.Range(0, 2), 0) << "-4 clamped up";
    EXPECT_FLOAT_EQ(r.Range(0.0f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(r.Range(1.0f, 2.0f), 2.0f) << "9 clamped to the inclusive end";
    EXPECT_FLOAT_EQ(r.value(), 0.5f);

    // Five integer ranges, two float ranges and one value() make eight: the empty range is
    // recorded too, at index 3, but as not scripted.
    ASSERT_EQ(r.draws.size(), 8u);
    EXPECT_EQ(r.draws[3].scripted, false);
    EXPECT_EQ(r.draws[6].kind, ScriptedRandom::Draw::Kind::Float);
    EXPECT_DOUBLE_EQ(r.draws[6].max, 2.0);
    EXPECT_EQ(r.draws[7].kind, ScriptedRandom::Draw::Kind::Value);
}

TEST(ScriptedRandom, FallsBackToTheSeededGeneratorWhenTheQueueIsEmpty) {
    ScriptedRandom r;
    r.Seed(42);
    XoshiroRandom same(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.Range(0, 100), same.Range(0, 100));
    EXPECT_FALSE(r.draws.back().scripted);
    EXPECT_EQ(r.lastSeed, 42u);
}
