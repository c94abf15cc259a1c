// The browser build's clip decoder: no libsndfile there, so the clips ship as
// integer PCM WAV and the engine's WAV reader decodes them; the errors read as
// the native loader's ("<path>: <reason>").
#include "desktop/SndfileClipLoader.h"

#include "platform/WavHeader.h"

namespace desktop {

engine::AudioClipPtr SndfileClipLoader::Load(const std::string& path) {
    CheckIsFile(path);
    try {
        return engine::ReadWavClip(path, kMaxSeconds);
    } catch (const std::runtime_error& e) {
        throw Error(path, std::string("cannot be decoded: ") + e.what());
    }
}

}  // namespace desktop

namespace desktop {

// The page's clips are small WAVs read whole: the header-only open decodes too.
engine::AudioClipPtr SndfileClipLoader::Open(const std::string& path) { return Load(path); }

}  // namespace desktop
