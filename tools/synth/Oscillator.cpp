// Band-limited oscillator with polyBLEP edges.
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace synth {

namespace {
// Smooths the step of a discontinuity at phase 0 over one sample either side.
double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    // Just after the edge the correction runs from -1 up to 0; just before it, below, from 0 up to
    // 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}
}  // namespace

float Oscillator::Next(double freq) {
    const double dt = std::fabs(freq) / sampleRate;
    const double t = phase;
    double out = 0;
    switch (wave) {
        case Wave::Sine: out = std::sin(2.0 * std::numbers::pi * t); break;
        case Wave::Triangle: out = 1.0 - 4.0 * std::fabs(t - 0.5); break;
        // The saw drops from 1 to -1 at the wrap, so the correction is subtracted: at t = 0 the
        // output is -1 + 1 = 0, the middle of the step.
        case Wave::Saw: out = 2.0 * t - 1.0 - PolyBlep(t, dt); break;
        case Wave::Pulse: {
            const double pw = pulseWidth;
            // The pulse rises at phase 0 and falls at pw. The shifted phase puts the falling edge
            // at 0 for PolyBlep: with pw 0.5, t = 0.5 gives 0.
            out = (t < pw ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(std::fmod(t + 1.0 - pw, 1.0), dt);
            break;
        }
    }
    phase += dt;
    // Taking off the floor rather than 1 also handles a step longer than a whole cycle.
    if (phase >= 1.0) phase -= std::floor(phase);
    return static_cast<float>(out);
}

}  // namespace synth
