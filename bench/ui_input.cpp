// Cost of the UI's share of a frame: the touch pass over a HUD-sized canvas,
// laying out a label again after its text changed (real font metrics), and
// many scripted taps landing between two frames.
#include <benchmark/benchmark.h>

#include <string>

#include "paths/BuildPaths.h"
#include "desktop/TtfFontMetrics.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Ui.h"

using namespace engine;

namespace {
// A canvas of `n` widgets in a grid: panels with an image and a label each.
void BuildHud(Engine& e, int n) {
    GameObject* cv = e.CreateGameObject("hud");
    cv->AddComponent<Canvas>();
    for (int i = 0; i < n; ++i) {
        GameObject* o = e.CreateGameObject("w" + std::to_string(i), cv);
        auto* r = o->AddComponent<UiRect>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = {100.0f + 150.0f * static_cast<float>(i % 12), 100.0f + 150.0f * static_cast<float>(i / 12)};
        o->AddComponent<Image>();
        if (i % 3 == 0) o->AddComponent<Button>();
        GameObject* l = e.CreateGameObject("label", o);
        l->AddComponent<Text>()->text = std::to_string(i);
    }
}
}  // namespace

// One touch held on the screen: every frame hit-tests it against the canvas.
static void BM_UiPassOneTouch(benchmark::State& state) {
    Engine e;
    BuildHud(e, static_cast<int>(state.range(0)));
    e.input().BeginTouch(0, {1900, 1000});  // misses every widget: the whole walk
    e.input().BeginFrame();
    for (auto _ : state) {
        e.input().BeginFrame();
        e.ui().ProcessInput();
        benchmark::DoNotOptimize(e.ui().IsPointerOverUI(0));
    }
}
BENCHMARK(BM_UiPassOneTouch)->Arg(20)->Arg(60)->Arg(200);

// A combo counter changing every frame: the label is laid out again.
static void BM_TextRelayout(benchmark::State& state) {
    Engine e;
    e.ui().SetFont(desktop::TtfFontMetrics::Load(build_paths::FontFile()));
    GameObject* cv = e.CreateGameObject("hud");
    cv->AddComponent<Canvas>();
    auto* t = e.CreateGameObject("combo", cv)->AddComponent<Text>();
    t->fontSize = 72;
    int n = 0;
    for (auto _ : state) {
        t->text = "COMBO x" + std::to_string(++n);
        benchmark::DoNotOptimize(t->quads().data());
    }
}
BENCHMARK(BM_TextRelayout);

// N taps between two frames (a tap script with N items at one time), then
// the frames that show them began and ended and the one that clears them.
static void BM_TapsAtOneInstant(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Input in;
    in.BeginTouch(0, {10, 10});  // a finger held down, so the taps' ids start above it
    in.BeginFrame();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(in.Tap({1900, 1000}));
        in.BeginFrame();
        in.BeginFrame();
        in.BeginFrame();
    }
    state.counters["ns_per_tap"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TapsAtOneInstant)->Arg(250)->Arg(1000)->Arg(4000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
