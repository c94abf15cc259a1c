// ADSR envelope evaluated by time.
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
// Level while the gate is held.
double Held(const Envelope& e, double t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (e.decay <= 0 || t >= e.decay) return e.sustain;
    // Exponential approach that lands exactly on the sustain level at `decay`.
    const double k = 5.0;
    const double u = t / e.decay;
    const double shape = (1.0 - std::exp(-k * u)) / (1.0 - std::exp(-k));
    return 1.0 - (1.0 - e.sustain) * shape;
}
}  // namespace

float Envelope::At(double t, double gate) const {
    if (t < 0) return 0.f;
    if (t < gate) return static_cast<float>(Held(*this, t));
    const double level = Held(*this, gate);
    if (release <= 0) return 0.f;
    const double r = (t - gate) / release;
    if (r >= 1.0) return 0.f;
    return static_cast<float>(level * (1.0 - r) * (1.0 - r));
}

}  // namespace synth
