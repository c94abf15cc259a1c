// Date-times: the ISO-8601 text with its offset, instants as ticks, and
// arithmetic across day, month and leap-year boundaries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "platform/SystemClock.h"

using namespace engine;

// Checks DateTime against values spelled out field by field: year, month, day, hour, minute,
// second, millisecond and UTC offset in minutes. Text and ticks are tested in both directions,
// then arithmetic, and the clock tests build on these by comparing Now, UtcNow and
// LocalFromUtcTicks with each other. The last test changes the time zone of the whole process and
// puts it back before it ends.
TEST(DateTime, FormatsIsoTextWithMillisecondsAndTheUtcOffset) {
    EXPECT_EQ((DateTime{2026, 12, 22, 20, 14, 42, 123, 60}).ToIso8601(), "2026-12-22T20:14:42.123+01:00");
    EXPECT_EQ((DateTime{2026, 1, 2, 3, 4, 5, 6, -330}).ToIso8601(), "2026-01-02T03:04:05.006-05:30");
    EXPECT_EQ((DateTime{999, 1, 1, 0, 0, 0, 0, 0}).ToIso8601(), "0999-01-01T00:00:00.000+00:00");
    EXPECT_EQ(DateTime{}.ToIso8601(), "0001-01-01T00:00:00.000+00:00") << "the zero date-time";
}

TEST(DateTime, ParsesWhatItFormatsAndTheCommonVariants) {
    const DateTime t{2026, 12, 22, 20, 14, 42, 123, 60};
    EXPECT_EQ(DateTime::ParseIso8601(t.ToIso8601()), t);
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-22T20:14:42Z"), (DateTime{2026, 12, 22, 20, 14, 42, 0, 0}));
    // A short fraction is scaled, not read as a count: ".5" is 500 ms. The minus sign covers the
    // whole offset, so -01:30 is -90 minutes.
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-22T20:14:42.5-01:30"), (DateTime{2026, 12, 22, 20, 14, 42, 500, -90}));
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-22T20:14:42.1239999+00:00"), (DateTime{2026, 12, 22, 20, 14, 42, 123, 0}))
        << "fraction cut to milliseconds";
}

TEST(DateTime, RefusesMalformedTextSayingWhatIsWrong) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"", "digits of the year"},
        {"2026-12-22 20:14:42Z", "expected 'T'"},
        {"2026-12-22T20:14:42", "UTC offset"},
        {"2026-12-22T20:14:42.Z", "digits after '.'"},
        {"2026-12-22T20:14:42+0100", "expected ':'"},
        {"2026-12-22T20:14:42Zjunk", "after the UTC offset"},
        {"2026-13-01T00:00:00Z", "out of range"},
        {"2025-02-29T00:00:00Z", "out of range"},
        {"2026-12-22T24:00:00Z", "out of range"},
        {"2026-12-22T20:14:42+19:00", "out of range"},
        {"2026-12-22T20:14:42+01:60", "offset minutes"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The error argument is optional; when given, it must hold both the reason and the text
        // that was refused.
        EXPECT_FALSE(DateTime::ParseIso8601(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.text), std::string::npos) << "quotes the text: " << error;
    }
    EXPECT_TRUE(DateTime::ParseIso8601("2024-02-29T00:00:00Z")) << "a leap day";
}

