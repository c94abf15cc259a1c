// OpenAL playback and loopback devices; the fallback to the null device.
#include "OpenAlAudioDevice.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "OpenAlEnvironment.h"
#include "platform/Log.h"
#include "platform/NullAudioDevice.h"

namespace desktop {

namespace {

using engine::AudioClipPtr;
using engine::VoiceId;
using engine::VoiceState;

// Reading the error also clears it, so this is called once per failure and before the device is
// closed. The text comes from OpenAL when it has one, otherwise the bare number is reported.
std::string AlcError(ALCdevice* device) {
    const ALCenum err = alcGetError(device);
    const ALCchar* text = alcGetString(nullptr, err);
    return text && *text ? text : "ALC error " + std::to_string(err);
}

// Turns a failed start into a working device: callers return this result directly, so Create hands
// back a usable object whatever went wrong.
std::unique_ptr<engine::AudioDevice> NoSound(const std::string& why) {
    engine::Debug::LogWarning("Audio: no sound device (" + why + "); continuing without sound");
    return std::make_unique<engine::NullAudioDevice>();
}

struct LoopbackCalls {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

// The entry points are looked up once, on first use, and kept for the life of the process. Without
// the extension all three stay null, so CreateLoopback tests them before opening anything; Render
// can then call through them unchecked, because only a device that passed that test gets that far.
const LoopbackCalls& Loopback() {
    static const LoopbackCalls calls = [] {
        LoopbackCalls c;
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return c;
        c.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        c.supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        c.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        return c;
    }();
    return calls;
}

}  // namespace

// --- creation ---

std::unique_ptr<engine::AudioDevice> OpenAlAudioDevice::Create() { return Create(""); }

std::unique_ptr<engine::AudioDevice> OpenAlAudioDevice::Create(const std::string& deviceName) {
    // Has to come before any alc call here, since the driver choice is read when OpenAL is first
    // used.
    const OpenAlEnvironment& env = PrepareOpenAlEnvironment();
    // OpenAL's null output would mix in real time for no one: the engine's
    // null device keeps the same time on the frame clock and costs nothing.
    if (env.silentOnly) return NoSound(env.why);

    const char* name = deviceName.empty() ? nullptr : deviceName.c_str();
    const std::string which = name ? "\"" + deviceName + "\"" : "the default output";
    ALCdevice* device = alcOpenDevice(name);
    if (!device) return NoSound("cannot open " + which + " (ALC error: " + AlcError(nullptr) + ")");
    // The limiter catches what still adds up past full scale (an older
    // OpenAL without the extension ignores the attribute; the browser's
    // OpenAL has no name for it, and gets no attributes).
#ifdef ALC_OUTPUT_LIMITER_SOFT
    const ALCint attrs[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
#else
    const ALCint* attrs = nullptr;
#endif
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        // The error belongs to the device, so it is read before the close.
        const std::string why = AlcError(device);
        alcCloseDevice(device);
        return NoSound("cannot start OpenAL on " + which + " (ALC error: " + why + ")");
    }
    const ALCchar* opened = alcGetString(device, ALC_DEVICE_SPECIFIER);
    // Stays at 44100 if the query writes nothing; a rate of zero or less is replaced by 44100 as
    // well.
    ALCint rate = 44100;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    // The constructor is private, so make_unique cannot reach it. From here the object owns both
    // device and context, and its destructor releases them.
    std::unique_ptr<OpenAlAudioDevice> d(
        new OpenAlAudioDevice(device, context, false, rate > 0 ? rate : 44100, opened ? opened : deviceName));
    engine::Debug::Log("Audio: OpenAL playing on \"" + d->name_ + "\" at " + std::to_string(d->frequency_) + " Hz");
    return d;
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::CreateLoopback(int frequency) {
    PrepareOpenAlEnvironment();
    const LoopbackCalls& lb = Loopback();
    if (!lb.open || !lb.render || !lb.supported) {
        engine::Debug::LogError("Audio: OpenAL has no loopback device (ALC_SOFT_loopback missing)");
        return nullptr;
    }
    ALCdevice* device = lb.open(nullptr);
    if (!device) {
        engine::Debug::LogError("Audio: cannot open an OpenAL loopback device: " + AlcError(nullptr));
        return nullptr;
    }
    // A rate of zero or less is turned away before OpenAL is asked about it.
    if (frequency <= 0 || !lb.supported(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        engine::Debug::LogError("Audio: OpenAL loopback cannot mix stereo float at " + std::to_string(frequency) + " Hz");
        return nullptr;
    }
    // A loopback context has no hardware to take a format from, so it must be told one. Render
    // relies on this choice: two floats for each frame.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, frequency, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        const std::string why = AlcError(device);
        alcCloseDevice(device);
        engine::Debug::LogError("Audio: cannot start OpenAL on a loopback device: " + why);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, true, frequency, "loopback"));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback, int frequency,
                                     std::string name)
    : device_(device), context_(context), loopback_(loopback), frequency_(frequency), name_(std::move(name)) {
    // Must come first: the al* calls below act on whichever context is current.
    MakeCurrent();
    // Sources play at the listener: no distance model needed.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, kMasterGain);
}

// The order matters. Sources go first, because OpenAL will not delete a buffer that a source still
// holds. The buffers are cleared by hand while the context exists; the destructor of buffers_ runs
// after this body and then finds nothing left to delete. The context is released before it is
// destroyed, and the device closes last.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    MakeCurrent();
    for (const Tail& t : tails_) DeleteTail(t);
    tails_.clear();
    for (auto& [id, x] : voices_) {
        alSourceStop(x.source);
        alSourcei(x.source, AL_BUFFER, 0);
        alDeleteSources(1, &x.source);
    }
    voices_.clear();
    buffers_.Clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlAudioDevice::MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Null for an id that is not in use, 0 included, since ids count up from 1. The pointer stays good
// while other voices are added, until this voice is erased.
OpenAlAudioDevice::Voice* OpenAlAudioDevice::Find(VoiceId v) {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}
const OpenAlAudioDevice::Voice* OpenAlAudioDevice::Find(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

// Also makes the context current, so Pause and Resume need no call of their own. A query that
// fails reads as stopped.
ALint OpenAlAudioDevice::SourceState(const Voice& x) const {
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(x.source, AL_SOURCE_STATE, &state);
    return state;
}

// --- voices ---

ALuint OpenAlAudioDevice::NewSource() {
    MakeCurrent();
    // Drops any older error, so the check below speaks only of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    // The default ceiling is 1, which would hold a gain of 4 down to 1.
    alSourcef(source, AL_MAX_GAIN, kMaxGain);
    return source;
}

VoiceId OpenAlAudioDevice::CreateVoice() {
    const ALuint source = NewSource();
    if (!source) {
        // Logged once per shortage: DestroyVoice resets the flag when it gives a source back.
        if (!loggedNoSources_)
            engine::Debug::LogError("Audio: OpenAL has no source left (" + std::to_string(voices_.size()) +
                                    " in use); further sounds are dropped");
        loggedNoSources_ = true;
        return 0;
    }
    const VoiceId id = ++lastId_;
    voices_.emplace(id, Voice{source, nullptr, 0});
    return id;
}

// The old source keeps playing undisturbed as a tail, while x gets an idle one with the same loop,
// pitch, gain and buffer. Nothing in x changes until the new source exists, so on failure the
// caller's own alSourceStop ends the sound.
bool OpenAlAudioDevice::Release(Voice& x) {
    if (SourceState(x) != AL_PLAYING) return false;
    const ALuint fresh = NewSource();
    if (!fresh) return false;  // no source to spare: cut, as before
    ALfloat gain = x.gain;
    // Takes the gain in force on the source, not the one asked for: with x.gain at 12 the source
    // plays at 10, and the fade starts from there.
    alGetSourcef(x.source, AL_GAIN, &gain);
    tails_.push_back(Tail{x.source, x.clip, gain, kReleaseSeconds});
    x.source = fresh;
    alSourcei(fresh, AL_LOOPING, x.loop ? AL_TRUE : AL_FALSE);
    alSourcef(fresh, AL_PITCH, x.pitch);
    alSourcef(fresh, AL_GAIN, std::clamp(x.gain, 0.0f, kMaxGain));
    // After Stop the voice must still be able to Play the same clip, so the buffer is attached
    // again.
    if (x.clip) alSourcei(fresh, AL_BUFFER, static_cast<ALint>(buffers_.BufferFor(x.clip)));
    return true;
}

void OpenAlAudioDevice::FadeTails(float dt) {
    if (tails_.empty()) return;
    MakeCurrent();
    for (auto it = tails_.begin(); it != tails_.end();) {
        it->left -= dt;
        ALint state = AL_STOPPED;
        alGetSourcei(it->source, AL_SOURCE_STATE, &state);
        // A clip that runs out before its fade does is dropped early.
        if (it->left <= 0 || state != AL_PLAYING) {
            DeleteTail(*it);
            it = tails_.erase(it);
            continue;
        }
        // A straight line down to zero: a tail that began at 0.8 with 0.175 of its 0.35 seconds
        // left is set to 0.4.
        alSourcef(it->source, AL_GAIN, it->gain * it->left / kReleaseSeconds);
        ++it;
    }
}

void OpenAlAudioDevice::DeleteTail(const Tail& t) {
    alSourceStop(t.source);
    alSourcei(t.source, AL_BUFFER, 0);
    alDeleteSources(1, &t.source);
}

void OpenAlAudioDevice::DestroyVoice(VoiceId v) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    MakeCurrent();
    Release(it->second);  // a voice going away mid-sound fades out too
    // This is the idle replacement if Release succeeded, or the voice's original source if it did
    // not; either way it is the one to delete.
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
    loggedNoSources_ = false;
}

void OpenAlAudioDevice::SetClip(VoiceId v, const AudioClipPtr& clip) {
    Voice* x = Find(v);
    if (!x) return;
    MakeCurrent();
    // Has to run before x->clip changes, because the tail copies that pointer to keep the old
    // buffer alive.
    Release(*x);
    alSourceStop(x->source);
    // A buffer may only change on a stopped source; 0 detaches.
    const ALuint buffer = buffers_.BufferFor(clip);
    alSourcei(x->source, AL_BUFFER, static_cast<ALint>(buffer));
    x->clip = clip;
    x->stoppedOffset = 0;
}

void OpenAlAudioDevice::SetLoop(VoiceId v, bool loop) {
    if (Voice* x = Find(v)) {
        MakeCurrent();
        x->loop = loop;
        alSourcei(x->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlAudioDevice::SetPitch(VoiceId v, float pitch) {
    Voice* x = Find(v);
    // Zero, negative and non-finite pitches are ignored, and the earlier pitch stays in force.
    if (!x || !std::isfinite(pitch) || !(pitch > 0)) return;
    MakeCurrent();
    x->pitch = pitch;
    alSourcef(x->source, AL_PITCH, pitch);
}

void OpenAlAudioDevice::SetGain(VoiceId v, float gain) {
    Voice* x = Find(v);
    if (!x || !std::isfinite(gain)) return;
    MakeCurrent();
    // Kept as given; only the value sent to the source is clamped.
    x->gain = gain;
    alSourcef(x->source, AL_GAIN, std::clamp(gain, 0.0f, kMaxGain));
}

void OpenAlAudioDevice::Play(VoiceId v) {
    Voice* x = Find(v);
    if (!x) return;
    MakeCurrent();
    // alSourcePlay resumes a paused source; rewinding first makes it a fresh start.
    alSourceRewind(x->source);
    alSourcePlay(x->source);
    x->stoppedOffset = 0;
}

void OpenAlAudioDevice::Pause(VoiceId v) {
    Voice* x = Find(v);
    // The state check matters in Resume too: alSourcePlay on a stopped source would start it from
    // the beginning.
    if (x && SourceState(*x) == AL_PLAYING) alSourcePause(x->source);
}

void OpenAlAudioDevice::Resume(VoiceId v) {
    Voice* x = Find(v);
    if (x && SourceState(*x) == AL_PAUSED) alSourcePlay(x->source);
}

void OpenAlAudioDevice::Stop(VoiceId v) {
    Voice* x = Find(v);
    if (!x) return;
    MakeCurrent();
    Release(*x);
    // Does the work when Release declined, as for a paused voice, which ends without a tail.
    alSourceStop(x->source);
    x->stoppedOffset = 0;
}

VoiceState OpenAlAudioDevice::State(VoiceId v) const {
    const Voice* x = Find(v);
    if (!x) return VoiceState::Stopped;
    switch (SourceState(*x)) {
        case AL_PLAYING: return VoiceState::Playing;
        case AL_PAUSED: return VoiceState::Paused;
        default: return VoiceState::Stopped;  // AL_INITIAL or AL_STOPPED
    }
}

float OpenAlAudioDevice::Offset(VoiceId v) const {
    const Voice* x = Find(v);
    if (!x) return 0;
    const ALint state = SourceState(*x);
    if (state != AL_PLAYING && state != AL_PAUSED) return x->stoppedOffset;
    ALfloat seconds = 0;
    alGetSourcef(x->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::SetOffset(VoiceId v, float seconds) {
    Voice* x = Find(v);
    if (!x || !x->clip || !std::isfinite(seconds)) return;
    const float at = std::clamp(seconds, 0.0f, x->clip->length);
    const ALint state = SourceState(*x);
    if (state != AL_PLAYING && state != AL_PAUSED) {
        x->stoppedOffset = at;  // like the null device: kept, and Play starts from 0 all the same
        return;
    }
    // OpenAL refuses an offset at or past the end: take the last frame.
    const float last = x->clip->samples > 0 ? float(double(x->clip->samples - 1) / x->clip->frequency) : 0.0f;
    // For 44100 samples at 44100 Hz the last frame starts at about 0.99998 s, so a request for 1.0
    // lands there.
    alSourcef(x->source, AL_SEC_OFFSET, std::min(at, last));
}

// --- frame ---

void OpenAlAudioDevice::Advance(float realDt) {
    MakeCurrent();
    // Done before the time check, so dead clips are freed even on a frame with no elapsed time.
    buffers_.Prune();
    if (!std::isfinite(realDt) || !(realDt > 0)) return;
    if (!loopback_) {  // the sound card mixes on its own: the fades move a frame at a time
        FadeTails(realDt);
        return;
    }
    // Carries the fraction over so that rounding never drifts: at 44100 Hz, steps of 0.0125 s are
    // about 551.25 frames each, so 551 are mixed and every fourth step or so yields one more.
    renderCarry_ += double(realDt) * frequency_;
    const double whole = std::floor(renderCarry_);
    renderCarry_ -= whole;
    int frames = static_cast<int>(std::min(whole, double(INT32_MAX)));
    // While sounds fade, mix in short steps so each fade is a smooth ramp.
    constexpr int kFadeStep = 256;
    while (!tails_.empty() && frames > 0) {
        const int n = std::min(frames, kFadeStep);
        // Mixing comes before the fade step, so each slice is heard at the gain set before it.
        // With a tail active, 735 frames go as 256, 256 and 223.
        Render(n);
        FadeTails(static_cast<float>(n) / static_cast<float>(frequency_));
        frames -= n;
    }
    Render(frames);
}

// Called directly, this mixes sound but does not move the fades; only Advance does that.
void OpenAlAudioDevice::Render(int frames) {
    if (!loopback_ || frames <= 0) return;
    MakeCurrent();
    constexpr int kChunk = 4096;  // frames a call: bounds the scratch buffer
    scratch_.resize(2 * kChunk);
    while (frames > 0) {
        const int n = std::min(frames, kChunk);
        Loopback().render(device_, scratch_.data(), n);
        // Mixing moves the sources on even when nothing is captured. Each frame adds two floats,
        // and rendered grows until its user empties it.
        if (capture) rendered.insert(rendered.end(), scratch_.begin(), scratch_.begin() + 2 * n);
        frames -= n;
    }
}

}  // namespace desktop
