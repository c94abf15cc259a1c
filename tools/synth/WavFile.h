// 16-bit PCM WAV output, written by hand (a RIFF header and the samples) so
// the bytes depend on nothing but the clip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Clip.h"

namespace synth {

class WavFile {
public:
    // The whole file: RIFF/WAVE header, "fmt " and "data" chunks.
    static std::vector<std::uint8_t> Encode(const Clip& c);
    // Writes a temporary file beside `path` and renames it over `path`, so a
    // failed run never leaves half a clip. Throws std::runtime_error naming the file.
    static void Write(const std::string& path, const Clip& c);
    // Rounds to the nearest 16-bit value, clamping at full scale.
    static std::int16_t ToPcm16(float x);
};

}  // namespace synth
