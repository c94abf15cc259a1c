// AudioClipInfo: one catalogue entry, a clip together with the playback rules
// the sound controller applies to it (looping, how it stops, what a repeat
// request does, pitch).
#pragma once

#include <cstdint>
#include <string>

#include "platform/AudioClip.h"

namespace QV::Sound::Data {

struct AudioClipInfo {
    // How a stop request ends the entry.
    enum class StopType : std::int32_t { Stop = 0, Fadeout = 1 };
    // What a request does while the entry is already playing.
    enum class OnSameSound : std::int32_t { Cutoff = 0, OneShot = 1 };

    engine::AudioClipPtr AudioClip;                       ///< the sound; its name is the entry's name for look-ups
    StopType stopType = StopType::Stop;
    float fadeOutTime = 0;                                ///< seconds of a fade-out (stopType Fadeout)
    bool loop = false;
    OnSameSound onSoundAlreadyPlaying = OnSameSound::Cutoff;  ///< Cutoff restarts, OneShot layers a copy
    bool overrideDefaultPitch = false;                    ///< start at defaultPitch, not the controller's pitch
    float defaultPitch = 0;
    bool canIncreasePitchOnSoundRepeat = true;            ///< a repeat raises the playing copy's pitch
    bool overrideDefaultPitchIncrease = false;            ///< step by increasePitch, not the controller's step
    float increasePitch = 0;

    // The clip's asset name, or "" when the entry has no clip.
    const std::string& name() const {
        static const std::string none;
        return AudioClip ? AudioClip->name : none;
    }
};

}  // namespace QV::Sound::Data
