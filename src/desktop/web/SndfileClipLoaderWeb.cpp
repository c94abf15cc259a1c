// The browser build's clip decoder: no libsndfile there, so the clips ship as
// integer PCM WAV and the engine's WAV reader decodes them; the errors read as
// the native loader's ("<path>: <reason>").
#include "desktop/SndfileClipLoader.h"

#include <filesystem>

#include "platform/WavHeader.h"

namespace desktop {

SndfileClipLoader::Error::Error(std::string p, std::string r)
    : std::runtime_error(p + ": " + r), path(std::move(p)), reason(std::move(r)) {}

engine::AudioClipPtr SndfileClipLoader::Load(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) throw Error(path, "no such file");
    if (fs::is_directory(status)) throw Error(path, "is a folder, not a sound file");
    try {
        return engine::ReadWavClip(path, kMaxSeconds);
    } catch (const std::runtime_error& e) {
        throw Error(path, std::string("cannot be decoded: ") + e.what());
    }
}

}  // namespace desktop
