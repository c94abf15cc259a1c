// The audio system: its device, the sources it syncs each frame, the clip cache.
#include "AudioSystem.h"

#include <exception>

#include "AudioSource.h"
#include "Log.h"
#include "NullAudioDevice.h"
#include "WavHeader.h"

namespace engine {

AudioSystem::AudioSystem() { SetDevice(nullptr); }

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Voices belong to the old device and go with it.
    for (auto& s : sources_)
        if (s) s->ForgetVoices();
    sources_.clear();
    if (!device) device = std::make_unique<NullAudioDevice>();
    null_ = dynamic_cast<NullAudioDevice*>(device.get());
    device_ = std::move(device);
}

void AudioSystem::Track(AudioSource& s) {
    if (s.tracked_) return;
    s.tracked_ = true;
    sources_.emplace_back(&s);
}

void AudioSystem::Started(VoiceId v, std::uint64_t frame) {
    // The engine counts frames from 1 and advances audio once in each, so a
    // frame number ahead of ours means the frame's time is not yet counted.
    if (null_ && frame > frames_) null_->HoldThisFrame(v);
}

void AudioSystem::Advance(float realDt) {
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    for (auto& s : sources_) s->Sync();
    device_->Advance(realDt);
    ++frames_;
}

std::size_t AudioSystem::sourceCount() const {
    std::size_t n = 0;
    for (auto& s : sources_)
        if (s) ++n;
    return n;
}

AudioClipPtr AudioSystem::LoadClip(const std::string& path) {
    if (path.empty()) {
        Debug::LogError("Audio: LoadClip: empty path");
        return nullptr;
    }
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    AudioClipPtr clip;
    try {
        clip = loader_ ? loader_(path) : ReadWavHeaderClip(path);
    } catch (const std::exception& e) {
        Debug::LogError("Audio: cannot load clip \"" + path + "\": " + e.what());
        return nullptr;
    }
    if (!clip) {
        Debug::LogError("Audio: cannot load clip \"" + path + "\": the loader returned no clip");
        return nullptr;
    }
    cache_.emplace(path, clip);
    return clip;
}

}  // namespace engine
