// The two mixer groups, their dB parameters and the dB-to-gain curve.
#include "AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "Log.h"

namespace engine {

namespace {
// The group whose volume parameter is named `parameter`, or null; const for
// a const mixer.
template <typename Mixer>
auto* GroupOfParameter(Mixer& m, std::string_view parameter) {
    return parameter == m.music.volumeParameter ? &m.music
           : parameter == m.sfx.volumeParameter ? &m.sfx
                                                : nullptr;
}
}  // namespace

float AudioMixer::DbToGain(float dB) {
    // The controller computes -80 dB as 20 log10(0.0001), which may land a hair above it.
    if (!(dB > kMinDb + 0.001f)) return 0.0f;
    return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

float AudioMixerGroup::gain() const { return AudioMixer::DbToGain(volumeDb); }

AudioMixer::AudioMixer()
    : music{"Music", "musicVol", 0, this}, sfx{"SFX", "sfxVol", 0, this} {}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    if (name == music.name) return &music;
    if (name == sfx.name) return &sfx;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    AudioMixerGroup* g = GroupOfParameter(*this, parameter);
    if (!g) {
        Debug::LogError("AudioMixer: SetFloat: no parameter \"" + std::string(parameter) + "\"");
        return false;
    }
    if (std::isnan(dB)) {
        Debug::LogError("AudioMixer: SetFloat(\"" + std::string(parameter) + "\"): value is not a number");
        return false;
    }
    g->volumeDb = std::clamp(dB, kMinDb, kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    const AudioMixerGroup* g = GroupOfParameter(*this, parameter);
    if (!g) return false;
    dB = g->volumeDb;
    return true;
}

}  // namespace engine
