// The two mixer groups, their dB parameters and the dB-to-gain curve.
#include "AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "Log.h"

namespace engine {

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
    AudioMixerGroup* g = parameter == music.volumeParameter ? &music
                         : parameter == sfx.volumeParameter ? &sfx
                                                            : nullptr;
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
    if (parameter == music.volumeParameter) {
        dB = music.volumeDb;
        return true;
    }
    if (parameter == sfx.volumeParameter) {
        dB = sfx.volumeDb;
        return true;
    }
    return false;
}

}  // namespace engine
