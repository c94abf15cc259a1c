// The WAV chunk walk: RIFF/WAVE, fmt, then the data chunk's size; and the
// decoder of the data chunk's integer PCM samples.
#include "WavHeader.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {
// WAV numbers are little-endian: 44 AC 00 00 gives 0xAC44, or 44100. The top byte is widened to
// unsigned before its shift, because as a promoted int a byte of 0x80 or more would reach the sign
// bit.
std::uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// What the header says and where the samples are.
struct Layout {
    int format = 0;  // 1: integer PCM, 0xFFFE: extensible (its subformat follows)
    int channels = 0, rate = 0, blockAlign = 0, bits = 0;
    std::uint64_t dataPos = 0, dataBytes = 0;
};

// Goes from chunk to chunk by absolute position and returns at the first data chunk, so unknown
// chunks are skipped and whatever follows the samples is never looked at. The stream is left just
// past the data chunk's head or wherever the last read ended, so callers seek to dataPos
// themselves.
Layout Walk(std::ifstream& in) {
    if (!in) Fail("cannot open the file");
    in.seekg(0, std::ios::end);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);

    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        Fail("not a WAV file (no RIFF/WAVE header)");

    bool haveFmt = false;
    Layout l;
    std::uint64_t pos = 12;
    // This bound also keeps body at or below fileSize, so the subtraction for dataBytes cannot
    // wrap. The position is 64 bits wide, so adding a 32-bit chunk size does not overflow it.
    while (pos + 8 <= fileSize) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        const std::uint64_t size = U32(head + 4);
        const std::uint64_t body = pos + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // Only the 16 common bytes are read; a longer fmt chunk needs no extra care, as the
            // next round seeks by its stated size.
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) Fail("fmt chunk is truncated");
            l.format = U16(fmt);
            l.channels = U16(fmt + 2);
            l.rate = static_cast<int>(U32(fmt + 4));
            l.blockAlign = U16(fmt + 12);
            l.bits = U16(fmt + 14);
            // ClipOf divides by the block align and the rate, so zeros must stop here.
            if (l.channels <= 0 || l.rate <= 0 || l.blockAlign <= 0)
                Fail("bad fmt chunk (channels " + std::to_string(l.channels) + ", sample rate " +
                     std::to_string(l.rate) + ", block align " + std::to_string(l.blockAlign) + ")");
            haveFmt = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFmt) Fail("data chunk before the fmt chunk");
            // Streaming writers leave the size unset; take what the file holds.
            l.dataPos = body;
            // With a size of 0xFFFFFFFF, a body at 44 and a file of 1044 bytes, this gives 1000.
            l.dataBytes = std::min<std::uint64_t>(size, fileSize - body);
            return l;
        }
        // A chunk at 12 with size 5 has its body at 20 and the next chunk at 26, not 25.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    Fail(haveFmt ? "no data chunk" : "no fmt chunk");
}

std::shared_ptr<AudioClip> ClipOf(const std::string& path, const Layout& l) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(path).stem().string();
    clip->channels = l.channels;
    clip->frequency = l.rate;
    // Counts frames, one value per channel each: 1003 bytes at block align 4 make 250, and the 3
    // left over are dropped.
    clip->samples = static_cast<std::int64_t>(l.dataBytes / static_cast<std::uint64_t>(l.blockAlign));
    clip->length = static_cast<float>(double(clip->samples) / l.rate);
    return clip;
}
}  // namespace

AudioClipPtr ReadWavHeaderClip(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return ClipOf(path, Walk(in));
}

AudioClipPtr ReadWavClip(const std::string& path, double maxSeconds) {
    std::ifstream in(path, std::ios::binary);
    const Layout l = Walk(in);
    if (l.format != 1 && l.format != 0xFFFE)
        Fail("WAV format " + std::to_string(l.format) + " is not integer PCM (only 8- and 16-bit PCM are read)");
    if (l.bits != 8 && l.bits != 16)
        Fail(std::to_string(l.bits) + "-bit samples (only 8- and 16-bit PCM are read)");
    if (l.channels != 1 && l.channels != 2)
        Fail(std::to_string(l.channels) + " channels; clips are mono or stereo");
    const int bytesPer = l.bits / 8;
    // With this equality the buffer sized below never exceeds dataBytes, so the read stays inside
    // the data chunk.
    if (l.blockAlign != l.channels * bytesPer)
        Fail("block align " + std::to_string(l.blockAlign) + " does not fit " + std::to_string(l.channels) +
             " channels of " + std::to_string(l.bits) + " bits");
    auto clip = ClipOf(path, l);
    // Checked before the buffers are allocated, so an overlong file is turned away without loading
    // its samples.
    if (clip->length > maxSeconds)
        Fail("longer than " + std::to_string(static_cast<int>(maxSeconds)) + " s");
    if (clip->samples == 0) Fail("holds no samples");

    const std::size_t values = static_cast<std::size_t>(clip->samples) * static_cast<std::size_t>(l.channels);
    std::vector<unsigned char> raw(values * static_cast<std::size_t>(bytesPer));
    in.seekg(static_cast<std::streamoff>(l.dataPos));
    if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size())))
        Fail("data chunk is truncated");
    clip->pcm.resize(values);
    // Channels stay interleaved as in the file. For 8 bits, 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512; for 16 bits, the bytes FF FF become -1.
    for (std::size_t i = 0; i < values; ++i)
        clip->pcm[i] = bytesPer == 2 ? static_cast<std::int16_t>(U16(&raw[2 * i]))
                                     : static_cast<std::int16_t>((raw[i] - 128) * 256);  // 8-bit is unsigned
    return clip;
}

}  // namespace engine
