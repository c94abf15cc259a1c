// One-pole smoothing filter: a gentle 6 dB/octave low-pass, and the matching
// high-pass (input minus low-pass). Cheap enough to retune every sample.
#pragma once

namespace synth {

class OnePole {
public:
    int sampleRate = 44100;

    explicit OnePole(int rate = 44100) : sampleRate(rate) {}
    void SetCutoff(double hz);
    float Lowpass(float x);
    float Highpass(float x) { return x - Lowpass(x); }
    float state() const { return z_; }

private:
    float a_ = 1.f;  ///< smoothing coefficient, 0..1
    float z_ = 0.f;  ///< last low-pass output
};

}  // namespace synth
