// One-pole low-pass / high-pass.
#include "OnePole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

void OnePole::SetCutoff(double hz) {
    // Keeps a_ strictly between 0 and 1, so the filter cannot overshoot its input.
    hz = std::clamp(hz, 1.0, 0.49 * sampleRate);
    a_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * hz / sampleRate));
}

float OnePole::Lowpass(float x) {
    // Highpass advances this same state, so call only one of the two per sample.
    z_ += a_ * (x - z_);
    return z_;
}

}  // namespace synth
