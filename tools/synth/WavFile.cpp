// 16-bit PCM WAV encoding and writing.
#include "WavFile.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace synth {

namespace {
// Low byte first, as WAV requires, whatever the host's byte order: 0x1234 is stored as 34 12.
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
// Byte by byte: GCC 12 misreads a ranged insert into the still-empty vector
// as an overflow (-Wstringop-overflow).
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::int16_t WavFile::ToPcm16(float x) {
    // NaN fails both clamp comparisons below and would reach the integer cast, which is undefined
    // for it.
    if (!(x == x)) return 0;  // NaN
    const float scaled = std::round(x * 32767.f);
    // Clamping comes before the cast because an out-of-range float has no defined 16-bit result.
    // An input of 1.2 scales to about 39320 and returns 32767, while 0.5 scales to 16383.5 and
    // rounds to 16384.
    if (scaled >= 32767.f) return 32767;
    if (scaled <= -32767.f) return -32767;  // symmetric, so a peak never reads louder below zero
    return static_cast<std::int16_t>(scaled);
}

std::vector<std::uint8_t> WavFile::Encode(const Clip& c) {
    const auto dataBytes = static_cast<std::uint32_t>(c.samples.size() * 2);
    const auto blockAlign = static_cast<std::uint16_t>(c.channels * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // Counts what follows this field: the 44-byte header less the 8 bytes so far, plus the
    // samples. 100 stereo frames make 400 data bytes, so 436.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<std::uint16_t>(c.channels));
    Put32(b, static_cast<std::uint32_t>(c.sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 4 = 176400.
    Put32(b, static_cast<std::uint32_t>(c.sampleRate) * blockAlign);
    Put16(b, blockAlign);
    Put16(b, 16);  // bits per sample
    PutTag(b, "data");
    Put32(b, dataBytes);
    // The cast keeps the two's complement bits, so -1 is written as FF FF.
    for (float s : c.samples) Put16(b, static_cast<std::uint16_t>(ToPcm16(s)));
    return b;
}

void WavFile::Write(const std::string& path, const Clip& c) {
    const std::vector<std::uint8_t> bytes = Encode(c);
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error(tmp + ": cannot open for writing: " + std::strerror(errno));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes out buffered bytes so the check below sees a late failure, which the destructor
        // would swallow.
        out.flush();
        if (!out) throw std::runtime_error(tmp + ": write failed: " + std::strerror(errno));
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw std::runtime_error(path + ": cannot replace: " + ec.message());
    }
}

}  // namespace synth
