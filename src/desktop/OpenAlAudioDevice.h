// OpenAlAudioDevice: the engine's AudioDevice on OpenAL Soft. One OpenAL
// source a voice, one buffer a clip (shared, cached while the clip lives);
// playing state and offset are read back from OpenAL, so a clip ends when
// OpenAL has played it. Sources are non-positional: no distance or panning.
//
// Two kinds: a playback device (Create) that plays in real time on the
// sound card, and a loopback device (CreateLoopback) that mixes only when
// asked, as fast as asked; Advance then mixes the frame's real time, so
// tests hear real OpenAL behaviour on the engine's frame clock.
//
// A voice stopped, or given another clip, while it plays is not cut off:
// its sound fades out over kReleaseSeconds on a source of its own while the
// voice is at once free (stopped, or playing its new clip), so the music
// that a jingle replaces fades under it instead of clicking off. Every
// source is mixed at kMasterGain, the headroom that keeps a fight's blows,
// shouts and music together under full scale; the playback device also asks
// for OpenAL's output limiter, so nothing that still adds up past it clips.
//
// Main loop only. Each call makes this device's context current, so
// several devices (a test's loopback beside the game's) can coexist.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "OpenAlClipBuffers.h"
#include "platform/AudioDevice.h"

namespace desktop {

class OpenAlAudioDevice : public engine::AudioDevice {
public:
    // Highest linear gain a source accepts: the mixer groups go up to +20 dB.
    static constexpr float kMaxGain = 10;
    // The fade of a voice stopped or re-clipped while it plays.
    static constexpr float kReleaseSeconds = 0.35f;
    // The whole mix's gain (-6 dB): room for a strike's four clips over the music.
    static constexpr float kMasterGain = 0.5f;

    // The default sound output, or, when none can be opened (no sound card,
    // CI, ALSOFT_DRIVERS=null), the engine's NullAudioDevice after one log
    // line "Audio: no sound device (<why>); continuing without sound".
    static std::unique_ptr<engine::AudioDevice> Create();
    // The same with a named OpenAL device ("" is the default output).
    static std::unique_ptr<engine::AudioDevice> Create(const std::string& deviceName);
    // A loopback device mixing stereo float at `frequency`; null, with an
    // error line, when OpenAL lacks ALC_SOFT_loopback or refuses the format.
    static std::unique_ptr<OpenAlAudioDevice> CreateLoopback(int frequency = 44100);

    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    engine::VoiceId CreateVoice() override;
    void DestroyVoice(engine::VoiceId v) override;
    void SetClip(engine::VoiceId v, const engine::AudioClipPtr& clip) override;
    void SetLoop(engine::VoiceId v, bool loop) override;
    void SetPitch(engine::VoiceId v, float pitch) override;
    void SetGain(engine::VoiceId v, float gain) override;
    void Play(engine::VoiceId v) override;
    void Pause(engine::VoiceId v) override;
    void Resume(engine::VoiceId v) override;
    void Stop(engine::VoiceId v) override;
    engine::VoiceState State(engine::VoiceId v) const override;
    float Offset(engine::VoiceId v) const override;
    void SetOffset(engine::VoiceId v, float seconds) override;
    // Loopback: mixes realDt of sound. Both kinds: frees buffers of dead clips.
    void Advance(float realDt) override;

    // --- loopback ---
    bool loopback() const { return loopback_; }
    int frequency() const { return frequency_; }
    // Mixes `frames` stereo frames now (loopback only; nothing otherwise).
    void Render(int frames);
    bool capture = false;         ///< loopback: append what is mixed to `rendered`
    std::vector<float> rendered;  ///< loopback capture: interleaved stereo, -1..1

    // --- inspection ---
    const std::string& deviceName() const { return name_; }
    std::size_t voiceCount() const { return voices_.size(); }
    std::size_t bufferCount() const { return buffers_.size(); }
    std::size_t releasingCount() const { return tails_.size(); }  ///< voices' sounds still fading out

private:
    struct Voice {
        ALuint source = 0;
        engine::AudioClipPtr clip;  ///< keeps the clip, hence its buffer, alive
        float stoppedOffset = 0;    ///< offset set while stopped (OpenAL keeps none then)
        float gain = 1, pitch = 1;  ///< as last set, for a fresh source
        bool loop = false;
    };
    // A voice's sound fading out on the source it played on.
    struct Tail {
        ALuint source = 0;
        engine::AudioClipPtr clip;  ///< keeps its buffer alive until it is silent
        float gain = 1;             ///< where the fade starts
        float left = 0;             ///< seconds of fade to go
    };
    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback, int frequency, std::string name);
    void MakeCurrent() const;
    Voice* Find(engine::VoiceId v);
    const Voice* Find(engine::VoiceId v) const;
    ALint SourceState(const Voice& x) const;
    ALuint NewSource();
    // When x plays, hands its source over to a fading tail and gives x a
    // fresh one with its settings; false when it does not play (or no
    // source is left, and it is simply stopped).
    bool Release(Voice& x);
    void FadeTails(float dt);
    void DeleteTail(const Tail& t);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    int frequency_ = 44100;
    std::string name_;
    double renderCarry_ = 0;  // fraction of a frame not yet mixed (loopback)
    std::vector<float> scratch_;
    OpenAlClipBuffers buffers_;
    std::unordered_map<engine::VoiceId, Voice> voices_;
    std::vector<Tail> tails_;
    engine::VoiceId lastId_ = 0;
    bool loggedNoSources_ = false;
};

}  // namespace desktop
