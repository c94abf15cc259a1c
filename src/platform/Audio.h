// The audio model in one include: clips, sources, the mixer, the device
// interface, the null device and the AudioSystem the engine advances.
#pragma once

#include "AudioClip.h"
#include "AudioDevice.h"
#include "AudioMixer.h"
#include "AudioSource.h"
#include "AudioSystem.h"
#include "NullAudioDevice.h"
