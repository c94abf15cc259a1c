// AudioClip: one sound asset. Clips are shared as shared_ptr<const AudioClip>;
// a clip made for the null device carries only its length, a decoded one
// (desktop loader) also carries its PCM samples for the real device, or a way
// to decode them when first played (the window reads headers at start).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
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
    /// Decodes the samples when `pcm` was left empty at load; throws
    /// std::runtime_error saying why when the file cannot be decoded.
    std::function<std::vector<std::int16_t>()> decodeLater;

    // Whether the clip has samples for the real device, now or on demand.
    bool decoded() const { return !pcm.empty() || static_cast<bool>(decodeLater); }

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
