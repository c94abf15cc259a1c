// DefaultFighterSound: a group of entries the catalogue format carries but no
// operation of the game reads (the editor groups are noted per block).
#pragma once

#include "AudioClipInfo.h"

namespace QV::Sound::Data {

struct DefaultFighterSound {
    // "Shooter"
    AudioClipInfo onShootSFX;
    AudioClipInfo onShooterBallSwapSFX;
    // "Hit and destruction"
    AudioClipInfo onHitSFX;
    AudioClipInfo onMergeSFX;
    AudioClipInfo onDestroySFX;
    AudioClipInfo onMissDestroySFX;
    // "Movement"
    AudioClipInfo onCaterpillarReleaseRollSFX;
    AudioClipInfo fillUpSFX;
    AudioClipInfo fillUpStopSFX;
    // "Special actions"
    AudioClipInfo onHitIceSFX;
    AudioClipInfo onHitLianaSFX;
    AudioClipInfo OnHitRavenSFX;
};

}  // namespace QV::Sound::Data
