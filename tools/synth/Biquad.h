// Second-order filter (the usual audio-cookbook low-pass, high-pass,
// band-pass and peaking shapes), transposed direct form II.
#pragma once

namespace synth {

enum class FilterShape { Lowpass, Highpass, Bandpass, Peak };

class Biquad {
public:
    int sampleRate = 44100;

    Biquad() = default;
    Biquad(FilterShape shape, double hz, double q, int rate = 44100, double gainDb = 0);

    // Retunes without clearing the state, so sweeps stay smooth. The cutoff is
    // kept between 10 Hz and just under half the sample rate.
    void Set(FilterShape shape, double hz, double q, double gainDb = 0);
    float Process(float x);
    void Reset() { z1_ = z2_ = 0; }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;  ///< normalised by a0
    double z1_ = 0, z2_ = 0;
};

}  // namespace synth
