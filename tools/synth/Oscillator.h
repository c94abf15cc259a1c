// A band-limited oscillator (sine, triangle, saw, square/pulse). Saw and
// pulse use polyBLEP corrections so high notes do not alias into hiss.
#pragma once

namespace synth {

enum class Wave { Sine, Triangle, Saw, Pulse };

class Oscillator {
public:
    Wave wave = Wave::Sine;
    double phase = 0;         ///< 0..1, where the next sample starts
    float pulseWidth = 0.5f;  ///< Pulse only: fraction of the cycle spent high
    int sampleRate = 44100;

    Oscillator() = default;
    Oscillator(Wave w, int rate, double startPhase = 0) : wave(w), phase(startPhase), sampleRate(rate) {}

    // One sample at `freq` Hz, then advances the phase.
    float Next(double freq);
};

}  // namespace synth
