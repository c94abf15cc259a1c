// AudioSystem: owns the audio device (a NullAudioDevice unless a host sets
// another), the mixer, the list of live sources and the clip loader. The
// engine calls Advance once a frame, after LateUpdate, with the real frame
// time: sources keep playing while the time scale is 0.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "AudioClip.h"
#include "AudioDevice.h"
#include "AudioMixer.h"
#include "Ref.h"

namespace engine {

class AudioSource;
class NullAudioDevice;

class AudioSystem {
public:
    // Reads the file at `path` into a clip; throws std::exception with a
    // message naming what is wrong when it cannot.
    using ClipLoader = std::function<AudioClipPtr(const std::string& path)>;

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Pushes source settings to the device, then advances it by `realDt`.
    void Advance(float realDt);

    // Replaces the device (null: a new NullAudioDevice). Sources stop and get
    // new voices on the new device when next used: call it at start-up.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }
    // The device when it is the null device, else null.
    NullAudioDevice* nullDevice() { return null_; }

    AudioMixer& mixer() { return mixer_; }

    // The loader used by LoadClip. Without one, WAV files are read for their
    // header only and give silent clips of the right length.
    void SetClipLoader(ClipLoader loader) { loader_ = std::move(loader); }
    // The clip at `path`, loaded once and cached; null, with an error line
    // naming the path and the reason, when it cannot be loaded.
    AudioClipPtr LoadClip(const std::string& path);

    // Sources that have used the device and still exist.
    std::size_t sourceCount() const;
    // Frames advanced so far (the engine advances once a frame).
    std::uint64_t framesAdvanced() const { return frames_; }

private:
    friend class AudioSource;
    void Track(AudioSource& s);
    // Playback began at `frame` (the engine's frameCount): on the null device a
    // start inside a frame not yet advanced counts from the end of that frame.
    void Started(VoiceId v, std::uint64_t frame);

    std::unique_ptr<AudioDevice> device_;
    NullAudioDevice* null_ = nullptr;
    AudioMixer mixer_;
    std::vector<Ref<AudioSource>> sources_;
    ClipLoader loader_;
    std::unordered_map<std::string, AudioClipPtr> cache_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
