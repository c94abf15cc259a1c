// The desktop window as a player runs it, against the least program that
// opens the same things (an SDL window with the software renderer, an
// OpenAL context and one TrueType font, one frame presented):
//
//   BM_StartToFirstFrame/game:0  the bare program, started, one frame, ended
//   BM_StartToFirstFrame/game:1  fightgame on the title screen, one frame
//                                (--seconds of one step), ended
//       counters ms (wall time from fork to exit, median of the iterations)
//       and peak_mb (the child's RSS high-water mark, from wait4).
//   BM_IdleTitleCpu              fightgame on the title for 3 s of real time:
//                                cpu_per_wall = the child's CPU s / wall s.
//   BM_FightFrame/N              one whole window frame (events, engine step,
//                                draw, present) of a fight at 1280x720 on the
//                                software renderer with N enemies in view,
//                                each drawn even when nothing moved; draw_ms
//                                counts the scene renderer's recording alone.
//
// Children run on SDL's dummy video driver and OpenAL's null output, like
// every benchmark here, so no display is needed.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>
#include <AL/al.h>
#include <AL/alc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/SceneRenderer.h"
#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "game/GameScene.h"
#include "paths/BuildPaths.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

std::string selfPath;

std::string FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fightgame-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// The bare program: what any window of this kind costs at the least.
int RunBare() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    ALCdevice* dev = alcOpenDevice(nullptr);
    ALCcontext* ctx = dev ? alcCreateContext(dev, nullptr) : nullptr;
    if (ctx) alcMakeContextCurrent(ctx);
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(build_paths::FontFile(), 32);
    if (!r || !font) return 1;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    SDL_SetRenderDrawColor(r, 40, 50, 80, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    TTF_CloseFont(font);
    TTF_Quit();
    alcMakeContextCurrent(nullptr);
    if (ctx) alcDestroyContext(ctx);
    if (dev) alcCloseDevice(dev);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const bool game = state.range(0) == 1;
    const std::string dir = FreshFolder();
    std::vector<double> ms, mb;
    for (auto _ : state) {
        const ChildRun r = game ? RunChild(GameArgs(dir, "0.01", "0.01")) : RunChild({selfPath, "--bare"});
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
        for (int i = 0; i < 10; ++i) host.Frame(1.0f / 60);
        double drawS = 0;
        auto inner = e.onRender;
        e.onRender = [&](engine::Engine& eng) {
            const auto t0 = std::chrono::steady_clock::now();
            inner(eng);
            drawS += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
        std::vector<double> frames;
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
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            host.Frame(1.0f / 60);
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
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
    selfPath = std::filesystem::canonical("/proc/self/exe").string();
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return RunBare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
