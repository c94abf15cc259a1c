// What both builds' clip loaders share (libsndfile's natively, the engine's
// WAV reader in the browser, src/desktop/web/): the error and the first checks.
#include <filesystem>

#include "SndfileClipLoader.h"

namespace desktop {

SndfileClipLoader::Error::Error(std::string p, std::string r)
    : std::runtime_error(p + ": " + r), path(std::move(p)), reason(std::move(r)) {}

void SndfileClipLoader::CheckIsFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) throw Error(path, "no such file");
    if (fs::is_directory(status)) throw Error(path, "is a folder, not a sound file");
}

}  // namespace desktop
