// Reading, storing and applying the volumes.
#include "VolumeSettings.h"

#include <algorithm>
#include <cmath>

namespace volume {

Levels Levels::Read(const engine::SettingsStore& store) {
    return {std::clamp(store.GetInt(kMusicKey, 100), 0, 100), std::clamp(store.GetInt(kSfxKey, 100), 0, 100)};
}

void Levels::Store(engine::SettingsStore& store, const char* key, int percent) {
    store.SetInt(key, std::clamp(percent, 0, 100));
    store.Save();
}

float PercentToDb(int percent) {
    // Zero and below return here because the logarithm has no finite value for them.
    if (percent <= 0) return engine::AudioMixer::kMinDb;
    // Capping at 100 keeps the result from rising above 0 dB: 150 gives share 1.
    const float share = static_cast<float>(std::min(percent, 100)) / 100.0f;
    // The factor 30 is the usual 20 dB per decade times the 1.5 power, so 10 % gives -30 dB.
    return std::max(engine::AudioMixer::kMinDb, 30.0f * std::log10(share));
}

// Store leaves the mixer untouched, so a changed percent also has to be passed through here.
void Apply(engine::AudioMixer& mixer, const Levels& levels) {
    mixer.SetFloat(mixer.music.volumeParameter, PercentToDb(levels.music));
    mixer.SetFloat(mixer.sfx.volumeParameter, PercentToDb(levels.sfx));
}

}  // namespace volume
