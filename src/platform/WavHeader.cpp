// The WAV chunk walk: RIFF/WAVE, fmt, then the data chunk's size.
#include "WavHeader.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {
// Built byte by byte, so the little-endian fields read the same on any host. The top byte is
// widened first: shifted as an int, 0x80 or more would reach the sign bit.
std::uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }
}  // namespace

AudioClipPtr ReadWavHeaderClip(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot open the file");
    in.seekg(0, std::ios::end);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);

    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        Fail("not a WAV file (no RIFF/WAVE header)");

    bool haveFmt = false;
    int channels = 0, rate = 0, blockAlign = 0;
    std::uint64_t pos = 12;
    // A chunk header is 8 bytes and must fit, so body cannot pass the end of the file and fileSize
    // - body below cannot wrap.
    while (pos + 8 <= fileSize) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        const std::uint64_t size = U32(head + 4);
        const std::uint64_t body = pos + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // A longer fmt chunk is accepted; the bytes past 16 are skipped when pos moves on.
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) Fail("fmt chunk is truncated");
            channels = U16(fmt + 2);
            rate = static_cast<int>(U32(fmt + 4));
            blockAlign = U16(fmt + 12);
            // Zero must not get through, as blockAlign and rate are divisors below.
            if (channels <= 0 || rate <= 0 || blockAlign <= 0)
                Fail("bad fmt chunk (channels " + std::to_string(channels) + ", sample rate " + std::to_string(rate) +
                     ", block align " + std::to_string(blockAlign) + ")");
            haveFmt = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFmt) Fail("data chunk before the fmt chunk");
            // Streaming writers leave the size unset; take what the file holds.
            const std::uint64_t bytes = std::min<std::uint64_t>(size, fileSize - body);
            auto clip = std::make_shared<AudioClip>();
            clip->name = std::filesystem::path(path).stem().string();
            clip->channels = channels;
            clip->frequency = rate;
            // A block holds one sample for every channel, so 176400 bytes in 4-byte blocks give
            // 44100 samples, 1 second at 44100 Hz. A partial last block is dropped.
            clip->samples = static_cast<std::int64_t>(bytes / static_cast<std::uint64_t>(blockAlign));
            clip->length = static_cast<float>(double(clip->samples) / rate);
            return clip;
        }
        // After a 5-byte body at 44 the next header is at 44 + 5 + 1 = 50. The sum is 64-bit, so a
        // huge size ends the loop instead of wrapping.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    Fail(haveFmt ? "no data chunk" : "no fmt chunk");
}

}  // namespace engine
