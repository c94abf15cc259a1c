// Formant-filtered saw voice.
#include "FormantVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Noise.h"
#include "OnePole.h"
#include "Oscillator.h"

namespace synth {

Mono FormantVoice::Render(std::uint64_t seed, int sampleRate) const {
    const std::size_t frames = static_cast<std::size_t>(std::max(0.01, seconds) * sampleRate);
    Mono out(frames, 0.f);
    Noise noise(seed);
    Oscillator glottis(Wave::Saw, sampleRate, 0.5);
    OnePole wander(sampleRate);
    wander.SetCutoff(18);
    Biquad formant[3];
    for (auto& f : formant) f.sampleRate = sampleRate;
    const double gains[3] = {1.0, 0.55 * brightness, 0.3 * brightness};
    const double bandwidth[3] = {90, 110, 150};
    double subPhase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double u = t / seconds;  // 0..1 through the sound
        if (i % 32 == 0) {
            const double m = u * u * (3 - 2 * u);  // ease between the vowels
            const double fs[3] = {from.f1 + (to.f1 - from.f1) * m, from.f2 + (to.f2 - from.f2) * m,
                                  from.f3 + (to.f3 - from.f3) * m};
            for (int k = 0; k < 3; ++k) {
                const double hz = fs[k] * formantScale;
                formant[k].Set(FilterShape::Bandpass, hz, hz / bandwidth[k]);
            }
        }
        // Pitch contour: start -> peak -> end, with a slow random wander.
        double pitch = u < peakAt ? pitchStart + (pitchPeak - pitchStart) * (u / peakAt)
                                  : pitchPeak + (pitchEnd - pitchPeak) * ((u - peakAt) / (1.0 - peakAt));
        pitch *= 1.0 + jitter * 8.0 * wander.Lowpass(noise.Next());
        // Voice envelope: rise after the breath lead, then fall off to the end.
        const double tv = t - breathLead;
        const double rise = tv <= 0 ? 0.0 : std::min(1.0, tv / attack);
        const double fall = std::pow(std::max(0.0, 1.0 - u), releaseShape);
        const double voiceEnv = rise * fall;
        double src = glottis.Next(pitch) * voiceEnv;
        if (growl > 0) {
            // A subharmonic amplitude wobble reads as a rough, strained throat.
            subPhase += 0.5 * pitch / sampleRate;
            src *= 1.0 - growl * 0.5 * (1.0 + std::sin(2.0 * std::numbers::pi * subPhase));
        }
        // Breath: strongest in the lead-in "h", a little through the vowel.
        const double breathEnv = (t < breathLead ? t / std::max(breathLead, 1e-3) : 1.0) *
                                 (t < breathLead ? 1.0 : 0.35 + 0.65 * std::exp(-(t - breathLead) / 0.05)) * fall;
        const double x = src + noise.Next() * breath * breathEnv;
        double y = 0;
        for (int k = 0; k < 3; ++k) y += formant[k].Process(static_cast<float>(x)) * gains[k];
        out[i] = static_cast<float>(y);
    }
    return out;
}

}  // namespace synth
