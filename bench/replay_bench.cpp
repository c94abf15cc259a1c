// What a level's end costs the window's frame for its replay: before, the
// whole document was serialised and written durably there; now the frame
// takes a copy of the recording (ReplayRecorder::Ended) and the runner does
// the rest. A window session records a frame time for almost every frame:
// state.range(0) frames of measured times and a tap every 20 frames.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/replay/Replay.h"
#include "platform/DiskFiles.h"

namespace {

game::Replay WindowSession(std::int64_t frames) {
    game::Replay r;
    r.frameTime = 1.0 / 60;
    r.summary = R"({"level":3,"result":"win"})";
    std::uint32_t state = 7;
    for (std::int64_t i = 1; i <= frames; ++i) {
        game::ReplayFrame f;
        f.frame = static_cast<std::uint64_t>(i);
        state = state * 1664525u + 1013904223u;
        f.frameTime = 0.0160f + static_cast<float>(state % 20000) * 1e-7f;
        if (i % 20 == 0) f.touches.push_back({0, {480.5f, 540.25f}, engine::TouchPhase::Began});
        r.inputs.push_back(f);
    }
    r.frames = static_cast<std::uint64_t>(frames);
    return r;
}

// The frame's share now: a copy of the recording.
void BM_ReplaySnapshot(benchmark::State& state) {
    const game::Replay r = WindowSession(state.range(0));
    for (auto _ : state) {
        game::Replay copy = r;
        benchmark::DoNotOptimize(copy.inputs.data());
    }
}
BENCHMARK(BM_ReplaySnapshot)->Arg(3600)->Arg(36000)->Unit(benchmark::kMillisecond);

// What moved to the runner: the document and its durable write.
void BM_ReplaySerialiseAndWrite(benchmark::State& state) {
    const game::Replay r = WindowSession(state.range(0));
    std::string dir = (std::filesystem::temp_directory_path() / "fightgame-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return state.SkipWithError("no temporary folder");
    engine::DiskFiles files;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = r.ToJson();
        bytes = text.size();
        if (!files.WriteFileAtomic(dir + "/last-level.replay", text)) state.SkipWithError("write failed");
    }
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReplaySerialiseAndWrite)->Arg(3600)->Arg(36000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
