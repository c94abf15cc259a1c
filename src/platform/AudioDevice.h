// AudioDevice: the playback backend the AudioSystem drives. A voice is one
// playing channel (one OpenAL source on the desktop); the AudioSystem gives
// each voice its final linear gain (source volume x mixer group gain), so a
// device needs no notion of mixer groups. The null device (NullAudioDevice)
// plays on the engine's frame clock; the desktop's OpenAL device plays in
// real time.
//
// Contract: all calls on the main loop. Calls with voice 0 or a destroyed
// voice do nothing (queries read as stopped at offset 0).
#pragma once

#include <cstdint>

#include "AudioClip.h"

namespace engine {

using VoiceId = std::uint32_t;  ///< 0 is "no voice"

enum class VoiceState : std::int32_t { Stopped = 0, Playing = 1, Paused = 2 };

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A new stopped voice with no clip, or 0 when the device has none left.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId v) = 0;

    // Binds a clip (null unbinds) and stops the voice. The device may keep a
    // buffer per clip while the clip lives.
    virtual void SetClip(VoiceId v, const AudioClipPtr& clip) = 0;
    virtual void SetLoop(VoiceId v, bool loop) = 0;
    virtual void SetPitch(VoiceId v, float pitch) = 0;  ///< playback rate, > 0
    virtual void SetGain(VoiceId v, float gain) = 0;    ///< linear, 0..1

    virtual void Play(VoiceId v) = 0;    ///< from the start of the clip, whatever the state
    virtual void Pause(VoiceId v) = 0;   ///< a playing voice keeps its offset
    virtual void Resume(VoiceId v) = 0;  ///< a paused voice plays on; others are left alone
    virtual void Stop(VoiceId v) = 0;    ///< offset back to 0

    virtual VoiceState State(VoiceId v) const = 0;
    virtual float Offset(VoiceId v) const = 0;  ///< seconds into the clip
    virtual void SetOffset(VoiceId v, float seconds) = 0;

    // Once a frame, after LateUpdate, with the frame's real (unscaled) time.
    // A device playing on its own clock may use it for housekeeping only.
    virtual void Advance(float realDt) = 0;
};

}  // namespace engine
