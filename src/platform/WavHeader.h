// Reads a WAV file's header (RIFF/WAVE, fmt and data chunks) without its
// samples, so headless runs without a decoder still get clips of the right
// length, channels and rate; and decodes integer PCM WAV files whole, for
// the builds without a sound-file library (the browser's).
#pragma once

#include <string>

#include "AudioClip.h"

namespace engine {

// A silent clip named after the file (without folder and extension).
// Throws std::runtime_error saying what is wrong with the file.
AudioClipPtr ReadWavHeaderClip(const std::string& path);

// The clip with its samples: 8- or 16-bit integer PCM, mono or stereo, at
// most `maxSeconds` long. Throws std::runtime_error saying what is wrong
// (not PCM, other sample sizes, too long, empty, truncated data).
AudioClipPtr ReadWavClip(const std::string& path, double maxSeconds);

}  // namespace engine
