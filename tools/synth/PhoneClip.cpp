// Mix-down, anti-alias filter and decimation for the phone's clips.
#include "synth/PhoneClip.h"

#include <algorithm>
#include <array>

#include "synth/Biquad.h"

namespace synth {

Clip ForPhone(const Clip& c) {
    const std::int64_t frames = c.Frames();
    Mono mono(static_cast<std::size_t>(frames));
    for (std::int64_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int ch = 0; ch < c.channels; ++ch) sum += c.At(f, ch);
        mono[static_cast<std::size_t>(f)] = sum / static_cast<float>(std::max(1, c.channels));
    }
    // An eighth-order Butterworth low-pass (four sections, their Q values)
    // at 0.43 of the new rate: what is above it would fold back as noise.
    const double cutoff = 0.43 * (c.sampleRate / 2.0);
    std::array<Biquad, 4> lp;
    const double qs[4] = {0.5098, 0.6013, 0.9000, 2.5629};
    for (std::size_t i = 0; i < lp.size(); ++i) lp[i] = Biquad(FilterShape::Lowpass, cutoff, qs[i], c.sampleRate);
    auto filter = [&lp](float x) {
        for (Biquad& b : lp) x = b.Process(x);
        return x;
    };
    if (c.loop) {
        const std::int64_t warm = std::min<std::int64_t>(frames, 4096);
        for (std::int64_t f = frames - warm; f < frames; ++f) filter(mono[static_cast<std::size_t>(f)]);
    }
    Clip out = c;
    out.channels = 1;
    out.sampleRate = c.sampleRate / 2;
    out.samples.clear();
    out.samples.reserve(static_cast<std::size_t>(frames / 2));
    for (std::int64_t f = 0; f < frames; ++f) {
        const float y = filter(mono[static_cast<std::size_t>(f)]);
        if (f % 2 == 0) out.samples.push_back(y);
    }
    return out;
}

}  // namespace synth
