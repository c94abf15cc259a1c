// A clock that shows a start instant plus the time a session has stepped, so
// a recorded run and its replay read the same "now" at the same frame (ad
// show limits and their stored history depend on it). In the window a step
// is the frame's measured time, so it keeps to the wall clock.
#pragma once

#include "Clock.h"

namespace engine {

class SteppedClock : public Clock {
public:
    explicit SteppedClock(DateTime start) : start_(start) {}

    void Advance(double seconds) { elapsed_ += seconds; }
    DateTime start() const { return start_; }

    DateTime Now() const override { return start_.AddSeconds(elapsed_); }
    DateTime UtcNow() const override { return Now().AtOffset(0); }
    // The zone the run started in, at every instant: a replay plays in the recorded zone.
    int UtcOffsetMinutesAt(std::int64_t) const override { return start_.utcOffsetMinutes; }

private:
    DateTime start_;
    double elapsed_ = 0;  // summed, not added to the instant each step: that would drop sub-millisecond ticks
};

}  // namespace engine
