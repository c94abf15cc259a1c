// What one engine frame costs per object, against the least such a frame
// could cost, and how many heap allocations a steady frame makes.
//
//   BM_EngineFrame/N   Engine::Step(1/60) with N objects, each running a routine
//                      that moves it a little every frame and carrying a moving
//                      BoxTrigger2D on layer 7, through 16 static triggers on
//                      layers 9-11 (the authored layer matrix).
//   BM_Floor/N         the same motion as a flat loop: each moving box tested
//                      against the 16 static boxes, and one bare coroutine
//                      resume per object.
//   BM_FramePhases/N   the engine frame with the profiler on: ns per object in
//                      the physics and routine phases (the profiler's clock
//                      reads add a little).
//   BM_DestroyHosts/N  Destroy on N root objects, each hosting one waiting
//                      routine, and the frame whose end-of-frame flush removes
//                      them.
//   BM_EngineTeardown/N  the engine's destructor over the same N objects.
// Counters: ns_per_object (per frame, shown in seconds: "25n" is 25 ns) and
// allocs_per_frame, counted by the global operator new below, after warm-up;
// the destruction cases count ns_per_host.
#include <benchmark/benchmark.h>

#include <atomic>
#include <coroutine>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "paths/BuildPaths.h"
#include "fight/PhysicsLayers.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"

namespace {

using namespace engine;

constexpr float kDt = 1 / 60.f;
constexpr int kStatics = 16;
constexpr float kHalfWidth = 32;   // movers bounce between -32 and 32
constexpr float kStaticSpan = 4;   // statics every 4 units from -30 to 30
constexpr float kStaticWidth = 1.5f;
constexpr float kStaticHeight = 40;
constexpr float kSpeed = 0.05f;    // units a frame: 3 units/s, an enemy's walk
constexpr int kWarmupFrames = 2 * static_cast<int>(4 * kHalfWidth / kSpeed);  // two full laps

// Start x and direction of mover i, spread over the track.
float StartX(int i, int n) { return -kHalfWidth + 2 * kHalfWidth * (static_cast<float>(i) + 0.5f) / static_cast<float>(n); }
float StartV(int i) { return i % 2 ? kSpeed : -kSpeed; }
float StartY(int i) { return static_cast<float>(i % 37) - 18; }

// Walks its object back and forth, a little each frame.
struct Mover : Component {
    float v = kSpeed;
    Routine Walk() {
        for (;;) {
            Vec3& p = gameObject().localPosition;
            p.x += v;
            if (p.x > kHalfWidth || p.x < -kHalfWidth) v = -v;
            co_await NextFrame{};
        }
    }
};

// Counts the trigger callbacks its object receives.
struct Counter : Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter2D(BoxTrigger2D&) override { ++enters; }
    void OnTriggerExit2D(BoxTrigger2D&) override { ++exits; }
};

struct Scene {
    Engine e;
    explicit Scene(int n) {
        std::string error;
        if (!PhysicsLayers::Load(e.physics().layers(), std::string(build_paths::DataDir()) + "/physics.json", error)) {
            std::fprintf(stderr, "engine_frame: %s\n", error.c_str());
            std::exit(1);
        }
        static constexpr int kLayers[] = {PhysicsLayers::kTutorialResume, PhysicsLayers::kHero, PhysicsLayers::kTutorialStop};
        for (int i = 0; i < kStatics; ++i) {
            GameObject* o = e.CreateGameObject("static");
            o->layer = kLayers[i % 3];
            o->localPosition = {-30 + kStaticSpan * static_cast<float>(i), 0};
            auto* t = o->AddComponent<BoxTrigger2D>();
            t->size = {kStaticWidth, kStaticHeight};
            o->AddComponent<Counter>();
        }
        for (int i = 0; i < n; ++i) {
            GameObject* o = e.CreateGameObject("mover");
            o->layer = PhysicsLayers::kEnemy;
            o->localPosition = {StartX(i, n), StartY(i)};
            o->AddComponent<BoxTrigger2D>();
            o->AddComponent<Counter>();
            auto* m = o->AddComponent<Mover>();
            m->v = StartV(i);
            m->StartCoroutine(m->Walk());
        }
        for (int i = 0; i < kWarmupFrames; ++i) e.Step(kDt);
    }
};

