// The music and effects volumes a player sets with the settings' sliders,
// kept in the settings store as whole percents (0 to 100, 100 by default)
// and applied through the two mixer groups' dB parameters ("musicVol",
// "sfxVol"). They sit under the music and sound switches, which keep their
// own behaviour: a switch stops or pauses, a volume only scales.
#pragma once

#include "platform/AudioMixer.h"
#include "platform/SettingsStore.h"

namespace volume {

inline constexpr const char* kMusicKey = "volume_music";
inline constexpr const char* kSfxKey = "volume_sfx";

struct Levels {
    int music = 100;  ///< percent
    int sfx = 100;

    // A stored value outside [0, 100] is clamped; a missing one is 100.
    static Levels Read(const engine::SettingsStore& store);
    // Stores one volume (clamped) and writes the store at once.
    static void Store(engine::SettingsStore& store, const char* key, int percent);
};

// The mixer attenuation of a percent: the gain is the slider's share to the
// power 1.5 (half way is -9 dB, clearly quieter than the -6 of a straight
// line; 1 % is -60 dB, still above silence); 0 is silence.
float PercentToDb(int percent);
// Sets both groups' parameters from `levels`.
void Apply(engine::AudioMixer& mixer, const Levels& levels);

}  // namespace volume
