// Wires the OpenAL device and the libsndfile decoder into the engine.
#include "DesktopAudio.h"

#include "OpenAlAudioDevice.h"
#include "SndfileClipLoader.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"

namespace desktop {

void InstallClipDecoder(engine::Engine& engine) {
    engine.audio().SetClipLoader([](const std::string& path) {
        try {
            return SndfileClipLoader::Load(path);
        } catch (const SndfileClipLoader::Error& e) {
            // The audio system names the path itself; pass the reason alone.
            throw std::runtime_error(e.reason);
        }
    });
}

void InstallDesktopAudio(engine::Engine& engine) {
    engine.audio().SetDevice(OpenAlAudioDevice::Create());
    InstallClipDecoder(engine);
}

}  // namespace desktop
