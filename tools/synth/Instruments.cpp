// Drum and instrument voices for the music.
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Envelope.h"
#include "Noise.h"
#include "OnePole.h"
#include "Oscillator.h"

namespace synth::Instruments {

namespace {
// Phases built up by hand below count whole cycles, so they are multiplied by this just before the
// sine.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Negative lengths are clamped to zero first, because converting a negative double to an unsigned
// size is undefined. The result is then an empty buffer, and the render loops simply do not run.
Mono Frames(double seconds, int rate) { return Mono(static_cast<std::size_t>(std::max(0.0, seconds) * rate), 0.f); }

// Turns an interval in semitones into a frequency ratio: 12 gives 2, 7 gives about 1.498, and
// negative values give ratios below 1.
double Semitones(double s) { return std::pow(2.0, s / 12.0); }

// tanh within 2%, flat beyond +-3: plenty for a distortion curve, and far cheaper.
float Saturate(float x) {
    // The curve meets the limit exactly at 3, where 3 * 36 / 108 = 1, so the clamp adds no step.
    // Without it the fraction would climb past 1: at 6 it is already about 1.08.
    if (x >= 3.f) return 1.f;
    if (x <= -3.f) return -1.f;
    return x * (27.f + x * x) / (27.f + 9.f * x * x);
}

// exp(-t / tau) sample by sample, by one multiplication a step.
struct Decay {
    double k = 1, level = 1;
    // After tau * rate calls the level has fallen to 1/e, about 0.37. With a tau of 0.05 at 48000
    // Hz that takes 2400 calls.
    Decay(double tau, int rate) : k(std::exp(-1.0 / (tau * rate))) {}
    // Returns the level from before the step, so the first call gives exactly 1. Time advances
    // only through these calls, so each instance must be called once per sample.
    double Next() {
        const double v = level;
        level *= k;
        return v;
    }
};
}  // namespace

// The pitch falls from 171 Hz towards 46 Hz, passing about 92 Hz after 0.032 s. Since it keeps
// changing, the phase is summed from each sample's frequency; multiplying the current frequency by
// the elapsed time would give the wrong pitch.
Mono Kick(const NoteOn& n) {
    Mono out = Frames(0.45, n.sampleRate);
    Noise noise(n.seed);
    Decay drop(0.032, n.sampleRate), body(0.22, n.sampleRate), click(0.0025, n.sampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double f = 46.0 + 125.0 * drop.Next();
        phase += f / n.sampleRate;
        const double x = std::sin(kTwoPi * phase) * body.Next() + noise.Next() * click.Next() * 0.25;
        // Velocity scales the result after the saturation, so a soft hit keeps the same distortion
        // as a hard one and is only quieter.
        out[i] = Saturate(static_cast<float>(1.6 * x)) * n.velocity;
    }
    return out;
}

// The two tones have fixed pitches, so their phase can come straight from the time. They die away
// faster than the noise, which leaves a hiss as the tail.
Mono Snare(const NoteOn& n) {
    Mono out = Frames(0.3, n.sampleRate);
    Noise noise(n.seed);
    Biquad band(FilterShape::Bandpass, 3200, 0.6, n.sampleRate);
    Biquad high(FilterShape::Highpass, 900, 0.7, n.sampleRate);
    Decay toneDecay(0.05, n.sampleRate), hissDecay(0.09, n.sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / n.sampleRate;
        const double tone = (std::sin(kTwoPi * 190.0 * t) * 0.6 + std::sin(kTwoPi * 330.0 * t) * 0.3) *
                            toneDecay.Next();
        // Drawn once and fed to both filters, so the two bands shape the same noise rather than
        // two unrelated streams.
        const float nz = noise.Next();
        const double hiss = (band.Process(nz) * 1.4 + high.Process(nz) * 0.5) * hissDecay.Next();
        out[i] = static_cast<float>((tone + hiss) * n.velocity);
    }
    return out;
}

namespace {
// Shared by both hats, which differ only in decay time and buffer length. The length must span
// several decays or the cut at the end is heard: the closed hat gets about 5.5 of them, the open
// one 3.75.
Mono Hat(const NoteOn& n, double decay, double seconds) {
    Mono out = Frames(seconds, n.sampleRate);
    Noise noise(n.seed);
    Biquad high(FilterShape::Highpass, 7200, 0.8, n.sampleRate);
    Biquad ring(FilterShape::Peak, 10500, 3.0, n.sampleRate, 6.0);
    Decay env(decay, n.sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = ring.Process(high.Process(noise.Next()));
        out[i] = static_cast<float>(x * env.Next() * n.velocity);
    }
    return out;
}
}  // namespace

Mono HatClosed(const NoteOn& n) { return Hat(n, 0.022, 0.12); }
Mono HatOpen(const NoteOn& n) { return Hat(n, 0.16, 0.6); }

Mono Crash(const NoteOn& n) {
    Mono out = Frames(1.8, n.sampleRate);
    Noise noise(n.seed);
    Biquad high(FilterShape::Highpass, 3800, 0.7, n.sampleRate);
    Biquad shimmer(FilterShape::Peak, 8000, 1.5, n.sampleRate, 5.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / n.sampleRate;
        // The second factor starts at zero and rises within a few milliseconds, which softens the
        // onset. The 1.8 s buffer covers four decay times, so about 2% of the level is left at its
        // end.
        const double env = std::exp(-t / 0.45) * (1.0 - std::exp(-t / 0.002));
        out[i] = static_cast<float>(shimmer.Process(high.Process(noise.Next())) * env * n.velocity);
    }
    return out;
}

Mono Bass(const NoteOn& n) {
    const Envelope env{0.004, 0.15, 0.65f, 0.06};
    // The buffer lasts the gate plus the release, the moment the envelope reaches zero: a gate of
    // 0.2 s gives 0.26 s. The other enveloped voices size theirs the same way.
    Mono out = Frames(env.Length(n.gate), n.sampleRate);
    Oscillator saw(Wave::Saw, n.sampleRate, 0.5);
    Oscillator sub(Wave::Sine, n.sampleRate);
    Biquad lp(FilterShape::Lowpass, 800, 1.1, n.sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / n.sampleRate;
        // Velocity also opens the filter, so harder notes are brighter as well as louder: at
        // velocity 1 the cutoff falls from 1660 Hz towards 160 Hz. The first pass sets it before
        // any sample is filtered, and updating every 16 samples saves recomputing it each time.
        if (i % 16 == 0) lp.Set(FilterShape::Lowpass, 160.0 + 1500.0 * n.velocity * std::exp(-t / 0.09), 1.1);
        const float x = lp.Process(saw.Next(n.freq) * 0.7f) + sub.Next(n.freq * 0.5) * 0.6f;
        out[i] = x * env.At(t, n.gate) * n.velocity;
    }
    return out;
}

// The pulse runs 0.3% sharp of the saw, so the two drift slowly in and out of phase. The filter
// sweep, from 6200 Hz down towards 700 Hz, does not depend on velocity, unlike the one in Bass.
Mono Pluck(const NoteOn& n) {
    const Envelope env{0.002, 0.25, 0.25f, 0.08};
    Mono out = Frames(env.Length(n.gate), n.sampleRate);
    Oscillator saw(Wave::Saw, n.sampleRate, 0.5);
    Oscillator sq(Wave::Pulse, n.sampleRate, 0.25);
    sq.pulseWidth = 0.3f;
    Biquad lp(FilterShape::Lowpass, 4000, 1.4, n.sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / n.sampleRate;
        if (i % 16 == 0) lp.Set(FilterShape::Lowpass, 700.0 + 5500.0 * std::exp(-t / 0.07), 1.4);
        const float x = lp.Process(saw.Next(n.freq) * 0.6f + sq.Next(n.freq * 1.003) * 0.4f);
        out[i] = x * env.At(t, n.gate) * n.velocity;
    }
    return out;
}

Mono Pad(const NoteOn& n) {
    const Envelope env{0.12, 0.5, 0.8f, 0.35};
    Mono out = Frames(env.Length(n.gate), n.sampleRate);
    Noise rnd(n.seed);
    // Start phases come from the seed, so notes with different seeds need not begin alike. Entries
    // in a braced list are evaluated in order, which keeps the draws repeatable for a given seed.
    Oscillator saws[3] = {Oscillator(Wave::Saw, n.sampleRate, rnd.Unit()), Oscillator(Wave::Saw, n.sampleRate, rnd.Unit()),
                          Oscillator(Wave::Saw, n.sampleRate, rnd.Unit())};
    // At 440 Hz the outer saws sit near 442.8 and 436.7 Hz, and their beating against the centre
    // one thickens the sound.
    const double detune[3] = {1.0, Semitones(0.11), Semitones(-0.13)};
    Biquad lp(FilterShape::Lowpass, 1500, 0.7, n.sampleRate);
    OnePole warm(n.sampleRate);
    warm.SetCutoff(2600);
    double wobble = 1.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / n.sampleRate;
        if (i % 64 == 0) wobble = 1.0 + 0.0015 * std::sin(kTwoPi * 0.7 * t);  // slow, so coarse steps are fine
        float x = 0;
        // The same wobble multiplies all three saws, so the chorus drifts as a whole and its
        // detuning ratios stay fixed.
        for (int k = 0; k < 3; ++k) x += saws[k].Next(n.freq * detune[k] * wobble);
        out[i] = warm.Lowpass(lp.Process(x / 3.f)) * env.At(t, n.gate) * n.velocity;
    }
    return out;
}

