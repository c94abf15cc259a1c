// Mixing and mastering helpers.
#include "Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth::Mixer {

void AddAt(Clip& dst, std::int64_t at, const Mono& sound, float gain, float pan) {
    const std::int64_t frames = dst.Frames();
    if (frames == 0 || sound.empty()) return;
    // Channel 0 takes the first gain and every later channel the second, so a mono clip uses
    // `gain` unchanged.
    float gains[2] = {gain, gain};
    // Pan -1..1 becomes an angle of 0..pi/2. The sqrt2 makes the centre unity: cos(pi/4) * sqrt2 =
    // 1, so pan 0 gives both sides `gain`, while a hard pan gives one side about 1.414 * `gain`
    // and the other nothing.
    if (dst.channels == 2) {
        const double angle = (std::clamp(pan, -1.f, 1.f) + 1.0) * std::numbers::pi / 4.0;
        gains[0] = static_cast<float>(gain * std::cos(angle) * std::numbers::sqrt2);
        gains[1] = static_cast<float>(gain * std::sin(angle) * std::numbers::sqrt2);
    }
    // Walk the sound in runs that do not cross the clip's end.
    std::int64_t f = at;
    // The % operator keeps the sign of `at`, so a negative start needs the extra length: with 10
    // frames, -3 stays -3 and then becomes 7.
    if (dst.loop) {
        f %= frames;
        if (f < 0) f += frames;
    }
    std::size_t i = 0;
    while (i < sound.size()) {
        // Drops the samples that fall before frame 0 but keeps the rest in time: with at = -3 the
        // first sample heard is sound[3], at frame 0.
        if (f < 0) {  // one-shot sound starting before the clip
            const auto skip = std::min<std::int64_t>(-f, static_cast<std::int64_t>(sound.size() - i));
            i += static_cast<std::size_t>(skip);
            f += skip;
            continue;
        }
        if (f >= frames) {
            if (!dst.loop) break;
            f = 0;
        }
        // Here 0 <= f < frames and i < sound.size(), so a run has at least one frame and the walk
        // ends. A sound longer than a loop wraps several times and piles onto itself.
        const auto run = std::min<std::int64_t>(frames - f, static_cast<std::int64_t>(sound.size() - i));
        for (std::int64_t k = 0; k < run; ++k, ++i, ++f)
            for (int ch = 0; ch < dst.channels; ++ch) dst.At(f, ch) += sound[i] * gains[std::min(ch, 1)];
    }
}

void Add(Clip& dst, const Clip& src, float gain) {
    // Samples pair up by raw index, with no conversion of channel count or rate, so both clips
    // must share a layout.
    const std::size_t n = std::min(dst.samples.size(), src.samples.size());
    for (std::size_t i = 0; i < n; ++i) dst.samples[i] += src.samples[i] * gain;
}

float Peak(const Clip& c) {
    float p = 0.f;
    for (float s : c.samples) p = std::max(p, std::fabs(s));
    return p;
}

float Rms(const Clip& c) {
    if (c.samples.empty()) return 0.f;
    double sum = 0;
    for (float s : c.samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(c.samples.size())));
}

void Normalise(Clip& c, float peak) {
    const float p = Peak(c);
    // Also keeps the division below from dividing by zero.
    if (p <= 0.f) return;
    const float k = peak / p;
    for (float& s : c.samples) s *= k;
}

void SoftClip(Clip& c, float drive) {
    // A drive of 0 would make tanh(drive) zero and the factor infinite, so the clip is left as it
    // is.
    if (drive <= 0.f) return;
    // Maps an input of 1 back to 1. With drive 2 the factor is about 1.037, so 0.5 becomes tanh(1)
    // * 1.037, about 0.79.
    const float norm = 1.f / std::tanh(drive);
    for (float& s : c.samples) s = std::tanh(drive * s) * norm;
}

void RemoveDc(Clip& c, double cutoffHz) {
    const double r = std::exp(-2.0 * std::numbers::pi * cutoffHz / c.sampleRate);
    for (int ch = 0; ch < c.channels; ++ch) {
        double x1 = 0, y1 = 0;
        for (std::int64_t f = 0; f < c.Frames(); ++f) {
            const double x = c.At(f, ch);
            // A steady input cancels in x - x1, and what is left of it shrinks by r each frame. A
            // lower cutoff puts r nearer 1 and the offset fades more slowly.
            y1 = x - x1 + r * y1;
            x1 = x;
            c.At(f, ch) = static_cast<float>(y1);
        }
    }
    // The filter starts from zero, so the first frames still carry the offset and leave some mean
    // behind.
    RemoveMean(c);
}

void RemoveMean(Clip& c) {
    const std::int64_t frames = c.Frames();
    if (frames == 0) return;
    for (int ch = 0; ch < c.channels; ++ch) {
        double sum = 0;
        for (std::int64_t f = 0; f < frames; ++f) sum += c.At(f, ch);
        const auto mean = static_cast<float>(sum / static_cast<double>(frames));
        for (std::int64_t f = 0; f < frames; ++f) c.At(f, ch) -= mean;
    }
}

float Mean(const Clip& c) {
    if (c.samples.empty()) return 0.f;
    double sum = 0;
    for (float s : c.samples) sum += s;
    return static_cast<float>(sum / static_cast<double>(c.samples.size()));
}

void FadeEdges(Clip& c, double inSeconds, double outSeconds) {
    const std::int64_t frames = c.Frames();
    // Both ramps are capped at the clip's length so the frame indices stay in range. If they
    // overlap, their gains multiply. A length of 0 skips the loop and with it the division.
    const auto fadeIn = std::min<std::int64_t>(frames, std::llround(inSeconds * c.sampleRate));
    const auto fadeOut = std::min<std::int64_t>(frames, std::llround(outSeconds * c.sampleRate));
    for (std::int64_t f = 0; f < fadeIn; ++f) {
        // The ramp starts at exactly 0 and reaches 1 on the frame after it: four frames give 0,
        // 0.25, 0.5, 0.75.
        const float k = static_cast<float>(f) / static_cast<float>(fadeIn);
        for (int ch = 0; ch < c.channels; ++ch) c.At(f, ch) *= k;
    }
    for (std::int64_t i = 0; i < fadeOut; ++i) {
        // The last frame lands on exactly 0.
        const float k = static_cast<float>(i) / static_cast<float>(fadeOut);
        for (int ch = 0; ch < c.channels; ++ch) c.At(frames - 1 - i, ch) *= k;
    }
}

}  // namespace synth::Mixer
