// Reads the system clock to the millisecond and the zone's offset through
// localtime_r (tm_gmtoff).
#include "SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

std::int64_t UnixMsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int OffsetAtUnixSeconds(std::time_t secs) {
    std::tm tm{};
    // If the local time cannot be worked out, the offset falls back to 0, so the result reads as
    // UTC.
    if (!::localtime_r(&secs, &tm)) return 0;
    // tm_gmtoff is in seconds east of UTC: 19800 becomes 330 minutes, and zones west of UTC come
    // out negative.
    return static_cast<int>(tm.tm_gmtoff / 60);
}

std::time_t UnixSecondsOfTicks(std::int64_t utcTicks) {
    const std::int64_t rel = utcTicks - DateTime::kUnixEpochTicks;
    std::int64_t s = rel / DateTime::kTicksPerSecond;
    // Division truncates toward zero, so times before 1970 need a step down to reach the second
    // that contains them: rel = -1 gives 0, then -1.
    if (rel % DateTime::kTicksPerSecond < 0) --s;
    return static_cast<std::time_t>(s);
}

}  // namespace

DateTime SystemClock::Now() const {
    const std::int64_t ms = UnixMsNow();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    return DateTime::FromUnixMilliseconds(ms, OffsetAtUnixSeconds(secs));
}

DateTime SystemClock::UtcNow() const { return DateTime::FromUnixMilliseconds(UnixMsNow(), 0); }

int SystemClock::UtcOffsetMinutesAt(std::int64_t utcTicks) const {
    return OffsetAtUnixSeconds(UnixSecondsOfTicks(utcTicks));
}

}  // namespace engine
