// SoundController: the game's single sound player. It owns one music source,
// one occlusion source (a second music-like channel) and a pool of effect
// sources that grows on demand up to maxSFXToPlay, plays catalogue entries
// under their rules (loop, restart or layer on repeat, pitch step on repeat,
// stop or fade-out), fades music, pauses all effects and drives the two
// mixer volumes from on/off toggles.
//
// Missing entries, entries without a clip and unknown names are ignored
// silently; a full pool drops the request.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "AudioContainer.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Toggle.h"

namespace engine {
struct AudioMixerGroup;
}

namespace QV::Sound {

class SoundController : public engine::Component {
public:
    using Type = Data::AudioContainer::Type;
    using AudioClipInfo = Data::AudioClipInfo;

    // One effect source of the pool. A paused source is busy for Play even
    // though the engine reports it as not playing.
    struct SourceState {
        engine::Ref<engine::AudioSource> source;
        bool isPaused = false;  ///< set by PauseAllSfx, cleared by the stop operations
    };

    // Set in Awake by the first controller; reads null once its object is gone.
    static inline engine::Ref<SoundController> Instance;

    std::shared_ptr<Data::AudioContainer> audioData = std::make_shared<Data::AudioContainer>();  ///< the catalogue, shared
    // "Mixers": the engine's groups unless set before the first frame.
    engine::AudioMixerGroup* musicMixer = nullptr;  ///< music and occlusion output; parameter "musicVol"
    engine::AudioMixerGroup* sfxMixer = nullptr;    ///< effect output; parameter "sfxVol"
    // "Sound setup"
    std::int32_t maxSFXToPlay = 10;   ///< pool size limit; also how many pool sources a repeat scan looks at
    float defaultPitchValue = 1.0f;   ///< pitch of an effect source when an entry starts on it
    float pitchIncreaseAmount = 0.05f;  ///< pitch step on a repeat request
    // "Toggle buttons"
    bool reverseOnOffToggle = false;  ///< false: a toggle that is on means silent
    std::vector<engine::Ref<engine::Toggle>> sfxVolume;    ///< effect on/off toggles
    std::vector<engine::Ref<engine::Toggle>> musicVolume;  ///< music on/off toggles
    engine::Ref<engine::AudioSource> musicSource;      ///< created before the first frame
    engine::Ref<engine::AudioSource> oclussionSource;  ///< created before the first frame
    std::vector<SourceState> sfxSource;                ///< the effect pool, in creation order
    std::vector<AudioClipInfo> m_playingInLevel;       ///< level sounds for StopAllLevelSounds; nothing adds to it

    // The catalogue (an empty one when audioData is null). Its character
    // draws use this engine's random service.
    Data::AudioContainer& Data();

    void SetUp();
    void InitializeSoundSettings();

    // Plays an entry on the channel of `audioType`; returns its clip, or
    // null for a missing entry or one without a clip.
    engine::AudioClipPtr Play(Type audioType, const AudioClipInfo* clip);
    engine::AudioClipPtr Play(Type audioType, const AudioClipInfo& clip) { return Play(audioType, &clip); }
    // Plays the named effect (looked up ignoring case) as SFX; nothing when no entry has that name.
    void Play(std::string_view audioName);

    // By the entry's stop type: at once, or by fading out.
    void Stop(Type audioType, const AudioClipInfo* clip);
    void Stop(Type audioType, const AudioClipInfo& clip) { Stop(audioType, &clip); }
    // At once; for SFX only the first pool source holding the clip stops.
    void Stop(Type audioType, const engine::AudioClipPtr& clip);

    // Fades out the first source holding the entry's clip over its fadeOutTime.
    void FadeOutSound(const AudioClipInfo* clip);
    void FadeOutSound(const AudioClipInfo& clip) { FadeOutSound(&clip); }

    // Music fades (the game does not call them); the entry is copied.
    void MusicVolumeTransition(const AudioClipInfo& clip, float desiredVolume, float transitionDuration,
                               bool stopPlaying, bool waitSoundToFinish);
    void MusicTransition(const AudioClipInfo& clip, float transitionDuration);

    void StopAllLevelSounds();
    void PauseAllSfx(bool pause);
    // true sets the parameter to -80 dB (silent), false to 0 dB (full).
    void SetSfxVolume(bool isOn);
    void SetMusicVolume(bool isOn);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool IsSfxAlreadyPlaying(const AudioClipInfo& clipInfo);
    // The two music-like sources and the mixer groups, made once (Start, or
    // the first request when that comes earlier).
    void EnsureSources();
    engine::AudioSource* NewSource(engine::AudioMixerGroup* group);
    void BindToggles(std::vector<engine::Ref<engine::Toggle>>& toggles, bool sfx);

    // Fades `source` to silence over `duration` scaled seconds, then clears its clip.
    engine::Routine FadeOutRoutine(engine::Ref<engine::AudioSource> source, float duration);
    engine::Routine MusicVolumeRoutine(AudioClipInfo clip, float desiredVolume, float transitionDuration,
                                       bool stopPlaying, bool waitSoundToFinish);
    engine::Routine MusicTransitionRoutine(AudioClipInfo clip, float transitionDuration);

    bool duplicate_ = false;      // a second controller, destroying itself
    bool sourcesMade_ = false;
};

}  // namespace QV::Sound