Mono Lead(const NoteOn& n) {
    const Envelope env{0.008, 0.18, 0.75f, 0.12};
    Mono out = Frames(env.Length(n.gate), n.sampleRate);
    Oscillator pulse(Wave::Pulse, n.sampleRate, 0.0);
    pulse.pulseWidth = 0.32f;
    Oscillator saw(Wave::Saw, n.sampleRate, 0.5);
    Biquad lp(FilterShape::Lowpass, 3600, 0.9, n.sampleRate);
    double f = n.freq;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / n.sampleRate;
        // Vibrato only on held notes, fading in after the attack.
        if (i % 8 == 0) {
            // Depth is zero until 0.18 s and reaches its full 0.18 semitone, about 1% of the
            // pitch, at 0.43 s. A note that ends sooner, release included, stays straight.
            const double depth = std::clamp((t - 0.18) / 0.25, 0.0, 1.0) * 0.18;
            f = depth > 0 ? n.freq * Semitones(depth * std::sin(kTwoPi * 5.6 * t)) : n.freq;
        }
        const float x = lp.Process(pulse.Next(f) * 0.55f + saw.Next(f * 1.004) * 0.45f);
        out[i] = x * env.At(t, n.gate) * n.velocity;
    }
    return out;
}

// The tone itself goes unfiltered; only the breath noise passes through the low-pass. Vibrato
// enters later than in Lead, from 0.25 s to 0.55 s, and is slower and a little deeper.
Mono SoftLead(const NoteOn& n) {
    const Envelope env{0.03, 0.2, 0.85f, 0.35};
    Mono out = Frames(env.Length(n.gate), n.sampleRate);
    Oscillator tri(Wave::Triangle, n.sampleRate, 0.25);
    Oscillator sine(Wave::Sine, n.sampleRate);
    Noise breath(n.seed);
    OnePole air(n.sampleRate);
    air.SetCutoff(1800);
    double f = n.freq;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / n.sampleRate;
        if (i % 8 == 0) {
            const double depth = std::clamp((t - 0.25) / 0.3, 0.0, 1.0) * 0.22;
            f = depth > 0 ? n.freq * Semitones(depth * std::sin(kTwoPi * 4.8 * t)) : n.freq;
        }
        const float x = tri.Next(f) * 0.7f + sine.Next(f * 2.0) * 0.15f + air.Lowpass(breath.Next()) * 0.08f;
        out[i] = x * env.At(t, n.gate) * n.velocity;
    }
    return out;
}

