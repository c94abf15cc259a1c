// AudioClip: one sound asset. Clips are shared as shared_ptr<const AudioClip>;
// a clip made for the null device carries only its length, a decoded one
// (desktop loader) also carries its PCM samples for the real device.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;                ///< asset name: the file name without extension
    float length = 0;                ///< seconds
    int channels = 1;                ///< 1 mono, 2 stereo
    int frequency = 44100;           ///< sample rate, frames a second
    std::int64_t samples = 0;        ///< frames (samples per channel)
    std::vector<std::int16_t> pcm;   ///< interleaved 16-bit samples; empty when not decoded

    bool decoded() const { return !pcm.empty(); }

    // A clip of `seconds` with no samples: plays (and ends) on the null device.
    static std::shared_ptr<const AudioClip> Silent(std::string name, float seconds, int frequency = 44100,
                                                   int channels = 1) {
        auto c = std::make_shared<AudioClip>();
        c->name = std::move(name);
        c->length = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
        c->frequency = frequency > 0 ? frequency : 44100;
        c->channels = channels > 0 ? channels : 1;
        c->samples = static_cast<std::int64_t>(std::llround(double(c->length) * c->frequency));
        return c;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
