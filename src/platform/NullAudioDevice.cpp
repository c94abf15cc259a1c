// The silent device's voices: clip, state and offset advanced by real frame
// time, so a clip stops once its length has passed.
#include "NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Sums of float frame times fall a hair short of the exact length; the
// tolerance keeps a 1 s clip at 60 fps from playing one frame too long.
constexpr double kEndTolerance = 1e-6;
}  // namespace

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId v) {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}
const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId NullAudioDevice::CreateVoice() {
    const VoiceId id = ++lastId_;
    voices_.emplace(id, Voice{});
    return id;
}

void NullAudioDevice::DestroyVoice(VoiceId v) { voices_.erase(v); }

void NullAudioDevice::SetClip(VoiceId v, const AudioClipPtr& clip) {
    if (auto* x = Find(v)) {
        x->clip = clip;
        x->state = VoiceState::Stopped;
        x->offset = 0;
    }
}
void NullAudioDevice::SetLoop(VoiceId v, bool loop) {
    if (auto* x = Find(v)) x->loop = loop;
}
void NullAudioDevice::SetPitch(VoiceId v, float pitch) {
    if (auto* x = Find(v)) x->pitch = pitch;
}
void NullAudioDevice::SetGain(VoiceId v, float gain) {
    if (auto* x = Find(v)) x->gain = gain;
}

void NullAudioDevice::Play(VoiceId v) {
    auto* x = Find(v);
    if (!x) return;
    x->offset = 0;
    x->hold = false;
    // Like an OpenAL source without a buffer, a voice without a clip stops at once.
    x->state = x->clip ? VoiceState::Playing : VoiceState::Stopped;
}
void NullAudioDevice::Pause(VoiceId v) {
    if (auto* x = Find(v); x && x->state == VoiceState::Playing) x->state = VoiceState::Paused;
}
void NullAudioDevice::Resume(VoiceId v) {
    if (auto* x = Find(v); x && x->state == VoiceState::Paused) x->state = VoiceState::Playing;
}
void NullAudioDevice::Stop(VoiceId v) {
    if (auto* x = Find(v)) {
        x->state = VoiceState::Stopped;
        x->offset = 0;
        x->hold = false;
    }
}

VoiceState NullAudioDevice::State(VoiceId v) const {
    const auto* x = Find(v);
    return x ? x->state : VoiceState::Stopped;
}
float NullAudioDevice::Offset(VoiceId v) const {
    const auto* x = Find(v);
    return x ? static_cast<float>(x->offset) : 0.0f;
}
void NullAudioDevice::SetOffset(VoiceId v, float seconds) {
    auto* x = Find(v);
    if (!x || !x->clip || !std::isfinite(seconds)) return;
    x->offset = std::clamp<double>(seconds, 0.0, x->clip->length);
}

void NullAudioDevice::HoldThisFrame(VoiceId v) {
    if (auto* x = Find(v); x && x->state == VoiceState::Playing) x->hold = true;
}

void NullAudioDevice::Advance(float realDt) {
    if (!(realDt > 0)) return;
    for (auto& [id, x] : voices_) {
        if (x.state != VoiceState::Playing) continue;
        if (x.hold) {
            x.hold = false;
            continue;
        }
        const double length = x.clip ? x.clip->length : 0.0;
        x.offset += double(realDt) * x.pitch;
        if (x.offset + kEndTolerance < length) continue;
        if (x.loop && length > 0) {
            x.offset = std::fmod(x.offset, length);
            if (x.offset + kEndTolerance >= length) x.offset = 0;
        } else if (!x.loop) {
            x.state = VoiceState::Stopped;
            x.offset = 0;
        } else {
            x.offset = 0;  // a looping empty clip plays on, going nowhere
        }
    }
}

float NullAudioDevice::Gain(VoiceId v) const {
    const auto* x = Find(v);
    return x ? x->gain : 0.0f;
}
float NullAudioDevice::Pitch(VoiceId v) const {
    const auto* x = Find(v);
    return x ? x->pitch : 0.0f;
}
bool NullAudioDevice::Loop(VoiceId v) const {
    const auto* x = Find(v);
    return x && x->loop;
}
AudioClipPtr NullAudioDevice::Clip(VoiceId v) const {
    const auto* x = Find(v);
    return x ? x->clip : nullptr;
}

}  // namespace engine
