// The desktop window as a player runs it, against the least program that
// opens the same things (an SDL window with the software renderer, an
// OpenAL context and one TrueType font, one frame presented):
//
//   BM_StartToFirstFrame/game:0  the bare program (bench/start/BareWindow.cpp,
//                                its own executable), started, one frame, ended
//   BM_StartToFirstFrame/game:1  fightgame on the title screen, one frame
//                                (--seconds of one step), ended
//       counters ms (wall time from fork to exit, median of the iterations)
//       and peak_mb (the child's RSS high-water mark, from wait4).
//   BM_ExecToFirstPresent/game:0|1  the same two programs from just before
//                                exec to their first SDL_RenderPresent (the
//                                preloaded bench/start/FirstPresentProbe.cpp
//                                reports it): counter ms, median.
//   BM_IdleTitleCpu              fightgame on the title for 3 s of real time:
//                                cpu_per_wall = the child's CPU s / wall s.
//   BM_FightFrame/N              one whole window frame (events, engine step,
//                                draw, present) of a fight at 1280x720 on the
//                                software renderer with N enemies in view,
//                                each drawn even when nothing moved; draw_ms
//                                counts the scene renderer's recording alone;
//                                allocs_per_frame every global operator new
//                                of the timed frames (AllocationCounter.h).
//
// Children run on SDL's dummy video driver and OpenAL's null output, like
// every benchmark here, so no display is needed.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "desktop/DesktopHost.h"
#include "desktop/SceneRenderer.h"
#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "game/screens/GameScene.h"
#include "paths/BuildPaths.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

std::string FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fightgame-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

struct ChildRun {
    double wallS = 0, cpuS = 0, peakMb = 0;
    int status = -1;
};

ChildRun RunChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Quiet children: their messages are not what is measured.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ChildRun run;
    int status = 0;
    rusage use{};
    if (pid < 0 || wait4(pid, &status, 0, &use) != pid) return run;
    run.wallS = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    run.cpuS = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
               1e-6 * static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
    run.peakMb = static_cast<double>(use.ru_maxrss) / 1024.0;  // kB on Linux
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> GameArgs(const std::string& dir, const char* seconds, const char* frameTime) {
    std::vector<std::string> a{FIGHTGAME_BINARY, "--data-dir", dir, "--seed", "1", "--seconds", seconds};
    if (frameTime) {
        a.push_back("--frame-time");
        a.push_back(frameTime);
    }
    return a;
}

std::vector<std::string> BareArgs() { return {BARE_WINDOW_BINARY, build_paths::FontFile()}; }

