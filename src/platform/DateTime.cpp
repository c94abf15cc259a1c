// Calendar arithmetic (proleptic Gregorian, days counted from 1970-01-01 with
// the era/day-of-era method) and the ISO-8601 text form of DateTime.
#include "DateTime.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Converts between calendar fields, day counts and 100 ns ticks, and between those fields and
// ISO-8601 text. DaysFromCivil and CivilFromDays are inverses based on 1970, and the constant
// below shifts them to year 1, where ticks begin. Conversions between instants and fields go
// through UtcTicks and FromUtcTicks, which remove and add the offset. ParseIso8601 drives a Reader
// through the text, then leaves the range checks to Valid.
constexpr std::int64_t kDaysFromYear1To1970 = 719'162;
constexpr int kMaxOffsetMinutes = 18 * 60;

std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls last.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: year -1 gives -400 /
    // 400 = era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // (153 * mp + 2) / 5 is the number of days before month mp, with March as 0: April gives 155 /
    // 5 = 31, May 308 / 5 = 61.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. Day 1460 is the leap day closing the fourth
    // year: (1460 - 1) / 365 = 3, where a plain division would give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Rounds toward negative infinity, so FloorDiv(-1, 10) is -1 and the remainder left to the caller
// is never negative for a positive divisor.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Cursor over the text being parsed; remembers the first problem.
struct Reader {
    std::string_view text;
    std::size_t pos = 0;
    std::string problem;

    // Keeps the earliest problem and returns false, so a caller can fail and return in one
    // statement. The position reported is 1-based.
    bool Fail(const std::string& what) {
        if (problem.empty()) problem = what + " at character " + std::to_string(pos + 1);
        return false;
    }
    // Consumes exactly `count` digits. On failure `pos` stays at the offending character, which
    // Fail then reports.
    bool Digits(int count, int& out, const char* field) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
                return Fail(std::string("expected ") + std::to_string(count) + " digits of the " + field);
            out = out * 10 + (text[pos++] - '0');
        }
        return true;
    }
    bool Char(char c, const char* after) {
        if (pos >= text.size() || text[pos] != c) return Fail(std::string("expected '") + c + "' after the " + after);
        ++pos;
        return true;
    }
};

}  // namespace

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index below.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool DateTime::Valid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
           millisecond >= 0 && millisecond <= 999 && utcOffsetMinutes >= -kMaxOffsetMinutes &&
           utcOffsetMinutes <= kMaxOffsetMinutes;
}

std::int64_t DateTime::LocalTicks() const {
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysFromYear1To1970;
    const std::int64_t seconds = (std::int64_t{hour} * 60 + minute) * 60 + second;
    return days * kTicksPerDay + seconds * kTicksPerSecond + std::int64_t{millisecond} * kTicksPerMillisecond;
}

std::int64_t DateTime::UtcTicks() const {
    return LocalTicks() - std::int64_t{utcOffsetMinutes} * 60 * kTicksPerSecond;
}

DateTime DateTime::FromUtcTicks(std::int64_t utcTicks, int offsetMinutes) {
    const std::int64_t local = utcTicks + std::int64_t{offsetMinutes} * 60 * kTicksPerSecond;
    const std::int64_t days = FloorDiv(local, kTicksPerDay);
    // The floored day keeps this within one day even before year 1: local tick -1 is day -1 and ms
    // 86'399'999, which reads 23:59:59.999.
    const std::int64_t ms = (local - days * kTicksPerDay) / kTicksPerMillisecond;
    DateTime t;
    CivilFromDays(days - kDaysFromYear1To1970, t.year, t.month, t.day);
    t.hour = static_cast<int>(ms / 3'600'000);
    t.minute = static_cast<int>(ms / 60'000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    t.utcOffsetMinutes = offsetMinutes;
    return t;
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms, int offsetMinutes) {
    return FromUtcTicks(kUnixEpochTicks + ms * kTicksPerMillisecond, offsetMinutes);
}

std::int64_t DateTime::UnixMilliseconds() const {
    return FloorDiv(UtcTicks() - kUnixEpochTicks, kTicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Halves round away from zero, in both directions.
    const auto ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    return FromUtcTicks(UtcTicks() + ms * kTicksPerMillisecond, utcOffsetMinutes);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracts as integers first: present-day tick counts exceed the 53 bits a double holds
    // exactly.
    return static_cast<double>(UtcTicks() - earlier.UtcTicks()) / static_cast<double>(kTicksPerSecond);
}

std::string DateTime::ToIso8601() const {
    // The sign is printed separately, so -30 becomes "-00:30"; dividing the negative value would
    // lose it in the zero hours.
    const int off = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", year, month, day, hour, minute,
                  second, millisecond, utcOffsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text, std::string* error) {
    Reader r{text};
    DateTime t;
    // The chain stops at the first mismatch, leaving the later fields at their defaults.
    const bool shape = r.Digits(4, t.year, "year") && r.Char('-', "year") && r.Digits(2, t.month, "month") &&
                       r.Char('-', "month") && r.Digits(2, t.day, "day") && r.Char('T', "date") &&
                       r.Digits(2, t.hour, "hour") && r.Char(':', "hour") && r.Digits(2, t.minute, "minute") &&
                       r.Char(':', "minute") && r.Digits(2, t.second, "second");
    if (shape && r.pos < text.size() && text[r.pos] == '.') {
        ++r.pos;
        int digits = 0, ms = 0;
        while (r.pos < text.size() && text[r.pos] >= '0' && text[r.pos] <= '9') {
            // Digits past the third are consumed but not counted, so ".1239" gives 123 without
            // rounding.
            if (digits < 3) ms = ms * 10 + (text[r.pos] - '0');
            ++digits;
            ++r.pos;
        }
        if (digits == 0) r.Fail("expected digits after '.'");
        // Scales short fractions up: ".5" goes 5, 50, 500.
        for (int d = digits; d < 3; ++d) ms *= 10;
        t.millisecond = ms;
    }
    if (shape && r.problem.empty()) {
        if (r.pos < text.size() && text[r.pos] == 'Z') {
            ++r.pos;
        } else if (r.pos < text.size() && (text[r.pos] == '+' || text[r.pos] == '-')) {
            const int sign = text[r.pos++] == '-' ? -1 : 1;
            int oh = 0, om = 0;
            if (r.Digits(2, oh, "offset hours") && r.Char(':', "offset hours") && r.Digits(2, om, "offset minutes")) {
                // Checked here because Valid sees only the total: "+01:75" would pass as 135
                // minutes.
                if (om > 59) r.Fail("offset minutes above 59");
                // The sign covers hours and minutes alike: "-01:30" is -90.
                t.utcOffsetMinutes = sign * (oh * 60 + om);
            }
        } else {
            r.Fail("expected the UTC offset ('Z', '+HH:MM' or '-HH:MM')");
        }
    }
    if (r.problem.empty() && r.pos != text.size()) r.Fail("unexpected text after the UTC offset");
    if (r.problem.empty() && !t.Valid()) {
        // Set directly rather than through Fail, since a range error belongs to no single
        // character.
        r.problem = std::string("a field is out of range (month 1-12, day inside the month, hour 0-23, minute and second 0-59, "
               "offset within 18 hours)");
    }
    if (!r.problem.empty()) {
        if (error) *error = "bad date-time \"" + std::string(text) + "\": " + r.problem;
        return std::nullopt;
    }
    return t;
}

}  // namespace engine
