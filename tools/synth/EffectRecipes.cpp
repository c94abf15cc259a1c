// Sound-effect recipes. Pools share one recipe; each variant changes pitch,
// envelope and filtering so no two sound alike, and `heavy` lowers pitch and
// formants and lengthens the sound for the enemy.
#include "EffectRecipes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Echo.h"
#include "FormantVoice.h"
#include "Instruments.h"
#include "Mixer.h"
#include "Noise.h"
#include "OnePole.h"
#include "Oscillator.h"

namespace synth::EffectRecipes {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kRate = kSampleRate;
constexpr double kGruntLag = 0.035;  // seconds of breath before a grunt's voice

Mono Frames(double seconds) { return Mono(static_cast<std::size_t>(seconds * kRate), 0.f); }
double TimeOf(std::size_t i) { return static_cast<double>(i) / kRate; }

Clip MonoClip(Mono m) {
    Clip c;
    c.channels = 1;
    c.samples = std::move(m);
    return c;
}

// Fades the last `fraction` of a sound out smoothly, so a clip ends by
// decaying rather than being cut.
void Taper(Mono& m, double fraction) {
    const auto n = static_cast<std::size_t>(static_cast<double>(m.size()) * std::clamp(fraction, 0.0, 1.0));
    for (std::size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);  // 0 at the very end
        m[m.size() - 1 - i] *= static_cast<float>(u * u);
    }
}

// Exponential glide from a to b as u goes 0..1 (sweeps sound even to the ear).
double Glide(double a, double b, double u) { return a * std::pow(b / a, std::clamp(u, 0.0, 1.0)); }

// Picks the variant's row, wrapping if a pool grows past the table.
template <typename T, std::size_t N>
const T& Row(const T (&rows)[N], int variant) {
    return rows[static_cast<std::size_t>(variant) % N];
}
}  // namespace

Clip TitleImpact(const RecipeArgs& a) {
    Mono m = Frames(0.9);
    Noise noise(a.seed);
    Biquad dust(FilterShape::Lowpass, 1400, 0.7, kRate);
    Biquad crack(FilterShape::Bandpass, 3200, 0.8, kRate);
    double phase = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = TimeOf(i);
        phase += (32.0 + 60.0 * std::exp(-t / 0.05)) / kRate;
        const double boom = std::sin(kTwoPi * phase) * std::exp(-t / 0.32);
        const float n = noise.Next();
        const double burst = dust.Process(n) * std::exp(-t / 0.09) * 0.9;
        const double snap = crack.Process(n) * std::exp(-t / 0.012) * 1.2;
        m[i] = static_cast<float>(std::tanh(1.5 * (boom + burst + snap)));
    }
    Taper(m, 0.5);
    Clip c = MonoClip(std::move(m));
    Echo{0.075, 0.45f, 0.3f, 1800}.Process(c);  // a short room behind the hit
    return c;
}

Clip TitleRise(const RecipeArgs& a) {
    Mono m = Frames(0.6);
    Noise noise(a.seed);
    Biquad band(FilterShape::Bandpass, 300, 2.0, kRate);
    Biquad air(FilterShape::Highpass, 2000, 0.7, kRate);
    Oscillator tone(Wave::Sine, kRate);
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = TimeOf(i);
        const double u = t / 0.5;  // the sweep takes 0.5 s, then it lets go
        const double f = Glide(250, 6000, u);
        if (i % 32 == 0) band.Set(FilterShape::Bandpass, f, 2.0);
        const double env = t < 0.5 ? std::pow(u, 1.6) : std::exp(-(t - 0.5) / 0.025);
        const float n = noise.Next();
        const double x = band.Process(n) * 1.6 + air.Process(n) * 0.15 * u + tone.Next(Glide(220, 1760, u)) * 0.18;
        m[i] = static_cast<float>(x * env);
    }
    return MonoClip(std::move(m));
}

Clip TitleChime(const RecipeArgs& a) {
    Clip c = Clip::Silent("", 1, static_cast<std::int64_t>(1.0 * kRate));
    NoteOn on;
    on.seed = a.seed;
    on.gate = 0.45;
    const int notes[3] = {88, 95, 100};  // E6, B6, E7
    const double at[3] = {0.0, 0.06, 0.12};
    const float gain[3] = {1.f, 0.7f, 0.45f};
    for (int k = 0; k < 3; ++k) {
        on.midi = notes[k];
        on.freq = 440.0 * std::pow(2.0, (notes[k] - 69) / 12.0);
        Mixer::AddAt(c, std::llround(at[k] * kRate), Instruments::Bell(on), gain[k]);
    }
    // Let it ring out inside the second.
    for (std::int64_t f = 0; f < c.Frames(); ++f) {
        const double t = static_cast<double>(f) / kRate;
        if (t > 0.6) c.At(f, 0) *= static_cast<float>(std::pow(1.0 - (t - 0.6) / 0.4, 2.0));
    }
    return c;
}

