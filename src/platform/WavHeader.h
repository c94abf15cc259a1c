// Reads a WAV file's header (RIFF/WAVE, fmt and data chunks) without its
// samples, so headless runs without a decoder still get clips of the right
// length, channels and rate.
#pragma once

#include <string>

#include "AudioClip.h"

namespace engine {

// A silent clip named after the file (without folder and extension).
// Throws std::runtime_error saying what is wrong with the file.
AudioClipPtr ReadWavHeaderClip(const std::string& path);

}  // namespace engine
