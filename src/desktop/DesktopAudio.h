// Sound for the desktop hosts: the OpenAL device (or the null device when
// the machine has no sound) and the libsndfile clip decoder, set on the
// engine's AudioSystem at start-up, before any source plays.
#pragma once

namespace engine {
class Engine;
}

namespace desktop {

// The window host: OpenAlAudioDevice::Create() and the decoder, which checks
// each clip's header at load and decodes its samples when first played.
void InstallDesktopAudio(engine::Engine& engine);

// The headless host: keeps the engine's null device (frame-clock time)
// but decodes clips for real, so they have their true lengths and a broken
// or missing file is found at start-up.
void InstallClipDecoder(engine::Engine& engine);

}  // namespace desktop
