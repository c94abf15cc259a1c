// Audio sources: the clip, loop, pitch and volume pushed to device voices.
#include "AudioSource.h"

#include <algorithm>
#include <cmath>

#include "AudioMixer.h"
#include "AudioSystem.h"
#include "Engine.h"

namespace engine {

namespace {
// NaN and infinity would pass through or distort the clamp, so they take `fallback` instead: a
// pitch of NaN plays at 1, a pitch of -2 at 0.01.
float Sane(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }
}  // namespace

AudioSource::~AudioSource() { ReleaseVoices(); }

AudioSystem& AudioSource::audio() const { return engine().audio(); }

// For example, volume 0.5 in a group at -20 dB (gain 0.1) gives 0.05.
float AudioSource::effectiveGain() const {
    if (mute) return 0.0f;
    const float g = outputGroup ? outputGroup->gain() : 1.0f;
    return Sane(volume, 0, 1, 1) * g;
}

// Creates the main voice on first need and reuses it afterwards. Returns 0 when the device has
// none left; the next call tries again.
VoiceId AudioSource::EnsureVoice() {
    if (voice_) return voice_;
    AudioDevice& d = audio().device();
    voice_ = d.CreateVoice();
    if (!voice_) return 0;
    d.SetClip(voice_, clip_);
    // The new voice has received no settings yet, so what was sent to an earlier one must not
    // count.
    sent_ = {};
    audio().Track(*this);
    return voice_;
}

void AudioSource::Sync() {
    if (!voice_ && oneShots_.empty()) return;
    AudioDevice& d = audio().device();
    const float gain = effectiveGain();
    const float rate = Sane(pitch, 0.01f, 10.0f, 1.0f);
    if (voice_) {
        if (gain != sent_.gain) d.SetGain(voice_, sent_.gain = gain);
        if (rate != sent_.pitch) d.SetPitch(voice_, sent_.pitch = rate);
        if (int(loop) != sent_.loop) d.SetLoop(voice_, (sent_.loop = loop) != 0);
    }
    // Finished one-shots are destroyed before their entry goes, since the entry holds the only id
    // the source has for them.
    std::erase_if(oneShots_, [&](const OneShot& s) {
        if (d.State(s.voice) == VoiceState::Stopped) {
            d.DestroyVoice(s.voice);
            return true;
        }
        d.SetGain(s.voice, gain * Sane(s.volumeScale, 0, 1, 1));
        d.SetPitch(s.voice, rate);
        return false;
    });
}

void AudioSource::SetClip(AudioClipPtr c) {
    if (c == clip_) return;
    // Stops the one-shots too; the main voice survives and is bound to the new clip.
    Stop();
    clip_ = std::move(c);
    if (voice_) audio().device().SetClip(voice_, clip_);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    const VoiceId v = EnsureVoice();
    if (!v) return;
    // Pushes gain, pitch and loop before the start, so the first sound does not use outdated
    // settings.
    Sync();
    audio().device().Play(v);
    // Qualified because AudioSource::time(), the clip offset, hides the component's frame time.
    audio().Started(v, Component::time().frameCount);
}

// Each call gets its own voice, so one-shots overlap each other and the main clip. The scale is
// stored because Sync recomputes the gain: volume 0.8 with scale 0.5 gives 0.4 before the group's
// gain.
void AudioSource::PlayOneShot(AudioClipPtr c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    AudioDevice& d = audio().device();
    const VoiceId v = d.CreateVoice();
    if (!v) return;
    d.SetClip(v, c);
    d.SetLoop(v, false);
    d.SetGain(v, effectiveGain() * Sane(volumeScale, 0, 1, 1));
    d.SetPitch(v, Sane(pitch, 0.01f, 10.0f, 1.0f));
    d.Play(v);
    oneShots_.push_back({v, volumeScale});
    audio().Track(*this);
    audio().Started(v, Component::time().frameCount);
}

void AudioSource::Pause() {
    AudioDevice& d = audio().device();
    if (voice_) d.Pause(voice_);
    for (auto& s : oneShots_) d.Pause(s.voice);
}

void AudioSource::UnPause() {
    AudioDevice& d = audio().device();
    auto resume = [&](VoiceId v) {
        // Stopped and playing voices are left out, so Started is called only for those that really
        // resume.
        if (d.State(v) != VoiceState::Paused) return;
        d.Resume(v);
        audio().Started(v, Component::time().frameCount);
    };
    if (voice_) resume(voice_);
    for (auto& s : oneShots_) resume(s.voice);
}

void AudioSource::Stop() {
    if (!voice_ && oneShots_.empty()) return;
    AudioDevice& d = audio().device();
    if (voice_) d.Stop(voice_);
    // One-shot voices are not reused, unlike the main voice, which is only stopped.
    for (auto& s : oneShots_) d.DestroyVoice(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!voice_ && oneShots_.empty()) return false;
    const AudioDevice& d = audio().device();
    if (voice_ && d.State(voice_) == VoiceState::Playing) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return d.State(s.voice) == VoiceState::Playing; });
}

bool AudioSource::isPaused() const {
    if (!voice_ && oneShots_.empty()) return false;
    // Playing wins: a paused main clip with a one-shot sounding does not read as paused.
    if (isPlaying()) return false;
    const AudioDevice& d = audio().device();
    if (voice_ && d.State(voice_) == VoiceState::Paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return d.State(s.voice) == VoiceState::Paused; });
}

// Follows the main voice only; one-shots have no influence.
float AudioSource::time() const { return voice_ ? audio().device().Offset(voice_) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    if (const VoiceId v = EnsureVoice()) audio().device().SetOffset(v, seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Drops the ids without calling the device, so voices that still exist must be destroyed first, as
// ReleaseVoices does.
void AudioSource::ForgetVoices() {
    tracked_ = false;
    voice_ = 0;
    oneShots_.clear();
    sent_ = {};
}

void AudioSource::ReleaseVoices() {
    // Without voices the engine is not touched, which also lets a source that never played be
    // destroyed without reaching the audio system.
    if (!voice_ && oneShots_.empty()) return;
    AudioDevice& d = audio().device();
    if (voice_) d.DestroyVoice(voice_);
    for (auto& s : oneShots_) d.DestroyVoice(s.voice);
    ForgetVoices();
}

}  // namespace engine
