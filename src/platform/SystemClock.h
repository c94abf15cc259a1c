// The device's clock and time zone (the C library's local time).
#pragma once

#include "Clock.h"

namespace engine {

class SystemClock : public Clock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
    int UtcOffsetMinutesAt(std::int64_t utcTicks) const override;
};

}  // namespace engine
