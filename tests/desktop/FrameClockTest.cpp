// The frame clock both window loops share: the steps it gives (real time
// capped, or fixed) and the sleeps of a paced loop, which keep the rate
// without drifting and never rush to catch up after a late frame.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "desktop/FrameClock.h"

using desktop::FrameClock;

namespace {

constexpr double kPeriod = 1.0 / 60;

TEST(FrameClockTest, StepsAreRealTimeCappedOrFixed) {
    struct Case {
        const char* what;
        std::optional<double> fixed;
        std::vector<double> starts;
        std::vector<double> steps;
    };
    const Case cases[] = {
        {"real time between starts", std::nullopt, {10.0, 10.016, 10.05}, {0.0, 0.016, 0.034}},
        {"a stall is cut to 0.1 s", std::nullopt, {3.0, 3.01, 9.0}, {0.0, 0.01, 0.1}},
        {"a clock that went back steps nothing", std::nullopt, {5.0, 4.0, 4.02}, {0.0, 0.0, 0.02}},
        {"a fixed step whatever the time", 0.02, {1.0, 1.001, 30.0}, {0.02, 0.02, 0.02}},
    };
    for (const Case& c : cases) {
        FrameClock clock(c.fixed, false, kPeriod);
        for (std::size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_NEAR(clock.Begin(c.starts[i]), c.steps[i], 1e-9) << c.what << ", frame " << i;
    }
}

TEST(FrameClockTest, PacedLoopSleepsToEachDeadlineAndRestartsAfterALateFrame) {
    FrameClock clock(std::nullopt, true, kPeriod);
    clock.Begin(100.0);
    // A quick frame sleeps the rest of its period.
    EXPECT_NEAR(clock.WaitAfter(100.004), kPeriod - 0.004, 1e-9);
    // A late wake-up does not shift the next deadline: the rate does not drift.
    clock.Begin(100.0 + kPeriod + 0.002);
    EXPECT_NEAR(clock.WaitAfter(100.0 + kPeriod + 0.003), kPeriod - 0.003, 1e-9);
    // A frame that overran sleeps nothing...
    clock.Begin(100.0 + 2 * kPeriod);
    EXPECT_EQ(clock.WaitAfter(100.2), 0.0);
    // ...and the next deadline counts from its end, not from the missed ones.
    clock.Begin(100.2);
    EXPECT_NEAR(clock.WaitAfter(100.201), kPeriod - 0.001, 1e-9);
}

TEST(FrameClockTest, UnpacedClockNeverSleeps) {
    FrameClock clock(std::nullopt, false, kPeriod);
    clock.Begin(0.0);
    EXPECT_EQ(clock.WaitAfter(0.001), 0.0);
    EXPECT_FALSE(clock.paced());
}

}  // namespace
