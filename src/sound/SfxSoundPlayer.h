// SfxSoundPlayer: plays one sound effect through the sound controller: the
// standard UI click, a catalogue effect by name or an entry set directly,
// now or after a delay in game or real time. With the click type and
// autoPlay it plays on every press of the button (or change of the toggle)
// found on its object when it is created. It does not consult the game's
// sound option.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "AudioClipInfo.h"
#include "platform/Component.h"

namespace QV::Sound {

class SfxSoundPlayer : public engine::Component {
public:
    enum class PlayType : std::int32_t { ButtonClick = 0, Name = 1, Clip = 2 };
    enum class TimeType : std::int32_t { Scaled = 0, Unscaled = 1 };

    // "Sound to play"
    PlayType typeToPlay = PlayType::ButtonClick;
    bool autoPlay = true;                     ///< ButtonClick: play on every press of the object's button or toggle
    std::string clipName;                     ///< Name: the catalogue effect, matched ignoring case
    std::optional<Data::AudioClipInfo> clip;  ///< Clip: the entry to play
    // "Sound settings"
    TimeType timeType = TimeType::Scaled;  ///< clock of the delay
    float delay = 0;                       ///< seconds before playing; 0 or less plays at once

    // Plays now, or after `delay`; each delayed call waits on its own.
    void Play();

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayNow();
    // Waits `seconds` on the chosen clock, then plays.
    engine::Routine PlayAfter(float seconds);
    bool hooked_ = false;
};

}  // namespace QV::Sound
