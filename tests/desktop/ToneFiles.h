// Test sounds: sine tones as in-memory clips and as files written with
// libsndfile in any format it writes, and the loudness of what was mixed.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace testing_support {

// Sample i of channel c of the test tone (channels differ so a swap shows).
inline double ToneSample(std::int64_t i, int c, int rate, double amplitude) {
    const double hz = c == 0 ? 440.0 : 660.0;
    return amplitude * std::sin(2 * M_PI * hz * double(i) / rate);
}

inline std::shared_ptr<engine::AudioClip> ToneClip(std::string name, double seconds, int rate = 44100,
                                                   int channels = 1, double amplitude = 0.5) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->frequency = rate;
    clip->samples = std::llround(seconds * rate);
    clip->length = static_cast<float>(double(clip->samples) / rate);
    for (std::int64_t i = 0; i < clip->samples; ++i)
        for (int c = 0; c < channels; ++c)
            clip->pcm.push_back(static_cast<std::int16_t>(std::lround(ToneSample(i, c, rate, amplitude) * 32767)));
    return clip;
}

// Writes `samples` (interleaved, -1..1 and beyond for float formats) to `path`.
inline void WriteSamples(const std::string& path, int format, int rate, int channels, const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    sf_close(f);
}

inline void WriteTone(const std::string& path, int format, int rate, int channels, double seconds,
                      double amplitude = 0.5) {
    std::vector<float> s;
    const std::int64_t frames = std::llround(seconds * rate);
    for (std::int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) s.push_back(static_cast<float>(ToneSample(i, c, rate, amplitude)));
    WriteSamples(path, format, rate, channels, s);
}

// Root mean square of interleaved samples from `first` on.
inline double Rms(const std::vector<float>& v, std::size_t first = 0) {
    double sum = 0;
    for (std::size_t i = first; i < v.size(); ++i) sum += double(v[i]) * v[i];
    return v.size() > first ? std::sqrt(sum / double(v.size() - first)) : 0.0;
}

}  // namespace testing_support