// Milliseconds from just before exec to the child's first present, or a
// negative number when it exited without presenting or failed.
double ExecToFirstPresentMs(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        setenv("LD_PRELOAD", FIRST_PRESENT_PROBE, 1);
        setenv("FIGHT_FIRST_PRESENT_FD", std::to_string(fds[1]).c_str(), 1);
        const std::int64_t t0 =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (::write(fds[1], &t0, sizeof t0) != sizeof t0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(fds[1]);
    std::int64_t t[2] = {0, 0};
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(t);
    while (got < sizeof t) {
        const ssize_t n = ::read(fds[0], bytes + got, sizeof t - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        got != sizeof t)
        return -1;
    return 1e-6 * static_cast<double>(t[1] - t[0]);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const bool game = state.range(0) == 1;
    const std::string dir = FreshFolder();
    std::vector<double> ms, mb;
    for (auto _ : state) {
        const ChildRun r = game ? RunChild(GameArgs(dir, "0.01", "0.01")) : RunChild(BareArgs());
        if (r.status != 0) {
            state.SkipWithError("the child failed");
            break;
        }
        ms.push_back(1000 * r.wallS);
        mb.push_back(r.peakMb);
    }
    state.counters["ms"] = Median(ms);
    state.counters["peak_mb"] = Median(mb);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartToFirstFrame)->ArgName("game")->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExecToFirstPresent(benchmark::State& state) {
    const bool game = state.range(0) == 1;
    const std::string dir = FreshFolder();
    std::vector<double> ms;
    for (auto _ : state) {
        const double t = ExecToFirstPresentMs(game ? GameArgs(dir, "0.01", "0.01") : BareArgs());
        if (t < 0) {
            state.SkipWithError("the child failed or never presented");
            break;
        }
        ms.push_back(t);
    }
    state.counters["ms"] = Median(ms);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ExecToFirstPresent)->ArgName("game")->Arg(0)->Arg(1)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleTitleCpu(benchmark::State& state) {
    const std::string dir = FreshFolder();
    ChildRun r;
    for (auto _ : state) r = RunChild(GameArgs(dir, "3", nullptr));  // measured frame times: real time
    state.counters["cpu_per_wall"] = r.wallS > 0 ? r.cpuS / r.wallS : 0;
    state.counters["peak_mb"] = r.peakMb;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_IdleTitleCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A player past every tutorial, so the level is the plain fight.
const char kReturningPlayer[] =
    "{\"lives\":3,\"rangeDistance\":0.0,\"rageNum\":0,\"incomeUpgrade\":0.0,\"coinsNum\":0,\"levels\":[],"
    "\"levelReach\":0,\"firstTimePlay\":false,\"finalLevelComplete\":false,\"lvl1Tutorial\":false,"
    "\"lvl2Tutorial\":false,\"lvl3Tutorial\":false,\"lvl4Tutorial\":false,\"upgradeTutorial\":false}";

// Enemies placed straight into the pools across the view, as the spawner
// would; they neither strike nor get new company, so every frame draws N.
void BM_FightFrame(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    const std::string dir = FreshFolder();
    std::filesystem::create_directories(dir + "/SaveData");
    std::ofstream(dir + "/SaveData/SaveGame.qv") << kReturningPlayer;
    game::GameScene::ResetProcessState();
    game::RunOptions o;
    o.dataDir = dir;
    o.seed = 1;
    o.level = 6;
    {
        desktop::DesktopHost host(o);
        if (!host.Setup()) {
            state.SkipWithError(host.error().c_str());
            return;
        }
        engine::Engine& e = host.engine();
        host.Frame(1.0f / 60);
        engine::Ref<EnemyController> ec = EnemyController::instance;
        GameController* gc = GameController::instance.get();
        if (!ec || !gc) {
            state.SkipWithError("no fight");
            return;
        }
        ec->canHitPlayer = false;
        ec->enemyMoveSpeed = 0.01f;
        gc->pauseGameplay = true;
        for (int i = 0; i < count; ++i) {
            const int side = i % 2;
            engine::GameObject* en = e.Instantiate(ec->enemy);
            en->SetParent(side == 0 ? ec->leftPool.get() : ec->rightPool.get());
            en->SetPosition({(side == 0 ? -1.0f : 1.0f) * (2.0f + 6.0f * static_cast<float>(i / 2) / std::max(1, count / 2)), 0, 0});
            if (auto* c = en->GetComponent<Enemy>()) {
                c->spawn = side;
                c->speed = ec->enemyMoveSpeed;
                c->SingleEnemyMove();
            }
        }
        // Two seconds in: the level's start (its loading wait, the fighters'
        // set-up, the first ads' loads) is over, so the frames are steady.
        for (int i = 0; i < 120; ++i) host.Frame(1.0f / 60);
        double drawS = 0;
        auto inner = e.onRender;
        e.onRender = [&](engine::Engine& eng) {
            const auto t0 = std::chrono::steady_clock::now();
            inner(eng);
            drawS += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
        std::vector<double> frames;
        frames.reserve(static_cast<std::size_t>(state.max_iterations));
        const std::uint64_t allocsBefore = gAllocations.load();
        for (auto _ : state) {
            // Every frame drawn, even one whose pixels would not change.
            host.sceneRenderer().Invalidate();
            const auto t0 = std::chrono::steady_clock::now();
            if (!host.Frame(1.0f / 60)) {
                state.SkipWithError("the window closed");
                break;
            }
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        const std::uint64_t allocs = gAllocations.load() - allocsBefore;
        state.counters["allocs_per_frame"] =
            frames.empty() ? 0 : static_cast<double>(allocs) / static_cast<double>(frames.size());
        state.counters["p50_ms"] = Median(frames);
        state.counters["draw_ms"] = frames.empty() ? 0 : 1000 * drawS / static_cast<double>(frames.size());
        state.counters["enemies"] = static_cast<double>(ec && ec->leftPool && ec->rightPool
                                                            ? ec->leftPool->childCount() + ec->rightPool->childCount()
                                                            : 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FightFrame)->Arg(0)->Arg(8)->Arg(32)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The title screen as the idle test shows it, one whole window frame.
void BM_TitleFrame(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const std::string dir = FreshFolder();
    game::GameScene::ResetProcessState();
    game::RunOptions o;
    o.dataDir = dir;
    o.seed = 1;
    {
        desktop::DesktopHost host(o);
        if (!host.Setup()) {
            state.SkipWithError(host.error().c_str());
            return;
        }
        for (int i = 0; i < 10; ++i) host.Frame(1.0f / 60);
        std::vector<double> frames;
        frames.reserve(static_cast<std::size_t>(state.max_iterations));
        const std::uint64_t allocsBefore = gAllocations.load();
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            host.Frame(1.0f / 60);
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.counters["allocs_per_frame"] = frames.empty() ? 0
                                                            : static_cast<double>(gAllocations.load() - allocsBefore) /
                                                                  static_cast<double>(frames.size());
        state.counters["p50_ms"] = Median(frames);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_TitleFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
