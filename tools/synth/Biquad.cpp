// Second-order filter coefficients and processing.
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

// sampleRate is set in the initialiser list because Set already divides by it.
Biquad::Biquad(FilterShape shape, double hz, double q, int rate, double gainDb) : sampleRate(rate) {
    Set(shape, hz, q, gainDb);
}

void Biquad::Set(FilterShape shape, double hz, double q, double gainDb) {
    // At 44100 Hz the upper limit is 19845 Hz, which keeps w0 below pi. The floor on q keeps
    // alpha's division away from zero.
    hz = std::clamp(hz, 10.0, 0.45 * sampleRate);
    q = std::max(q, 0.05);
    const double w0 = 2.0 * std::numbers::pi * hz / sampleRate;
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (shape) {
        case FilterShape::Lowpass:
            b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case FilterShape::Highpass:
            b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case FilterShape::Bandpass:  // unity gain at the centre
            b0 = alpha; b1 = 0; b2 = -alpha;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case FilterShape::Peak: {
            // Divides by 40 rather than 20 because the gain at the centre comes out as A squared:
            // 12 dB gives A of about 2 and a gain of about 4.
            const double A = std::pow(10.0, gainDb / 40.0);
            b0 = 1 + alpha * A; b1 = -2 * cw; b2 = 1 - alpha * A;
            a0 = 1 + alpha / A; a1 = -2 * cw; a2 = 1 - alpha / A;
            break;
        }
    }
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0;
    a1_ = a1 / a0; a2_ = a2 / a0;
}

float Biquad::Process(float x) {
    // The order matters: z1_ takes the old z2_, so z2_ is updated last.
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

}  // namespace synth
