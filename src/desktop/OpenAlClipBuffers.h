// OpenAlClipBuffers: one OpenAL buffer per clip, made on first use and kept
// while the clip lives. Keys are clip addresses checked against a weak
// reference, so a new clip at a freed clip's address never gets its buffer.
// Every call needs the owning device's context current.
#pragma once

#include <AL/al.h>

#include <memory>
#include <unordered_map>

#include "platform/AudioClip.h"

namespace desktop {

class OpenAlClipBuffers {
public:
    // Longest clip given a buffer: bounds what a bad header can make us allocate.
    static constexpr double kMaxSeconds = 600;

    OpenAlClipBuffers() = default;
    ~OpenAlClipBuffers();
    OpenAlClipBuffers(const OpenAlClipBuffers&) = delete;
    OpenAlClipBuffers& operator=(const OpenAlClipBuffers&) = delete;

    // The buffer of `clip`: its samples, or silence of its length when it was
    // not decoded. 0 (nothing to play) for a clip without frames, one OpenAL
    // cannot hold, or when OpenAL refuses; a refusal is logged once a clip.
    ALuint BufferFor(const engine::AudioClipPtr& clip);

    // Deletes the buffers of clips that are gone. No source may still hold
    // them: sources keep their clip alive, so none does.
    void Prune();
    // Deletes every buffer; sources must have let go of them first.
    void Clear();

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const engine::AudioClip> clip;
        ALuint buffer = 0;  ///< 0: the clip cannot be played (kept so the refusal is logged once)
    };
    static ALuint Upload(const engine::AudioClip& clip);

    std::unordered_map<const engine::AudioClip*, Entry> entries_;
};

}  // namespace desktop
