// AudioSource: a component that plays one clip at a time (plus layered
// one-shots) through a mixer group. Fields are read by the AudioSystem once
// a frame and when playback starts; playing state and position come from the
// device, so on the null device a clip ends when length / pitch of real time
// has passed, whatever the time scale.
//
// A source that is disabled or whose object is inactive does not play:
// Play is refused and disabling stops it.
#pragma once

#include <vector>

#include "AudioDevice.h"
#include "Component.h"

namespace engine {

struct AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    bool loop = false;                      ///< the clip wraps at its end
    float pitch = 1;                        ///< playback rate (0.01 to 10): 2 plays twice as fast
    float volume = 1;                       ///< 0 to 1, before the group's gain
    bool mute = false;                      ///< silent but still playing and advancing
    bool playOnAwake = false;               ///< play the clip whenever the source becomes enabled
    AudioMixerGroup* outputGroup = nullptr;  ///< mixer group; null plays at the source's volume alone

    const AudioClipPtr& clip() const { return clip_; }
    // Assigning a different clip stops the source, one-shots included;
    // assigning null therefore silences it.
    void SetClip(AudioClipPtr c);

    // From the start of the clip, whatever the state; nothing without a clip.
    void Play();
    // Plays `c` once more on this source, layered over what it plays; ends by
    // itself, stops with Stop.
    void PlayOneShot(AudioClipPtr c, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();

    // The clip or a one-shot is audible (a paused source is not playing).
    bool isPlaying() const;
    bool isPaused() const;
    // Playback position of the clip in seconds (the frame clock stays at
    // Component::time()).
    float time() const;
    void SetTime(float seconds);

    // volume x group gain, 0 when muted: the gain the device is given.
    float effectiveGain() const;
    // The device voice of the clip (0 until first used); for hosts and tests.
    VoiceId voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        VoiceId voice = 0;
        float volumeScale = 1;
    };
    struct Sent {  // last values given to the device, so a frame sends only changes
        float gain = -1, pitch = -1;
        int loop = -1;
    };

    AudioSystem& audio() const;
    VoiceId EnsureVoice();
    void Sync();        // fields to the device; forgets finished one-shots
    void ForgetVoices();  // the device is being replaced
    void ReleaseVoices();

    AudioClipPtr clip_;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    Sent sent_;
    bool tracked_ = false;
};

}  // namespace engine
