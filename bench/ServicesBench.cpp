// Cost of the services the game calls on its hot paths: a durable file
// replacement (every save), a stored-settings change (every ad show) and the
// random draws (every spawn and effect).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/DiskFiles.h"
#include "platform/FileSettingsStore.h"
#include "platform/XoshiroRandom.h"

using namespace engine;

namespace {

std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fightgame-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// A save file of a player well into the game is under 2 KB.
void BM_WriteFileAtomic(benchmark::State& state) {
    const std::string dir = MakeTempFolder();
    DiskFiles files;
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        FileResult r = files.WriteFileAtomic(dir + "/SaveGame.qv", text);
        if (!r.ok()) state.SkipWithError(r.error.c_str());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteFileAtomic)->Arg(2048)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One changed setting: the whole file is rewritten durably.
void BM_SettingsSetInt(benchmark::State& state) {
    const std::string dir = MakeTempFolder();
    FileSettingsStore store(std::make_shared<DiskFiles>(), dir + "/settings.json");
    for (int i = 0; i < 20; ++i) store.SetString("placement" + std::to_string(i) + "_times", "AwQ=|-8584900000000000000");
    int v = 0;
    for (auto _ : state) store.SetInt("ZNRP_FTU", ++v);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RandomRangeInt(benchmark::State& state) {
    XoshiroRandom r(1);
    for (auto _ : state) benchmark::DoNotOptimize(r.Range(0, 7));
}
BENCHMARK(BM_RandomRangeInt);

void BM_RandomRangeFloat(benchmark::State& state) {
    XoshiroRandom r(1);
    for (auto _ : state) benchmark::DoNotOptimize(r.Range(1.5f, 3.0f));
}
BENCHMARK(BM_RandomRangeFloat);

}  // namespace

BENCHMARK_MAIN();
