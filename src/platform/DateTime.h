// A wall-clock date and time with the UTC offset it was read at, to the
// millisecond: ISO-8601 text ("2026-12-22T20:14:42.123+01:00") both ways, and
// instants as ticks (100 ns units since 0001-01-01T00:00:00 UTC) for storage
// and arithmetic. The default value is the zero date-time 0001-01-01 00:00:00.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1;               ///< 1-9999
    int month = 1;              ///< 1-12
    int day = 1;                ///< 1-31
    int hour = 0;               ///< 0-23
    int minute = 0;             ///< 0-59
    int second = 0;             ///< 0-59
    int millisecond = 0;        ///< 0-999
    int utcOffsetMinutes = 0;   ///< local time minus UTC, -1080 to +1080

    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  ///< 1970-01-01 in ticks

    bool operator==(const DateTime&) const = default;  // field by field; compare instants with UtcTicks()

    // Every field inside its range (day inside its month, leap years counted).
    bool Valid() const;

    // Ticks of the wall-clock fields, offset ignored.
    std::int64_t LocalTicks() const;
    // Ticks of the instant: the wall clock minus the UTC offset.
    std::int64_t UtcTicks() const;
    // The instant `utcTicks` as wall-clock fields at `utcOffsetMinutes` (sub-millisecond ticks dropped).
    static DateTime FromUtcTicks(std::int64_t utcTicks, int utcOffsetMinutes);
    static DateTime FromUnixMilliseconds(std::int64_t ms, int utcOffsetMinutes);
    std::int64_t UnixMilliseconds() const;

    // The same instant shown at another offset.
    DateTime AtOffset(int utcOffsetMinutes) const { return FromUtcTicks(UtcTicks(), utcOffsetMinutes); }
    // `seconds` later (earlier when negative), rounded to the millisecond, same offset.
    DateTime AddSeconds(double seconds) const;
    // Seconds from the instant `earlier` to this one (negative when it is later).
    double SecondsSince(const DateTime& earlier) const;

    // "2026-12-22T20:14:42.123+01:00"; UTC is written "+00:00".
    std::string ToIso8601() const;
    // Reads "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM)"; the fraction is
    // cut to milliseconds. On failure returns nullopt and, when given, sets
    // `error` to what is wrong and at which character.
    static std::optional<DateTime> ParseIso8601(std::string_view text, std::string* error = nullptr);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
};

}  // namespace engine
