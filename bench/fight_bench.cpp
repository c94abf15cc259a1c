// The fight as a whole, headless.
//
//   BM_AutoplayLevel/disk   level 3 (an ordinary level) played start to win by
//                           the perfect autoplay bot, from the first frame to the
//                           level-complete panel; counter sim_per_wall is game
//                           seconds simulated per wall second (goal >= 5000).
//                           Building the scene and decoding the audio catalogue
//                           are left out of the timing. Every strike and every
//                           enemy contact saves, durably (fsync), to the real disk.
//   BM_AutoplayLevel/memory the same with the data folder's files in memory:
//                           the simulation alone, without the disk's waits.
//   BM_SurvivalFrame        one frame of a survival level with 300 live enemies
//                           walking in from both sides (goal < 0.5 ms a frame),
//                           3000 frames each, timed one by one (counters p50_us,
//                           p99_us). memory:0 saves to the disk, memory:1 into
//                           memory; writer:1 runs the save writer thread, as a
//                           game session does (writer:0 writes on the frame's
//                           thread). changing:1 adds a coin every frame, so
//                           every contact's save has new bytes to write
//                           (changing:0: contacts save what the file holds).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include "paths/BuildPaths.h"
#include "desktop/DesktopAudio.h"
#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/PhysicsLayers.h"
#include "fight/QVTimerScript.h"
#include "progression/UIController.h"
#include "game/screens/GameScene.h"
#include "game/session/GameSession.h"
#include "platform/Engine.h"
#include "platform/FakeFiles.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "save/SaveSystem.h"

namespace {

std::string FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fightgame-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// A player past every tutorial, so the level is the plain fight.
const char kReturningPlayer[] =
    "{\"lives\":3,\"rangeDistance\":0.0,\"rageNum\":0,\"incomeUpgrade\":0.0,\"coinsNum\":0,\"levels\":[],"
    "\"levelReach\":0,\"firstTimePlay\":false,\"finalLevelComplete\":false,\"lvl1Tutorial\":false,"
    "\"lvl2Tutorial\":false,\"lvl3Tutorial\":false,\"lvl4Tutorial\":false,\"upgradeTutorial\":false}";

void WriteReturningPlayerSave(const std::string& dir) {
    std::filesystem::create_directories(dir + "/SaveData");
    std::ofstream(dir + "/SaveData/SaveGame.qv") << kReturningPlayer;
}

void BM_AutoplayLevel(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const bool inMemory = state.range(0) == 1;
    double simulated = 0;
    std::string result;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = FreshFolder();
        WriteReturningPlayerSave(dir);
        game::GameScene::ResetProcessState();
        game::RunOptions o;
        o.dataDir = dir;
        o.level = 3;
        o.autoplaySkill = 1;
        o.seconds = 600;
        auto session = std::make_unique<game::GameSession>(o);
        desktop::InstallClipDecoder(session->engine());
        if (!session->Setup()) {
            state.SkipWithError(session->error().c_str());
            break;
        }
        if (inMemory) {
            // After set-up: the authored files were read from disk; the game's own go to memory.
            auto& files = engine::Services::Install<engine::FakeFiles>(session->engine().services().files);
            files.folders.insert(dir);
            files.folders.insert(dir + "/SaveData");
            files.files[dir + "/SaveData/SaveGame.qv"] = kReturningPlayer;
        }
        state.ResumeTiming();
        const game::RunSummary s = session->Run();
        state.PauseTiming();
        simulated += s.seconds;
        result = s.result;
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::Debug::Clear();
        state.ResumeTiming();
    }
    state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetLabel("result " + result);
}
BENCHMARK(BM_AutoplayLevel)->ArgName("memory")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Enemies are placed straight into the pools (as the spawner would) so the
// count does not depend on the spawn timer; the spawner's own timer is held.
void BM_SurvivalFrame(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    const bool inMemory = state.range(1) == 1;
    const bool writer = state.range(2) == 1;
    const bool changing = state.range(3) == 1;
    const std::string dir = FreshFolder();
    WriteReturningPlayerSave(dir);
    game::GameScene::ResetProcessState();
    engine::Engine e;
    e.services().dataPath = dir;
    e.services().random->Seed(1);
    std::string error;
    PhysicsLayers::Load(e.physics().layers(), std::string(build_paths::DataDir()) + "/physics.json", error);
    auto scene = game::GameScene::Build(e, build_paths::DataDir(), nullptr, 6, error);
    if (!scene) {
        state.SkipWithError(error.c_str());
        return;
    }
    e.Step(1.0f / 60);
    engine::Ref<EnemyController> ec = EnemyController::instance;
    if (!ec) {
        state.SkipWithError("no spawner");
        return;
    }
    ec->enemyMoveSpeed = 0.5f;  // slow walkers: they stay alive on the way in
    ec->canHitPlayer = false;   // the hero outlasts the run: they gather around him instead
    // The countdown outlasts the run too (a won level would leave empty frames).
    if (UIController* ui = UIController::instance.get(); ui && ui->timerScripts) ui->timerScripts->timer = 1e6f;
    for (int i = 0; i < count; ++i) {
        const int side = i % 2;
        engine::GameObject* o = e.Instantiate(ec->enemy);
        o->SetParent(side == 0 ? ec->leftPool.get() : ec->rightPool.get());
        o->SetPosition({(side == 0 ? -1.0f : 1.0f) * (12.0f + 0.03f * i), 0, 0});
        if (auto* en = o->GetComponent<Enemy>()) {
            en->spawn = side;
            en->speed = ec->enemyMoveSpeed;
            en->SingleEnemyMove();
        }
    }
    engine::FakeFiles* memory = nullptr;
    if (inMemory) {
        // The saves that contacts make go to memory from here on.
        memory = &engine::Services::Install<engine::FakeFiles>(e.services().files);
        memory->folders.insert(dir);
        memory->folders.insert(dir + "/SaveData");
    }
    if (writer) SaveSystem::StartWriter(e.services());
    GameController* gc = GameController::instance.get();
    if (gc) gc->pauseGameplay = true;  // the spawner adds no one: every case steps the same 300
    for (int i = 0; i < 5; ++i) e.Step(1.0f / 60);
    const std::size_t writesBefore = memory ? memory->writes.size() : 0;
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        if (changing && gc) gc->incomeCoinsNum += 1;
        const auto t0 = std::chrono::steady_clock::now();
        e.Step(1.0f / 60);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    SaveSystem::StopWriter();  // after the timed loop: the last write is not the frames' cost
    if (!ec || !ec->leftPool || !ec->rightPool) {
        state.SkipWithError("the level ended during the run");
        return;
    }
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    // How many saves reached the files (after the writer left out unchanged bytes).
    if (memory)
        state.counters["writes_per_frame"] =
            static_cast<double>(memory->writes.size() - writesBefore) / static_cast<double>(us.size());
    state.counters["enemies"] = static_cast<double>(ec->leftPool->childCount() + ec->rightPool->childCount());
    std::error_code fsErr;
    std::filesystem::remove_all(dir, fsErr);
}
BENCHMARK(BM_SurvivalFrame)
    ->ArgNames({"enemies", "memory", "writer", "changing"})
    ->Args({300, 0, 0, 0})
    ->Args({300, 0, 1, 0})
    ->Args({300, 1, 0, 0})
    ->Args({300, 0, 0, 1})
    ->Args({300, 0, 1, 1})
    ->Args({300, 1, 0, 1})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
