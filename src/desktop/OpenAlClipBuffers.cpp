// Clip samples to OpenAL buffers, cached per clip.
#include "OpenAlClipBuffers.h"

#include <climits>
#include <exception>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace desktop {

namespace {
void Refuse(const engine::AudioClip& clip, const std::string& why) {
    engine::Debug::LogError("Audio: clip \"" + clip.name + "\" cannot be played: " + why);
}
}  // namespace

// Deletes buffers through OpenAL, so the object has to go while its context is still current.
OpenAlClipBuffers::~OpenAlClipBuffers() { Clear(); }

ALuint OpenAlClipBuffers::Upload(const engine::AudioClip& clip) {
    if (clip.channels != 1 && clip.channels != 2) {
        Refuse(clip, std::to_string(clip.channels) + " channels (OpenAL plays mono or stereo)");
        return 0;
    }
    if (clip.frequency <= 0) {
        Refuse(clip, "sample rate " + std::to_string(clip.frequency));
        return 0;
    }
    // A clip read for its header at start is decoded now, for this upload only:
    // the buffer keeps the samples, the clip need not.
    std::vector<std::int16_t> late;
    if (clip.pcm.empty() && clip.decodeLater) {
        try {
            late = clip.decodeLater();
        } catch (const std::exception& e) {
            Refuse(clip, e.what());
            return 0;
        }
    }
    const std::vector<std::int16_t>& pcm = late.empty() ? clip.pcm : late;
    const bool hasSamples = !pcm.empty();
    const std::int64_t frames = hasSamples ? static_cast<std::int64_t>(pcm.size()) / clip.channels : clip.samples;
    if (frames <= 0) return 0;  // an empty clip plays and stops at once, as on the null device
    if (double(frames) > kMaxSeconds * clip.frequency) {
        Refuse(clip, "longer than " + std::to_string(int(kMaxSeconds)) + " s");
        return 0;
    }
    const std::int64_t bytes = frames * clip.channels * std::int64_t(sizeof(std::int16_t));
    if (bytes > INT_MAX) {
        Refuse(clip, "too large for one OpenAL buffer");
        return 0;
    }
    // A clip read for its header only still plays for its length, in silence.
    std::vector<std::int16_t> silence;
    const std::int16_t* data = pcm.data();
    if (!hasSamples) {
        silence.assign(static_cast<std::size_t>(frames * clip.channels), 0);
        data = silence.data();
    }

    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Refuse(clip, "OpenAL has no buffer left");
        return 0;
    }
    alBufferData(buffer, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data, static_cast<ALsizei>(bytes),
                 clip.frequency);
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Refuse(clip, std::string("OpenAL refused the samples (") + alGetString(err) + ")");
        return 0;
    }
    return buffer;
}

ALuint OpenAlClipBuffers::BufferFor(const engine::AudioClipPtr& clip) {
    if (!clip) return 0;
    auto it = entries_.find(clip.get());
    if (it != entries_.end()) {
        // An expired reference locks to null, which cannot equal the non-null clip.
        if (it->second.clip.lock() == clip) return it->second.buffer;
        // The clip that lived here is gone and a new one took its address.
        if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
        // emplace leaves an existing key alone, so the stale entry must go first.
        entries_.erase(it);
    }
    const ALuint buffer = Upload(*clip);
    // A 0 is stored too, and later calls return it without another Upload.
    entries_.emplace(clip.get(), Entry{clip, buffer});
    return buffer;
}

void OpenAlClipBuffers::Prune() {
    std::erase_if(entries_, [](auto& kv) {
        if (!kv.second.clip.expired()) return false;
        if (kv.second.buffer) alDeleteBuffers(1, &kv.second.buffer);
        return true;
    });
}

void OpenAlClipBuffers::Clear() {
    for (auto& [key, e] : entries_)
        if (e.buffer) alDeleteBuffers(1, &e.buffer);
    entries_.clear();
}

}  // namespace desktop