Clip UiClick(const RecipeArgs& a) {
    Mono m = Frames(0.05);
    Noise noise(a.seed);
    Biquad hp(FilterShape::Highpass, 4000, 0.7, kRate);
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = TimeOf(i);
        const double tick = std::sin(kTwoPi * 2300 * t) * std::exp(-t / 0.004);
        const double body = std::sin(kTwoPi * 820 * t) * std::exp(-t / 0.009) * 0.45;
        const double edge = hp.Process(noise.Next()) * std::exp(-t / 0.0015) * 0.7;
        m[i] = static_cast<float>(tick + body + edge);
    }
    return MonoClip(std::move(m));
}

namespace {
// One synth blip: `freq` gliding by `glide` semitones over its first 25 ms.
void Blip(Mono& m, double start, double seconds, double freq, double glide, Wave wave, double cutoff, float gain) {
    Oscillator osc(wave, kRate);
    osc.pulseWidth = 0.25f;
    Oscillator octave(Wave::Sine, kRate);
    Biquad lp(FilterShape::Lowpass, cutoff, 1.6, kRate);
    const std::size_t from = static_cast<std::size_t>(start * kRate);
    const std::size_t n = static_cast<std::size_t>((seconds + 0.05) * kRate);
    for (std::size_t i = 0; i < n && from + i < m.size(); ++i) {
        const double t = TimeOf(i);
        const double f = freq * std::pow(2.0, glide * std::min(t / 0.025, 1.0) / 12.0);
        const double attack = std::min(t / 0.003, 1.0);
        const double hold = t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.012);
        const double env = attack * hold * (0.6 + 0.4 * std::exp(-t / 0.05));
        m[from + i] += static_cast<float>((lp.Process(osc.Next(f)) + octave.Next(f * 2) * 0.2) * env * gain);
    }
}
}  // namespace

Clip UiUpgrade(const RecipeArgs&) {
    Mono m = Frames(0.32);
    Blip(m, 0.0, 0.07, 1046.5, 1.0, Wave::Pulse, 5000, 0.8f);  // C6
    Blip(m, 0.09, 0.14, 1568.0, 1.0, Wave::Pulse, 6000, 1.f);  // G6
    return MonoClip(std::move(m));
}

Clip UiRefused(const RecipeArgs&) {
    Mono m = Frames(0.34);
    Blip(m, 0.0, 0.11, 233.1, -0.7, Wave::Pulse, 1400, 1.f);  // Bb3
    Blip(m, 0.14, 0.14, 174.6, -1.2, Wave::Saw, 1100, 1.f);   // F3
    return MonoClip(std::move(m));
}

Clip Punch(const RecipeArgs& a) {
    struct P {
        double f0, f1, thumpDecay, crackHz, crackDecay, slapHz, seconds;
    };
    static constexpr P kRows[] = {{150, 52, 0.09, 2600, 0.016, 900, 0.30},
                                  {132, 46, 0.12, 3400, 0.011, 700, 0.34},
                                  {176, 60, 0.07, 2000, 0.024, 1250, 0.26},
                                  {118, 42, 0.14, 3000, 0.014, 800, 0.38}};
    P p = Row(kRows, a.variant);
    if (a.heavy) {
        p.f0 *= 0.7, p.f1 *= 0.72, p.thumpDecay *= 1.35, p.crackHz *= 0.6, p.slapHz *= 0.65, p.seconds *= 1.25;
    }
    // Long enough for the thump to die away before the taper.
    p.seconds = std::max(p.seconds, p.thumpDecay * 3.3);
    Mono m = Frames(p.seconds);
    Noise noise(a.seed);
    Biquad crack(FilterShape::Bandpass, p.crackHz, 0.9, kRate);
    Biquad slap(FilterShape::Lowpass, p.slapHz, 0.8, kRate);
    double phase = 0, subPhase = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = TimeOf(i);
        const double f = p.f1 + (p.f0 - p.f1) * std::exp(-t / 0.035);
        phase += f / kRate;
        subPhase += 0.5 * f / kRate;
        const double attack = std::min(t / 0.001, 1.0);
        double thump = std::sin(kTwoPi * phase) * std::exp(-t / p.thumpDecay);
        if (a.heavy) thump += std::sin(kTwoPi * subPhase) * std::exp(-t / (p.thumpDecay * 1.4)) * 0.5;
        const float n = noise.Next();
        const double snap = crack.Process(n) * std::exp(-t / p.crackDecay) * 1.3;
        const double flesh = slap.Process(n) * std::exp(-t / 0.045) * 0.7;
        m[i] = static_cast<float>(std::tanh(1.8 * (thump + snap + flesh)) * attack);
    }
    Taper(m, 0.45);
    return MonoClip(std::move(m));
}

namespace {
// Enemy voices: a bigger throat, lower and rougher.
void MakeHeavy(FormantVoice& v, double pitch, float extraGrowl, double longer) {
    v.pitchStart *= pitch, v.pitchPeak *= pitch, v.pitchEnd *= pitch;
    v.formantScale = 0.84;
    v.growl = std::min(1.f, v.growl + extraGrowl);
    v.seconds *= longer;
    v.brightness = 0.7;
}
}  // namespace

