// One save of a mid-game record through SaveSystem (backup link + durable
// atomic write) against a bare write-fsync-rename-fsync of the same bytes,
// in the same folder; median and p99 over 30 repetitions of 20 saves.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/DiskFiles.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "save/SaveSystem.h"

namespace {

std::string Folder() {
    static const std::string dir = [] {
        std::string p = (std::filesystem::temp_directory_path() / "save-bench-XXXXXX").string();
        if (!::mkdtemp(p.data())) std::abort();
        return p;
    }();
    return dir;
}

SaveData MidGame() {
    SaveData d;
    d.coinsNum = 1234;
    d.firstTimePlay = false;
    for (int i = 0; i < 20; ++i) d.levels.push_back({3, i});
    return d;
}

void BM_SaveGame(benchmark::State& state) {
    engine::Services services;
    services.dataPath = Folder();
    engine::Services::Install<engine::DiskFiles>(services.files);
    engine::Debug::SetEcho(false);
    SaveSystem::currentSaveData = MidGame();
    SaveSystem::LoadGame(services);
    for (auto _ : state) {
        SaveSystem::currentSaveData.coinsNum += 1;
        benchmark::DoNotOptimize(SaveSystem::SaveGame(services));
    }
}

void BM_BareDurableWrite(benchmark::State& state) {
    const std::string folder = Folder() + "/bare";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/SaveGame.qv", tmp = path + ".tmp";
    const std::string bytes = SaveSystem::Serialize(MidGame());
    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(tmp.c_str(), path.c_str());
        const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace

// p99 over the repetitions (each repetition is one mean of its iterations).
double P99(const std::vector<double>& v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s[std::min(s.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(s.size())))];
}

BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond)->Repetitions(30)->Iterations(20)->ComputeStatistics("p99", P99);
BENCHMARK(BM_BareDurableWrite)->Unit(benchmark::kMicrosecond)->Repetitions(30)->Iterations(20)->ComputeStatistics("p99", P99);
BENCHMARK_MAIN();