TEST(DateTime, TicksCountHundredNanosecondsFromYearOneInUtc) {
    // One second is 10,000,000 ticks, so the last seven digits, 1230000, are the 123 ms. The hour
    // counted is 19, as the offset is taken off first.
    EXPECT_EQ((DateTime{2026, 12, 22, 20, 14, 42, 123, 60}).UtcTicks(), 639335636821230000);
    // Local ticks add the offset back: 60 minutes are 3600 s, or 36,000,000,000 ticks.
    EXPECT_EQ((DateTime{2026, 12, 22, 20, 14, 42, 123, 60}).LocalTicks(), 639335636821230000 + 36'000'000'000);
    EXPECT_EQ((DateTime{1970, 1, 1}).UtcTicks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime{}.UtcTicks(), 0);
    EXPECT_EQ(DateTime::FromUtcTicks(638448479999990000, 0), (DateTime{2024, 2, 29, 23, 59, 59, 999, 0}));
    // The same instant shown in another zone.
    EXPECT_EQ(DateTime::FromUtcTicks(639335636821230000, -480), (DateTime{2026, 12, 22, 11, 14, 42, 123, -480}));
}

TEST(DateTime, ArithmeticCrossesDayMonthAndYearEnds) {
    const DateTime eve{2024, 12, 31, 23, 59, 59, 500, 60};
    EXPECT_EQ(eve.AddSeconds(0.5), (DateTime{2025, 1, 1, 0, 0, 0, 0, 60}));
    // One second before 1 March is 29 February in 2024, while the next check steps back a full day
    // in 2023 and lands on the 28th.
    EXPECT_EQ((DateTime{2024, 3, 1, 0, 0, 0, 0, 0}).AddSeconds(-1), (DateTime{2024, 2, 29, 23, 59, 59, 0, 0}));
    EXPECT_EQ((DateTime{2023, 3, 1, 0, 0, 0, 0, 0}).AddSeconds(-86400), (DateTime{2023, 2, 28, 0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(eve.AddSeconds(60).SecondsSince(eve), 60.0);
    // Seconds between instants, whatever offsets they are shown at.
    const DateTime utc{2024, 12, 31, 22, 59, 59, 500, 0};
    // 23:59:59.5 at +01:00 and 22:59:59.5 at +00:00 are one instant, so the difference is zero.
    EXPECT_DOUBLE_EQ(eve.SecondsSince(utc), 0.0);
    EXPECT_EQ(eve.AtOffset(0), utc);
}

TEST(FakeClock, ShowsTheTimeItWasSetToAndAdvancesOnlyWhenTold) {
    FakeClock clock(DateTime{2026, 12, 22, 10, 0, 0, 0, 60});
    EXPECT_EQ(clock.Now(), clock.Now());
    clock.Advance(90.25);
    // 90.25 s carries into the minutes: 1 min, 30 s and 250 ms. The offset stays as it was set.
    EXPECT_EQ(clock.Now(), (DateTime{2026, 12, 22, 10, 1, 30, 250, 60}));
    EXPECT_EQ(clock.UtcNow(), (DateTime{2026, 12, 22, 9, 1, 30, 250, 0}));
    EXPECT_EQ(clock.LocalFromUtcTicks(clock.UtcNow().UtcTicks()), clock.Now());
}

TEST(SystemClock, NowAndUtcNowAreTheSameInstantAndAgreeWithTheZone) {
    SystemClock clock;
    const DateTime local = clock.Now();
    const DateTime utc = clock.UtcNow();
    EXPECT_TRUE(local.Valid());
    EXPECT_EQ(utc.utcOffsetMinutes, 0);
    // The two readings are taken one after the other, so a little drift is allowed. Offsets are
    // whole minutes, so a wrong one would be off by at least 60 s and still fail.
    EXPECT_LT(std::abs(utc.SecondsSince(local)), 5.0);
    EXPECT_EQ(clock.UtcOffsetMinutesAt(local.UtcTicks()), local.utcOffsetMinutes);
}

TEST(SystemClock, ReadsStoredInstantsWithTheOffsetInForceAtThatInstant) {
    // A POSIX zone rule needs no zone database: Central Europe, summer time
    // from the last Sunday of March to the last Sunday of October.
    const char* saved = std::getenv("TZ");
    // Copied before the variable is changed, because setenv may invalidate the pointer that getenv
    // returned.
    const std::string savedTz = saved ? saved : "";
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    SystemClock clock;
    const DateTime winter{2026, 1, 15, 12, 0, 0, 0, 0}, summer{2026, 7, 15, 12, 0, 0, 0, 0};
    // These checks are EXPECTs, so a failure does not leave the test before the old zone is
    // restored.
    EXPECT_EQ(clock.UtcOffsetMinutesAt(winter.UtcTicks()), 60);
    EXPECT_EQ(clock.UtcOffsetMinutesAt(summer.UtcTicks()), 120);
    // Noon UTC plus 120 minutes is 14:00, with the offset of the stored instant and not of today.
    EXPECT_EQ(clock.LocalFromUtcTicks(summer.UtcTicks()), (DateTime{2026, 7, 15, 14, 0, 0, 0, 120}));
    // The offset of the present moment depends on the season in which the test runs, so either is
    // accepted.
    const int nowOffset = clock.Now().utcOffsetMinutes;
    EXPECT_TRUE(nowOffset == 60 || nowOffset == 120) << nowOffset;
    // Here saved only tells whether the variable existed; the value comes from the copy. If it did
    // not exist it is removed again, so later tests find the environment unchanged.
    if (saved) ::setenv("TZ", savedTz.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}
