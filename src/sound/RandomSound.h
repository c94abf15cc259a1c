// RandomSound: one weighted alternative of a character's sound pool.
#pragma once

#include "AudioClipInfo.h"

namespace QV::Sound::Data {

struct RandomSound {
    AudioClipInfo sfx;
    float chance = 0;  ///< weight in points of 100; reset at start, changed by every draw
};

}  // namespace QV::Sound::Data
