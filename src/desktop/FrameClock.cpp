// Frame steps and pacing, shared by the desktop loop and the browser's.
#include "FrameClock.h"

#include <algorithm>

#include "game/run/RunOptions.h"

namespace desktop {

FrameClock::FrameClock(std::optional<double> fixedStep, bool paced, double period)
    : fixed_(fixedStep), paced_(paced), period_(period) {}

double FrameClock::Begin(double now) {
    const double real = last_ ? now - *last_ : 0.0;
    if (!last_) due_ = now;
    last_ = now;
    if (fixed_) return *fixed_;
    return std::clamp(real, 0.0, game::RunOptions::kMaxFrameTime);
}

double FrameClock::WaitAfter(double now) {
    if (!paced_) return 0;
    due_ += period_;
    if (now >= due_) {
        due_ = now;
        return 0;
    }
    return due_ - now;
}

}  // namespace desktop
