// The wall clock: local date and time with its UTC offset. Game code takes
// "now" from here (ad show limits, history stamps), never from the system,
// so tests can set and advance it (FakeClock).
#pragma once

#include "DateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time, with the offset in force now.
    virtual DateTime Now() const = 0;
    // The same instant at offset 0.
    virtual DateTime UtcNow() const = 0;
    // The local UTC offset, in minutes, in force at the instant `utcTicks`
    // (summer time differs from winter time).
    virtual int UtcOffsetMinutesAt(std::int64_t utcTicks) const = 0;

    // The instant `utcTicks` as local time in the device's time zone, so a
    // stored instant reads right after the zone changed between runs.
    DateTime LocalFromUtcTicks(std::int64_t utcTicks) const {
        return DateTime::FromUtcTicks(utcTicks, UtcOffsetMinutesAt(utcTicks));
    }
};

}  // namespace engine
