// What a save costs, and where.
//
//   BM_SaveGame/thread:0    one save of a mid-game record written on the
//                           caller's thread (folder, backup link, durable
//                           atomic write), each save's bytes new.
//   BM_SaveGame/thread:1    the same saves with the writer thread running, as
//                           in a game session: the time on the main thread
//                           (serialise, hand over). Counters p50_us, p99_us,
//                           max_us are per call; the writer keeps up by
//                           writing the latest save whenever it is free.
//   BM_SaveGameInMemory     one save into FakeFiles (the data folder in
//                           memory), bytes new each time (changed:1) or the
//                           same as the last ones written (changed:0).
//   BM_BareDurableWrite     write-fsync-rename-fsync of the same bytes: the
//                           floor of a durable write here.
//   BM_Serialize/kept:0     the record as a JSON tree printed by the library
//                           into a new string (how saves used to serialise).
//   BM_Serialize/kept:1     SaveSystem::SerializeInto into a kept buffer.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/DiskFiles.h"
#include "platform/FakeFiles.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "save/SaveFields.h"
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

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

void SetLatencyCounters(benchmark::State& state, const std::vector<double>& us) {
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["max_us"] = us.empty() ? 0 : *std::max_element(us.begin(), us.end());
}

void BM_SaveGame(benchmark::State& state) {
    const bool thread = state.range(0) == 1;
    engine::Services services;
    services.dataPath = Folder() + (thread ? "/thread" : "/caller");
    engine::Services::Install<engine::DiskFiles>(services.files);
    std::filesystem::create_directories(services.dataPath);
    engine::Debug::SetEcho(false);
    SaveSystem::LoadGame(services);             // a new player's file
    SaveSystem::currentSaveData = MidGame();  // then the progress of one who played on
    if (thread) SaveSystem::StartWriter(services);
    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        SaveSystem::currentSaveData.coinsNum += 1;
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SaveSystem::SaveGame(services));
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    SaveSystem::StopWriter();  // after the timed loop: the last write is not the frames' cost
    SetLatencyCounters(state, us);
}

void BM_SaveGameInMemory(benchmark::State& state) {
    const bool changed = state.range(0) == 1;
    engine::Services services;
    services.dataPath = "/data";
    auto& files = engine::Services::Install<engine::FakeFiles>(services.files);
    files.folders.insert("/data");
    engine::Debug::SetEcho(false);
    SaveSystem::LoadGame(services);             // a new player's file
    SaveSystem::currentSaveData = MidGame();  // then the progress of one who played on
    for (auto _ : state) {
        if (changed) SaveSystem::currentSaveData.coinsNum += 1;
        benchmark::DoNotOptimize(SaveSystem::SaveGame(services));
        if (files.writes.size() > 4096) files.writes.clear();  // the double's log, not the game's cost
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

template <typename... F>
struct Overload : F... {
    using F::operator()...;
};

void BM_Serialize(benchmark::State& state) {
    const SaveData d = MidGame();
    using Tree = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;
    std::string kept;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            SaveSystem::SerializeInto(d, kept);
            benchmark::DoNotOptimize(kept.data());
            continue;
        }
        Tree j;
        for (const SaveField& f : kSaveFields)
            std::visit(Overload{[&](std::vector<Level_Data> SaveData::*m) {
                                    j[f.key] = Tree::array();
                                    for (const Level_Data& e : d.*m)
                                        j[f.key].push_back({{"stars", e.stars}, {"lvlIndex", e.lvlIndex}});
                                },
                                [&](auto m) { j[f.key] = d.*m; }},
                       f.member);
        std::string text = j.dump(4);
        benchmark::DoNotOptimize(text.data());
    }
}

}  // namespace

// p99 over the repetitions (each repetition is one mean of its iterations).
double P99(const std::vector<double>& v) { return Percentile(v, 0.99); }

BENCHMARK(BM_SaveGame)->ArgName("thread")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();
BENCHMARK(BM_SaveGameInMemory)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareDurableWrite)->Unit(benchmark::kMicrosecond)->Repetitions(30)->Iterations(20)->ComputeStatistics("p99", P99);
BENCHMARK(BM_Serialize)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
