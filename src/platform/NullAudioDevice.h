// NullAudioDevice: the device of tests and headless runs. It makes no sound
// but keeps time: a playing voice advances by the frame's real time x pitch,
// a clip ends when length / pitch has passed, a looping clip wraps and a
// paused voice keeps its place. Its getters let tests read what was set.
#pragma once

#include <unordered_map>

#include "AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId v) override;
    void SetClip(VoiceId v, const AudioClipPtr& clip) override;
    void SetLoop(VoiceId v, bool loop) override;
    void SetPitch(VoiceId v, float pitch) override;
    void SetGain(VoiceId v, float gain) override;
    void Play(VoiceId v) override;
    void Pause(VoiceId v) override;
    void Resume(VoiceId v) override;
    void Stop(VoiceId v) override;
    VoiceState State(VoiceId v) const override;
    float Offset(VoiceId v) const override;
    void SetOffset(VoiceId v, float seconds) override;
    void Advance(float realDt) override;

    // The voice was started during a frame, whose time has already been
    // counted by the engine: it begins counting from the next Advance on.
    void HoldThisFrame(VoiceId v);

    // --- inspection ---
    std::size_t voiceCount() const { return voices_.size(); }
    float Gain(VoiceId v) const;
    float Pitch(VoiceId v) const;
    bool Loop(VoiceId v) const;
    AudioClipPtr Clip(VoiceId v) const;

private:
    struct Voice {
        AudioClipPtr clip;
        bool loop = false;
        float pitch = 1;
        float gain = 1;
        VoiceState state = VoiceState::Stopped;
        double offset = 0;  // seconds into the clip; double so long runs do not drift
        bool hold = false;  // skip the next Advance (started mid-frame)
    };
    Voice* Find(VoiceId v);
    const Voice* Find(VoiceId v) const;

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId lastId_ = 0;
};

}  // namespace engine
