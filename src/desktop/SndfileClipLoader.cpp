// Sound files to 16-bit PCM clips with libsndfile.
#include "SndfileClipLoader.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace desktop {

namespace {

// Turns a sound file into a clip in two ways that share the same path and header checks. Load
// decodes the samples chunk by chunk to 16 bits, then compares what it got with the header. Open
// stops after the header and leaves a callback that runs Load when the samples are wanted.
// Failures of these checks are thrown as Error, so no half-filled clip is returned.
struct CloseFile {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using File = std::unique_ptr<SNDFILE, CloseFile>;

// libsndfile hands floating-point files to 16-bit reads unscaled (0.5 reads
// as 0), so those are read as floats and scaled here, clipping past full scale.
bool IsFloatingPoint(const SF_INFO& info) {
    const int sub = info.format & SF_FORMAT_SUBMASK;
    return sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE;
}

void ToPcm16(const float* in, std::int16_t* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // NaN and infinity become silence. Clamping comes before the cast because a value past the
        // 16-bit range would not survive it: 1.5 scales to 49150.5 and is held at 32767.
        const float v = std::isfinite(in[i]) ? std::clamp(in[i] * 32767.0f, -32768.0f, 32767.0f) : 0.0f;
        out[i] = static_cast<std::int16_t>(std::lrint(v));
    }
}

// libsndfile's messages end in a full stop; ours go on after them.
std::string Said(const char* text) {
    std::string t = text ? text : "unknown error";
    while (!t.empty() && (t.back() == '.' || t.back() == ' ' || t.back() == '\n')) t.pop_back();
    return t;
}

std::string Seconds(double s) {
    std::string t = std::to_string(s);
    // Cuts to two decimals without rounding: 600 prints as "600.000000" and becomes "600.00 s",
    // 1.999 becomes "1.99 s".
    return t.substr(0, t.find('.') + 3) + " s";
}

// The file opened and its header checked: what both Load and Open refuse.
File OpenChecked(const std::string& path, SF_INFO& info, double maxSeconds) {
    // sf_open wants the format field zeroed when reading, so nothing may be left over from the
    // caller.
    info = SF_INFO{};
    File file(sf_open(path.c_str(), SFM_READ, &info));
    // With no handle to ask, a null argument fetches the error of the failed open.
    if (!file) throw SndfileClipLoader::Error(path, "cannot be decoded: " + Said(sf_strerror(nullptr)));
    if (info.channels != 1 && info.channels != 2)
        throw SndfileClipLoader::Error(path, std::to_string(info.channels) + " channels; clips are mono or stereo");
    if (info.samplerate <= 0)
        throw SndfileClipLoader::Error(path, "bad sample rate " + std::to_string(info.samplerate));
    // Exactly maxSeconds still passes. The rate was checked above, so the division in the message
    // cannot be by zero.
    if (double(info.frames) > maxSeconds * info.samplerate)
        throw SndfileClipLoader::Error(path, "longer than " + Seconds(maxSeconds) + " (" +
                                                 Seconds(double(info.frames) / info.samplerate) + ")");
    return file;
}

}  // namespace

engine::AudioClipPtr SndfileClipLoader::Open(const std::string& path) {
    namespace fs = std::filesystem;
    CheckIsFile(path);
    SF_INFO info{};
    // The returned handle is dropped at once, which closes the file; only the filled info is used
    // from here on.
    OpenChecked(path, info, kMaxSeconds);
    if (info.frames == 0) throw Error(path, "holds no samples");

    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = fs::path(path).stem().string();
    clip->channels = info.channels;
    clip->frequency = info.samplerate;
    clip->samples = info.frames;
    clip->length = static_cast<float>(double(info.frames) / info.samplerate);
    // Captures the path by value because the callback outlives this call. Load repeats every
    // check, so a file changed since then can still throw here.
    clip->decodeLater = [path] {
        const engine::AudioClipPtr whole = Load(path);
        return whole->pcm;
    };
    return clip;
}

engine::AudioClipPtr SndfileClipLoader::Load(const std::string& path) {
    namespace fs = std::filesystem;
    CheckIsFile(path);

    SF_INFO info{};
    File file = OpenChecked(path, info, kMaxSeconds);
    const double maxFrames = kMaxSeconds * info.samplerate;

    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = fs::path(path).stem().string();
    clip->channels = info.channels;
    clip->frequency = info.samplerate;
    // Read in chunks: the header's frame count only hints the allocation
    // (a corrupt one cannot make us reserve much) and is checked afterwards.
    constexpr sf_count_t kChunk = 16384;
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(kChunk * info.channels));
    // Left empty for integer files, and that emptiness picks the read route in the loop.
    std::vector<float> floats(IsFloatingPoint(info) ? chunk.size() : 0);
    // At most one minute is reserved, 2646000 frames at 44100 Hz; longer clips grow as they are
    // read.
    const sf_count_t hint = std::min<sf_count_t>(info.frames, sf_count_t(60) * info.samplerate);
    if (hint > 0) clip->pcm.reserve(static_cast<std::size_t>(hint * info.channels));
    sf_count_t frames = 0;
    for (;;) {
        const sf_count_t got = floats.empty() ? sf_readf_short(file.get(), chunk.data(), kChunk)
                                              : sf_readf_float(file.get(), floats.data(), kChunk);
        // End of file and a decoding error both stop here; sf_error after the loop tells them
        // apart.
        if (got <= 0) break;
        if (!floats.empty()) ToPcm16(floats.data(), chunk.data(), static_cast<std::size_t>(got * info.channels));
        frames += got;
        if (double(frames) > maxFrames) throw Error(path, "longer than " + Seconds(kMaxSeconds));
        clip->pcm.insert(clip->pcm.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    if (const int err = sf_error(file.get()); err != SF_ERR_NO_ERROR)
        throw Error(path, "decoding failed after " + std::to_string(frames) + " frames: " + Said(sf_error_number(err)));
    if (frames == 0) throw Error(path, "holds no samples");
    // Only a shortfall is refused; extra frames are kept, and the clip's length follows the
    // decoded count.
    if (info.frames > 0 && frames < info.frames)
        throw Error(path, "truncated: " + std::to_string(frames) + " of " + std::to_string(info.frames) +
                              " frames decoded");

    clip->samples = frames;
    clip->length = static_cast<float>(double(frames) / info.samplerate);
    return clip;
}

}  // namespace desktop
