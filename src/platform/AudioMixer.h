// AudioMixer: the two mixer groups sources play through, "Music" and "SFX",
// each with one exposed volume parameter in dB ("musicVol", "sfxVol" unless
// renamed). A source's final gain is its volume x its group's gain.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AudioMixer;

struct AudioMixerGroup {
    std::string name;                  ///< "Music" or "SFX"
    std::string volumeParameter;       ///< name of the exposed dB parameter
    float volumeDb = 0;                ///< attenuation in dB, -80 (silent) to +20
    AudioMixer* audioMixer = nullptr;  ///< the mixer it belongs to

    // Linear gain of volumeDb; -80 dB and below is silence.
    float gain() const;
};

class AudioMixer {
public:
    static constexpr float kMinDb = -80;
    static constexpr float kMaxDb = 20;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup music;  ///< "Music", parameter "musicVol": the music and occlusion channels
    AudioMixerGroup sfx;    ///< "SFX", parameter "sfxVol": sound effects

    // The group named `name` ("Music", "SFX"), or null.
    AudioMixerGroup* FindGroup(std::string_view name);

    // Sets the parameter named `parameter` to `dB` (clamped to [-80, 20]).
    // False, with an error line, for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view parameter, float dB);
    // Reads the parameter into `dB`; false (and `dB` untouched) for an unknown name.
    bool GetFloat(std::string_view parameter, float& dB) const;

    static float DbToGain(float dB);
};

}  // namespace engine
