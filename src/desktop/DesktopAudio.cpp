// Wires the OpenAL device and the libsndfile decoder into the engine.
#include "DesktopAudio.h"

#include "OpenAlAudioDevice.h"
#include "SndfileClipLoader.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"

namespace desktop {

namespace {
void InstallLoader(engine::Engine& engine, engine::AudioClipPtr (*load)(const std::string&)) {
    engine.audio().SetClipLoader([load](const std::string& path) {
        try {
            return load(path);
        } catch (const SndfileClipLoader::Error& e) {
            // The audio system names the path itself; pass the reason alone.
            throw std::runtime_error(e.reason);
        }
    });
}
}  // namespace

void InstallClipDecoder(engine::Engine& engine) { InstallLoader(engine, &SndfileClipLoader::Load); }

void InstallDesktopAudio(engine::Engine& engine) {
    engine.audio().SetDevice(OpenAlAudioDevice::Create());
    // The window reads headers at start and decodes a clip when first played:
    // decoding all of them (the music most) was a third of the start.
    InstallLoader(engine, &SndfileClipLoader::Open);
}

}  // namespace desktop
