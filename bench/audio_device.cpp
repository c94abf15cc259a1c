// Cost of the desktop's audio: decoding the whole catalogue (what a headless
// or window start pays), one frame of OpenAL mixing with N voices playing
// (the mixer thread's work on a real device, measured on the loopback), and
// the state and offset queries sources make every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "paths/BuildPaths.h"
#include "desktop/OpenAlAudioDevice.h"
#include "desktop/SndfileClipLoader.h"

using desktop::OpenAlAudioDevice;

namespace {

std::vector<std::string> ClipFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(build_paths::AudioDir(), ec))
        if (e.path().extension() == ".wav") files.push_back(e.path().string());
    return files;
}

void BM_DecodeEveryGameClip(benchmark::State& state) {
    const std::vector<std::string> files = ClipFiles();
    if (files.empty()) {
        state.SkipWithError((std::string("no clips in ") + build_paths::AudioDir()).c_str());
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state)
        for (const std::string& f : files) frames += desktop::SndfileClipLoader::Load(f)->samples;
    state.counters["clips"] = double(files.size());
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_DecodeEveryGameClip)->Unit(benchmark::kMillisecond);

// A looping mono clip of a second, like an effect or a pool voice.
engine::AudioClipPtr LoopClip() {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = "bench";
    c->samples = 44100;
    c->length = 1;
    c->pcm.resize(44100);
    for (std::size_t i = 0; i < c->pcm.size(); ++i) c->pcm[i] = std::int16_t((i * 37) % 20000 - 10000);
    return c;
}

std::vector<engine::VoiceId> StartVoices(OpenAlAudioDevice& dev, int n) {
    const auto clip = LoopClip();
    std::vector<engine::VoiceId> voices;
    for (int i = 0; i < n; ++i) {
        const engine::VoiceId v = dev.CreateVoice();
        dev.SetClip(v, clip);
        dev.SetLoop(v, true);
        dev.SetPitch(v, 1.0f + 0.05f * float(i % 5));
        dev.Play(v);
        voices.push_back(v);
    }
    return voices;
}

void BM_LoopbackMixOneFrame(benchmark::State& state) {
    auto dev = OpenAlAudioDevice::CreateLoopback();
    if (!dev) {
        state.SkipWithError("no loopback device");
        return;
    }
    StartVoices(*dev, int(state.range(0)));
    for (auto _ : state) dev->Advance(1.0f / 60);
}
BENCHMARK(BM_LoopbackMixOneFrame)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// What AudioSource::isPlaying and time() ask of the device, for 16 voices.
void BM_VoiceStateAndOffsetQueries(benchmark::State& state) {
    auto dev = OpenAlAudioDevice::CreateLoopback();
    if (!dev) {
        state.SkipWithError("no loopback device");
        return;
    }
    const auto voices = StartVoices(*dev, 16);
    for (auto _ : state)
        for (engine::VoiceId v : voices) {
            benchmark::DoNotOptimize(dev->State(v));
            benchmark::DoNotOptimize(dev->Offset(v));
        }
}
BENCHMARK(BM_VoiceStateAndOffsetQueries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
