// SndfileClipLoader: decodes a sound file (WAV, OGG Vorbis, FLAC and the
// other formats libsndfile reads) into an AudioClip with 16-bit PCM, for
// the OpenAL device and to validate the catalogue's clips in headless runs.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/AudioClip.h"

namespace desktop {

class SndfileClipLoader {
public:
    // Longest clip decoded: a corrupt header cannot make us read for ever.
    static constexpr double kMaxSeconds = 600;

    // What went wrong with which file; what() reads "<path>: <reason>".
    struct Error : std::runtime_error {
        Error(std::string path, std::string reason);
        std::string path;
        std::string reason;
    };

    // The clip in the file at `path`, named after the file without folder
    // and extension. Mono or stereo; floating-point files are converted.
    // Throws Error when the file is missing, unreadable, not a sound file,
    // empty, truncated, too long or has more than two channels.
    static engine::AudioClipPtr Load(const std::string& path);
    // The clip's header only: Load's checks of what the header says (missing,
    // not a sound file, channels, rate, length, no samples), and the samples
    // decoded on first play (`decodeLater`), so start-up decodes nothing.
    static engine::AudioClipPtr Open(const std::string& path);

private:
    // Throws Error when `path` is missing or a folder (both builds' loaders
    // start so; ClipFileCheck.cpp).
    static void CheckIsFile(const std::string& path);
};

}  // namespace desktop
