// A rendered clip: interleaved float samples plus what the WAV writer and the
// loop checks need to know about it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;

struct Clip {
    std::string name;              ///< file name without ".wav"
    int sampleRate = kSampleRate;  ///< frames per second
    int channels = 1;              ///< 1 mono, 2 stereo (left, right interleaved)
    std::vector<float> samples;    ///< interleaved, nominal range [-1, 1]
    bool loop = false;             ///< made to play as a seamless loop
    double bpm = 0;                ///< music: tempo the clip was sequenced at
    int beatsPerBar = 0;           ///< music: beats in one bar
    int bars = 0;                  ///< loops: length in whole bars

    std::int64_t Frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
    float& At(std::int64_t frame, int channel) { return samples[static_cast<std::size_t>(frame * channels + channel)]; }
    float At(std::int64_t frame, int channel) const { return samples[static_cast<std::size_t>(frame * channels + channel)]; }

    // A silent clip of `frames` frames.
    static Clip Silent(std::string name, int channels, std::int64_t frames, int sampleRate = kSampleRate) {
        Clip c;
        c.name = std::move(name);
        c.channels = channels;
        c.sampleRate = sampleRate;
        c.samples.assign(static_cast<std::size_t>(frames * channels), 0.f);
        return c;
    }
};

// A mono sound being built before it is placed into a clip.
using Mono = std::vector<float>;

}  // namespace synth