Mono PowerChord(const NoteOn& n) {
    const Envelope env{0.003, 0.09, 0.45f, 0.05};
    Mono out = Frames(env.Length(n.gate), n.sampleRate);
    Noise rnd(n.seed);
    // Root, fifth, octave and a slightly flat second root, which beats slowly against the first.
    const double ratios[4] = {1.0, Semitones(7.0), 2.0, Semitones(-0.08)};
    Oscillator saws[4];
    for (int k = 0; k < 4; ++k) saws[k] = Oscillator(Wave::Saw, n.sampleRate, rnd.Unit());
    Biquad tone(FilterShape::Lowpass, 2400, 0.9, n.sampleRate);
    Biquad body(FilterShape::Peak, 180, 1.0, n.sampleRate, 4.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / n.sampleRate;
        float x = 0;
        for (int k = 0; k < 4; ++k) x += saws[k].Next(n.freq * ratios[k]);
        // The saws are summed before the distortion so that they modulate one another; saturating
        // each alone would lose that grind. The low-pass that follows tames the harmonics this
        // adds.
        const float driven = Saturate(x * 1.6f);
        out[i] = body.Process(tone.Process(driven)) * env.At(t, n.gate) * n.velocity;
    }
    return out;
}

Mono Bell(const NoteOn& n) {
    constexpr int kPartials = 5;
    const double ratio[kPartials] = {1.0, 2.0, 2.76, 4.07, 5.4};
    const double amp[kPartials] = {1.0, 0.5, 0.35, 0.2, 0.12};
    const double decay[kPartials] = {0.9, 0.6, 0.4, 0.25, 0.15};
    // Sets both the decay times and the buffer length. A gate of 0.1 s is raised to 0.3 and gives
    // 0.68 s of sound; one of 5 s is held to 2 and gives 3.4 s.
    const double ring = std::clamp(n.gate, 0.3, 2.0);  // a longer gate rings longer
    Mono out = Frames(ring * 1.6 + 0.2, n.sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / n.sampleRate;
        double x = 0;
        for (int k = 0; k < kPartials; ++k) {
            const double f = n.freq * ratio[k];
            // Partials close to or above half the sample rate would fold back as false tones. At
            // 48000 Hz the limit is 21600, so a 5000 Hz note keeps its partial at 20350 Hz and
            // drops the one at 27000 Hz.
            if (f > 0.45 * n.sampleRate) continue;
            x += amp[k] * std::sin(kTwoPi * f * t) * std::exp(-t / (decay[k] * ring));
        }
        const double attack = 1.0 - std::exp(-t / 0.0015);
        // The partial levels add up to 2.17, so the factor 0.45 keeps the peak just under the
        // velocity even if they all line up.
        out[i] = static_cast<float>(x * attack * 0.45 * n.velocity);
    }
    return out;
}

}  // namespace synth::Instruments