void Report(benchmark::State& state, int n, std::uint64_t allocations) {
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_EngineFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene s(n);
    const std::uint64_t before = gAllocations.load();
    for (auto _ : state) s.e.Step(kDt);
    Report(state, n, gAllocations.load() - before);
    state.counters["pairs"] = static_cast<double>(s.e.physics().candidatePairCount());
}

void BM_FramePhases(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene s(n);
    double physics = 0, routines = 0, rest = 0;
    s.e.profiler().enabled = true;
    s.e.profiler().hook = [&](Phase p, double ns) {
        if (p == Phase::Physics) physics += ns;
        else if (p == Phase::Routines) routines += ns;
        else rest += ns;
    };
    for (auto _ : state) s.e.Step(kDt);
    const double frames = static_cast<double>(state.iterations()) * n;
    state.counters["physics_ns"] = physics / frames;
    state.counters["routines_ns"] = routines / frames;
    state.counters["other_ns"] = rest / frames;
}

// The least a frame could do: no engine, no scene objects.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> h;
};
Bare Ticker(int& ticks) {
    for (;;) {
        ++ticks;
        co_await std::suspend_always{};
    }
}

void BM_Floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    struct Box {
        float minX, minY, maxX, maxY;
    };
    std::vector<Box> statics, movers;
    std::vector<float> v;
    for (int i = 0; i < kStatics; ++i) {
        const float x = -30 + kStaticSpan * static_cast<float>(i);
        statics.push_back({x - kStaticWidth / 2, -kStaticHeight / 2, x + kStaticWidth / 2, kStaticHeight / 2});
    }
    for (int i = 0; i < n; ++i) {
        const float x = StartX(i, n), y = StartY(i);
        movers.push_back({x - 0.5f, y - 0.5f, x + 0.5f, y + 0.5f});
        v.push_back(StartV(i));
    }
    int ticks = 0;
    std::vector<std::coroutine_handle<>> routines;
    for (int i = 0; i < n; ++i) routines.push_back(Ticker(ticks).h);

    const std::uint64_t before = gAllocations.load();
    int overlaps = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            Box& m = movers[static_cast<std::size_t>(i)];
            m.minX += v[static_cast<std::size_t>(i)];
            m.maxX += v[static_cast<std::size_t>(i)];
            const float cx = (m.minX + m.maxX) / 2;
            if (cx > kHalfWidth || cx < -kHalfWidth) v[static_cast<std::size_t>(i)] = -v[static_cast<std::size_t>(i)];
            for (const Box& s : statics)
                overlaps += m.minX < s.maxX && s.minX < m.maxX && m.minY < s.maxY && s.minY < m.maxY;
        }
        for (auto h : routines) h.resume();
        benchmark::DoNotOptimize(overlaps);
        benchmark::DoNotOptimize(ticks);
    }
    Report(state, n, gAllocations.load() - before);
    for (auto h : routines) h.destroy();
}

// Hosts a routine that waits far longer than the benchmark runs.
struct Waiter : Component {
    Routine Wait() { co_await Seconds{1e6f}; }
};

void AddHosts(Engine& e, int n) {
    for (int i = 0; i < n; ++i) {
        auto* w = e.CreateGameObject("host")->AddComponent<Waiter>();
        w->StartCoroutine(w->Wait());
    }
}

void ReportPerHost(benchmark::State& state, int n) {
    state.counters["ns_per_host"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DestroyHosts(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    for (auto _ : state) {
        state.PauseTiming();
        AddHosts(e, n);
        e.Step(kDt);
        state.ResumeTiming();
        for (std::size_t i = 0; i < e.rootCount(); ++i) e.Destroy(e.root(i));
        e.Step(kDt);
    }
    ReportPerHost(state, n);
}

void BM_EngineTeardown(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        AddHosts(*e, n);
        e->Step(kDt);
        state.ResumeTiming();
        e.reset();
    }
    ReportPerHost(state, n);
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_Floor)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_FramePhases)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_DestroyHosts)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineTeardown)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
