// Cost on the main loop of what a level start sends to analytics: the first
// service's event and funnel twin and the second service's report and send,
// through the file sinks. The lines are appended in batches as tasks of the
// engine's runner, and each send makes both files durable there; each
// benchmark waits for those before it ends (not timed).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "analytics/FirebaseAnalyticsEvents.h"
#include "analytics/LevelAnalytics.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace {

using Events = QV::FirebaseAnalytics::FirebaseAnalyticsEvents;

std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fightgame-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// One first-service event: a line handed to the next batch.
void BM_FirstServiceEvent(benchmark::State& state) {
    const std::string dir = MakeTempFolder();
    Events::ResetForTests();
    {
        engine::Engine e;
        e.services().dataPath = dir;
        e.services().settings().SetInt(Events::FTU_PATH, 1);  // not the first run: plain events only
        e.CreateGameObject("FirebaseAnalytics")->AddComponent<Events>();
        for (auto _ : state) Events::LogDependentEvent("upgrade_health");
    }  // the engine's end writes what waits
    if (!engine::Debug::ErrorLines().empty()) state.SkipWithError(engine::Debug::ErrorLines().back().c_str());
    Events::ResetForTests();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FirstServiceEvent)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Everything a level start sends during the first run.
void BM_LevelStartReports(benchmark::State& state) {
    const std::string dir = MakeTempFolder();
    Events::ResetForTests();
    {
        engine::Engine e;
        e.services().dataPath = dir;
        e.CreateGameObject("FirebaseAnalytics")->AddComponent<Events>();
        for (auto _ : state) {
            Events::LogDependentEvent("lv_1_start", Events::LogType::Regular_Or_Ftu, Events::Suffix::none, true);
            QV::Analytics::LevelAnalytics::ReportLevelStart(e, 1);
        }
    }
    if (!engine::Debug::ErrorLines().empty()) state.SkipWithError(engine::Debug::ErrorLines().back().c_str());
    Events::ResetForTests();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelStartReports)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
