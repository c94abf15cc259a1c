// A clock for tests: it shows `now` until set or advanced; the zone's offset
// is `now.utcOffsetMinutes` at every instant.
#pragma once

#include "Clock.h"

namespace engine {

class FakeClock : public Clock {
public:
    DateTime now{2026, 1, 1, 12, 0, 0, 0, 0};  ///< local time shown by Now()

    FakeClock() = default;
    explicit FakeClock(DateTime start) : now(start) {}

    void Set(DateTime t) { now = t; }
    void Advance(double seconds) { now = now.AddSeconds(seconds); }

    DateTime Now() const override { return now; }
    DateTime UtcNow() const override { return now.AtOffset(0); }
    int UtcOffsetMinutesAt(std::int64_t) const override { return now.utcOffsetMinutes; }
};

}  // namespace engine
