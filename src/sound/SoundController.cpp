// SoundController: playback rules, the effect pool, stops, fades, pause and
// the mixer volumes with their toggles.
#include "SoundController.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioMixer.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace QV::Sound {

using engine::AudioSource;

// --- life ---

void SoundController::Awake() {
    // The first controller to wake becomes Instance. A later one destroys its own object, and
    // duplicate_ keeps its Start from making sources and its OnDestroy from unbinding a catalogue
    // that the first one may share.
    if (Instance && Instance.get() != this) {
        duplicate_ = true;
        engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
    // Only a null group is filled in, so a group assigned beforehand is kept. EnsureSources
    // repeats the test before it hands the groups to the sources.
    if (!musicMixer) musicMixer = &engine().audio().mixer().music;
    if (!sfxMixer) sfxMixer = &engine().audio().mixer().sfx;
}

void SoundController::Start() {
    if (!duplicate_) EnsureSources();
}

void SoundController::OnDestroy() {
    // The toggles can outlive this controller. BindToggles subscribed with `this` as the key, so
    // the same key removes the handlers here.
    for (auto* list : {&sfxVolume, &musicVolume})
        for (auto& t : *list)
            if (t) t->onValueChanged.Unsubscribe(this);
    // The catalogue is shared and may live on after this engine, so its services pointer is
    // cleared, but only while it still points at this engine's services. A binding made elsewhere
    // stays.
    if (audioData && !duplicate_ && audioData->boundServices() == &engine().services()) audioData->BindServices(nullptr);
}

void SoundController::EnsureSources() {
    if (sourcesMade_) return;
    // Set once and not reset, so a source destroyed later is not made again; code that uses the
    // two refs therefore tests them for null.
    sourcesMade_ = true;
    if (!musicMixer) musicMixer = &engine().audio().mixer().music;
    if (!sfxMixer) sfxMixer = &engine().audio().mixer().sfx;
    musicSource = NewSource(musicMixer);
    // The occlusion source feeds the music group too, so the "musicVol" parameter governs both
    // channels.
    oclussionSource = NewSource(musicMixer);
}

AudioSource* SoundController::NewSource(engine::AudioMixerGroup* group) {
    auto* s = gameObject().AddComponent<AudioSource>();
    s->outputGroup = group;
    return s;
}

Data::AudioContainer& SoundController::Data() {
    if (!audioData) audioData = std::make_shared<Data::AudioContainer>();
    engine::Services* services = &engine().services();
    // Checked at every access because audioData is public and shared: a catalogue assigned later,
    // or bound to other services in the meantime, is bound here before anyone draws from it.
    if (audioData->boundServices() != services) audioData->BindServices(services);
    return *audioData;
}

void SoundController::SetUp() { Data().SetUp(); }

// --- playing ---

engine::AudioClipPtr SoundController::Play(Type audioType, const AudioClipInfo* clip) {
    // The returned clip says only that the entry had one. It also comes back when the music was
    // already playing or when a full pool dropped the effect.
    if (!clip || !clip->AudioClip) return nullptr;
    EnsureSources();
    switch (audioType) {
        case Type::Music: {
            AudioSource* m = musicSource.get();
            // The same music asked for again keeps playing undisturbed.
            if (m && (m->clip() != clip->AudioClip || !m->isPlaying())) {
                m->SetClip(clip->AudioClip);
                m->loop = clip->loop;
                m->Play();
            }
            break;
        }
        case Type::SFX: {
            // A repeat is dealt with entirely on the source that already holds the clip, so the
            // pool is searched only for a clip that is not playing.
            if (IsSfxAlreadyPlaying(*clip)) break;
            for (std::int32_t i = 0; i < maxSFXToPlay; ++i) {
                // Grows the pool by one when all earlier sources were passed over. With three busy
                // sources and a limit of 10, i = 0 to 2 are skipped and i = 3 equals the size, so
                // a fourth is made and used. The reference below must be taken after push_back,
                // which may move the elements.
                if (std::size_t(i) == sfxSource.size()) sfxSource.push_back({NewSource(sfxMixer), false});
                SourceState& state = sfxSource[std::size_t(i)];
                AudioSource* s = state.source.get();
                // isPaused is tested as well because a paused source reports that it is not
                // playing; without it a new effect would overwrite the paused one.
                if (!s || s->isPlaying() || state.isPaused) continue;
                // Set at every start, since repeats may have raised the pitch that this source
                // still carries from its last entry.
                s->pitch = clip->overrideDefaultPitch ? clip->defaultPitch : defaultPitchValue;
                s->SetClip(clip->AudioClip);
                s->loop = clip->loop;
                s->Play();
                break;
            }
            break;  // every source busy: the sound is dropped
        }
        case Type::Occlusion: {
            // Unlike music, a repeated request restarts the clip from the beginning.
            if (AudioSource* o = oclussionSource.get()) {
                o->SetClip(clip->AudioClip);
                o->loop = clip->loop;
                o->Play();
            }
            break;
        }
    }
    return clip->AudioClip;
}

void SoundController::Play(std::string_view audioName) {
    if (const AudioClipInfo* e = Data().GetSFX(audioName)) Play(Type::SFX, e);
}

bool SoundController::IsSfxAlreadyPlaying(const AudioClipInfo& clipInfo) {
    // A negative limit must stop here: cast to size_t below it would become a huge number and no
    // longer limit the scan.
    if (sfxSource.empty() || maxSFXToPlay < 1) return false;
    for (std::size_t i = 0; i < sfxSource.size() && i < std::size_t(maxSFXToPlay); ++i) {
        AudioSource* s = sfxSource[i].source.get();
        if (!s) continue;
        // A finished or paused source forgets what it held.
        if (!s->isPlaying()) s->SetClip(nullptr);
        if (s->clip() != clipInfo.AudioClip) continue;
        // The steps add up while the clip keeps playing: from 1.0 with a step of 0.05, the second
        // request gives 1.05 and the third 1.10. The next entry started on this source sets the
        // pitch afresh.
        if (clipInfo.canIncreasePitchOnSoundRepeat)
            s->pitch += clipInfo.overrideDefaultPitchIncrease ? clipInfo.increasePitch : pitchIncreaseAmount;
        if (clipInfo.onSoundAlreadyPlaying == AudioClipInfo::OnSameSound::OneShot)
            s->PlayOneShot(clipInfo.AudioClip);
        else
            s->Play();
        return true;
    }
    return false;
}

// --- stopping ---

void SoundController::Stop(Type audioType, const AudioClipInfo* clip) {
    if (!clip) return;
    // The fade path does not use audioType; FadeOutSound finds the source by its clip alone.
    if (clip->stopType == AudioClipInfo::StopType::Fadeout)
        FadeOutSound(clip);
    else
        Stop(audioType, clip->AudioClip);
}

void SoundController::Stop(Type audioType, const engine::AudioClipPtr& clip) {
    if (!clip) return;
    auto level = std::find_if(m_playingInLevel.begin(), m_playingInLevel.end(),
                              [&](const AudioClipInfo& e) { return e.AudioClip == clip; });
    if (level != m_playingInLevel.end()) m_playingInLevel.erase(level);

    if (audioType == Type::Music || audioType == Type::Occlusion) {
        AudioSource* s = (audioType == Type::Music ? musicSource : oclussionSource).get();
        // Stops the channel only if it still holds this clip, so a late stop for an earlier track
        // leaves its successor playing.
        if (s && s->clip() == clip) {
            s->Stop();
            s->SetClip(nullptr);
        }
        return;
    }
    for (SourceState& state : sfxSource) {
        AudioSource* s = state.source.get();
        if (!s) continue;
        // Neither playing nor paused means finished, so the source just lets go of its clip.
        // Paused sources go on to the comparison and can still be stopped.
        if (!s->isPlaying() && !state.isPaused && !s->isPaused()) {
            s->SetClip(nullptr);
            continue;
        }
        if (s->clip() != clip) continue;
        s->Stop();
        // Without this, Play would go on treating the stopped source as busy.
        state.isPaused = false;
        s->SetClip(nullptr);
        break;  // only the first source holding it
    }
}

void SoundController::StopAllLevelSounds() {
    for (SourceState& state : sfxSource) {
        AudioSource* s = state.source.get();
        if (!s || !s->clip()) continue;
        if (!s->isPlaying() && !state.isPaused && !s->isPaused()) {
            s->SetClip(nullptr);
            continue;
        }
        // Every source holding a listed clip is stopped, not just the first as in Stop; other
        // effects play on.
        const bool inLevel = std::any_of(m_playingInLevel.begin(), m_playingInLevel.end(),
                                         [&](const AudioClipInfo& e) { return e.AudioClip == s->clip(); });
        if (!inLevel) continue;
        s->Stop();
        state.isPaused = false;
        s->SetClip(nullptr);
    }
    m_playingInLevel.clear();
}

void SoundController::PauseAllSfx(bool pause) {
    for (SourceState& state : sfxSource) {
        AudioSource* s = state.source.get();
        if (!s) continue;
        if (pause)
            s->Pause();
        else
            s->UnPause();
        // Idle sources are marked as well, so during a pause Play passes over the whole existing
        // pool and can only use sources it adds below the limit.
        state.isPaused = pause;
    }
}

// --- fades ---

void SoundController::FadeOutSound(const AudioClipInfo* clip) {
    if (!clip || !clip->AudioClip) return;
    const engine::AudioClipPtr& c = clip->AudioClip;
    AudioSource* found = nullptr;
    if (musicSource && musicSource->clip() == c)
        found = musicSource.get();
    else if (oclussionSource && oclussionSource->clip() == c)
        found = oclussionSource.get();
    else
        for (SourceState& state : sfxSource)
            if (state.source && state.source->clip() == c) {
                found = state.source.get();
                break;
            }
    // The fade time is passed by value and the source as a Ref, so the routine does not need the
    // entry once this call returns.
    if (found) StartCoroutine(FadeOutRoutine(found, clip->fadeOutTime));
}

// Waits a frame between volume steps; keeps acting on the source it was given.
engine::Routine SoundController::FadeOutRoutine(engine::Ref<AudioSource> source, float duration) {
    if (!source) co_return;
    const float v0 = source->volume;
    float elapsed = 0;
    // A duration of 0 or less skips the loop, and with it the division, and clears the clip at
    // once. Otherwise, from volume 0.8 over 2 seconds, the level after 0.5 seconds is 0.8 * 0.75 =
    // 0.6.
    while (elapsed < duration) {
        elapsed += time().deltaTime;
        // Checked again after each wait, because the source may be destroyed between frames.
        if (!source) co_return;
        source->volume = v0 * (1 - std::min(1.0f, elapsed / duration));
        co_await engine::NextFrame{};
    }
    if (!source) co_return;
    source->SetClip(nullptr);
    // Restored only after the clip is gone, so the next sound on this source starts at the old
    // level.
    source->volume = v0;
}

void SoundController::MusicVolumeTransition(const AudioClipInfo& clip, float desiredVolume, float transitionDuration,
                                            bool stopPlaying, bool waitSoundToFinish) {
    if (!clip.AudioClip) return;
    EnsureSources();
    // The routine takes the entry by value because it runs on over later frames, when the caller's
    // reference may no longer be valid.
    StartCoroutine(MusicVolumeRoutine(clip, desiredVolume, transitionDuration, stopPlaying, waitSoundToFinish));
}

// Waits for the playing music first when asked, then steps the volume each frame in real time.
engine::Routine SoundController::MusicVolumeRoutine(AudioClipInfo clip, float desiredVolume, float transitionDuration,
                                                    bool stopPlaying, bool waitSoundToFinish) {
    if (waitSoundToFinish)
        while (musicSource && musicSource->isPlaying()) co_await engine::NextFrame{};
    if (!musicSource) co_return;
    if (musicSource->clip() != clip.AudioClip) {
        musicSource->SetClip(clip.AudioClip);
        musicSource->loop = clip.loop;
        musicSource->Play();
    }
    const float v0 = musicSource->volume;
    float elapsed = 0;
    while (elapsed < transitionDuration) {
        elapsed += time().unscaledDeltaTime;
        if (!musicSource) co_return;
        // Moves in a straight line from v0: from 0.2 to 1.0, half the time gives 0.6. The min
        // keeps a long last frame from overshooting the target.
        musicSource->volume = v0 + std::min(1.0f, elapsed / transitionDuration) * (desiredVolume - v0);
        co_await engine::NextFrame{};
    }
    if (stopPlaying && musicSource) {
        musicSource->Stop();
        musicSource->SetClip(nullptr);
    }
}

void SoundController::MusicTransition(const AudioClipInfo& clip, float transitionDuration) {
    if (!clip.AudioClip) return;
    EnsureSources();
    StartCoroutine(MusicTransitionRoutine(clip, transitionDuration));
}

// Fades the music out over half the time and the new one in over the other half, a frame a step.
engine::Routine SoundController::MusicTransitionRoutine(AudioClipInfo clip, float transitionDuration) {
    if (!musicSource) co_return;
    const float v0 = musicSource->volume;
    // The clip is swapped at the bottom of the fade: a transition of 2 seconds takes 1 second down
    // to 0 and 1 second back up to v0.
    const float half = transitionDuration * 0.5f;
    float elapsed = 0;
    while (elapsed < half) {
        elapsed += time().deltaTime;
        if (!musicSource) co_return;
        musicSource->volume = v0 * (1 - std::min(1.0f, elapsed / half));
        co_await engine::NextFrame{};
    }
    elapsed = 0;
    if (!musicSource) co_return;
    musicSource->SetClip(clip.AudioClip);
    musicSource->loop = clip.loop;
    musicSource->Play();
    while (elapsed < half) {
        elapsed += time().deltaTime;
        if (!musicSource) co_return;
        musicSource->volume = std::min(1.0f, elapsed / half) * v0;
        co_await engine::NextFrame{};
    }
}

// --- volumes and toggles ---

namespace {
// 20 log10(x): x = 0.0001 when on gives -80 dB (silent), 1 when off gives 0 dB.
float VolumeDb(bool isOn) { return 20.0f * std::log10(isOn ? 0.0001f : 1.0f); }
}  // namespace

void SoundController::SetSfxVolume(bool isOn) {
    if (sfxMixer && sfxMixer->audioMixer) sfxMixer->audioMixer->SetFloat("sfxVol", VolumeDb(isOn));
}

void SoundController::SetMusicVolume(bool isOn) {
    if (musicMixer && musicMixer->audioMixer) musicMixer->audioMixer->SetFloat("musicVol", VolumeDb(isOn));
}

void SoundController::InitializeSoundSettings() {
    // Both groups start silent, and BindToggles puts the toggles in the position that means
    // silent, so display and mixer agree.
    SetSfxVolume(true);
    SetMusicVolume(true);
    BindToggles(sfxVolume, true);
    BindToggles(musicVolume, false);
}

void SoundController::BindToggles(std::vector<engine::Ref<engine::Toggle>>& toggles, bool sfx) {
    const engine::Ref<SoundController> self(this);
    for (auto& ref : toggles) {
        engine::Toggle* t = ref.get();
        if (!t) continue;
        t->SetIsOn(!reverseOnOffToggle);
        t->onValueChanged.Unsubscribe(this);  // binding twice must not double the handler
        t->onValueChanged.Subscribe(
            [self, sfx](bool value) {
                // The handler holds a Ref rather than a bare pointer, so a press after the
                // controller is gone does nothing.
                SoundController* c = self.get();
                if (!c) return;
                // Brings the other toggles of the same group to the new value, so they all show
                // one state.
                for (auto& other : sfx ? c->sfxVolume : c->musicVolume)
                    if (other) other->SetIsOn(value);
                // With reverseOnOffToggle false, on (true) gives silent; with it true, off (false)
                // gives silent.
                const bool silent = c->reverseOnOffToggle != value;
                if (sfx)
                    c->SetSfxVolume(silent);
                else
                    c->SetMusicVolume(silent);
            },
            this);
    }
}

}  // namespace QV::Sound