// The hero's two voices are kept apart by ear: the shouts are high, bright
// and sharp (about 240-350 Hz), the grunts low, dark and breathy (about
// 90-160 Hz); the enemy's heavy forms move both down together.
Clip Attack(const RecipeArgs& a) {
    FormantVoice v;
    v.attack = 0.008;
    v.brightness = 1.25;
    switch (a.variant % 3) {
        case 0:  // "hah!"
            v.seconds = 0.28, v.pitchStart = 300, v.pitchPeak = 335, v.pitchEnd = 252, v.peakAt = 0.2;
            v.from = Vowel::A(), v.to = Vowel::Uh(), v.breathLead = 0.05, v.breath = 0.3f;
            break;
        case 1:  // "hai!"
            v.seconds = 0.34, v.pitchStart = 318, v.pitchPeak = 350, v.pitchEnd = 268, v.peakAt = 0.3;
            v.from = Vowel::A(), v.to = Vowel::I(), v.breathLead = 0.035, v.breath = 0.24f, v.releaseShape = 1.2;
            break;
        default:  // "yah!"
            v.seconds = 0.25, v.pitchStart = 285, v.pitchPeak = 322, v.pitchEnd = 245, v.peakAt = 0.15;
            v.from = Vowel::I(), v.to = Vowel::A(), v.breathLead = 0.01, v.breath = 0.12f, v.releaseShape = 2.0;
            break;
    }
    if (a.heavy) MakeHeavy(v, 0.5, 0.55f, 1.15);
    return MonoClip(v.Render(a.seed));
}

Clip Damage(const RecipeArgs& a) {
    FormantVoice v;
    v.attack = 0.012;
    v.formantScale = 0.92;  // a throat tightened by the blow: darker than the shout
    v.brightness = 0.75;
    switch (a.variant % 3) {
        case 0:  // "ugh"
            v.seconds = 0.30, v.pitchStart = 142, v.pitchPeak = 150, v.pitchEnd = 94, v.peakAt = 0.2;
            v.from = Vowel::Uh(), v.to = Vowel::U(), v.breath = 0.34f, v.growl = 0.25f, v.releaseShape = 1.2;
            break;
        case 1:  // "oof"
            v.seconds = 0.26, v.pitchStart = 128, v.pitchPeak = 134, v.pitchEnd = 90, v.peakAt = 0.1;
            v.from = Vowel::O(), v.to = Vowel::U(), v.breathLead = 0.03, v.breath = 0.5f, v.growl = 0.1f;
            break;
        default:  // "agh"
            v.seconds = 0.36, v.pitchStart = 155, v.pitchPeak = 162, v.pitchEnd = 100, v.peakAt = 0.25;
            v.from = Vowel::A(), v.to = Vowel::Uh(), v.breath = 0.26f, v.growl = 0.35f, v.releaseShape = 1.8;
            break;
    }
    // The grunt comes a breath after the blow it answers, so the punch it is
    // played with is heard first.
    v.breathLead = std::max(v.breathLead, kGruntLag);
    if (a.heavy) {
        MakeHeavy(v, 0.6, 0.4f, 1.2);
        v.formantScale = 0.78;
        v.brightness = 0.5;
        v.breath *= 0.35f;  // the rough throat, not the hiss, carries the weight
    }
    return MonoClip(v.Render(a.seed));
}

Clip Whoosh(const RecipeArgs& a) {
    struct P {
        double seconds, fLow, fPeak, q, peakAt;
    };
    static constexpr P kRows[] = {{0.24, 500, 2600, 1.6, 0.55},
                                  {0.30, 350, 1900, 2.4, 0.60},
                                  {0.19, 700, 3300, 1.1, 0.50},
                                  {0.34, 420, 2200, 2.0, 0.65}};
    P p = Row(kRows, a.variant);
    if (a.heavy) p.fLow *= 0.55, p.fPeak *= 0.55, p.seconds *= 1.25;
    Mono m = Frames(p.seconds);
    Noise noise(a.seed);
    Biquad band(FilterShape::Bandpass, p.fLow, p.q, kRate);
    Biquad upper(FilterShape::Bandpass, p.fLow * 2, p.q * 1.5, kRate);
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double u = TimeOf(i) / p.seconds;
        // Up to the peak as the arm comes through, then away and a little lower.
        const double f = u < p.peakAt ? Glide(p.fLow, p.fPeak, u / p.peakAt)
                                      : Glide(p.fPeak, p.fLow * 0.8, (u - p.peakAt) / (1 - p.peakAt));
        if (i % 16 == 0) {
            band.Set(FilterShape::Bandpass, f, p.q);
            upper.Set(FilterShape::Bandpass, f * 2, p.q * 1.5);
        }
        const double env = u < p.peakAt ? std::pow(u / p.peakAt, 2.0) : std::pow((1 - u) / (1 - p.peakAt), 1.3);
        const float n = noise.Next();
        m[i] = static_cast<float>((band.Process(n) + upper.Process(n) * 0.35) * env);
    }
    return MonoClip(std::move(m));
}

}  // namespace synth::EffectRecipes
