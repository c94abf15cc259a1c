// What the desktop's scene renderer costs a frame on SDL's software
// renderer at the default 1280x720 window: a fight-sized scene (the hero,
// N enemies, a HUD of labels and images), against a bare clear of the same
// surface. Needs no display (SDL_VIDEODRIVER=dummy is not even needed:
// the renderer draws into a plain surface).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "paths/BuildPaths.h"
#include "desktop/SceneRenderer.h"
#include "desktop/TtfFontMetrics.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace {

constexpr int kW = 1280, kH = 720;

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void AddFigure(engine::Engine& e, const char* path, float x) {
    engine::GameObject* o = e.CreateGameObject("Figure");
    o->localPosition = {x, 0, 0};
    auto* s = o->AddComponent<engine::skeleton::SkeletonAnimation>();
    s->dataPath = path;
    s->initialAnimation = "idle";
    s->loop = true;
}

// The hero, `enemies` enemies spread over the view and a HUD of 12 labels and 24 images.
void BuildScene(engine::Engine& e, int enemies) {
    e.input().screenWidth = kW;
    e.input().screenHeight = kH;
    e.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    AddFigure(e, "skeletons/hero.json", 0);
    for (int i = 0; i < enemies; ++i) AddFigure(e, "skeletons/enemy.json", -8.0f + 16.0f * (i + 0.5f) / enemies);
    engine::GameObject* canvas = e.CreateGameObject("HUD");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 24; ++i) {
        engine::GameObject* o = e.CreateGameObject("Image", canvas);
        o->AddComponent<engine::UiRect>()->anchoredPosition = {-900.0f + 75.0f * i, 480};
        o->AddComponent<engine::Image>()->color = {1, 1, 1, 0.8f};
    }
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* o = e.CreateGameObject("Label", canvas);
        auto* r = o->AddComponent<engine::UiRect>();
        r->anchoredPosition = {-700.0f + 120.0f * i, 300.0f - 20.0f * i};
        r->size = {300, 80};
        auto* t = o->AddComponent<engine::Text>();
        t->text = "COMBO " + std::to_string(i * 7);
        t->fontSize = 36.0f + 4.0f * (i % 3);
    }
}

void BM_SceneRendererFrame(benchmark::State& state) {
    Target target;
    auto font = desktop::TtfFontMetrics::Load(build_paths::FontFile());
    engine::Engine e;
    e.ui().SetFont(font);
    BuildScene(e, static_cast<int>(state.range(0)));
    desktop::SceneRenderer renderer(target.renderer, font);
    e.RunFrames(3, 1.0f / 60);  // poses set, glyphs in their atlases
    for (auto _ : state) {
        renderer.Draw(e);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    engine::Camera::main.reset();
}
BENCHMARK(BM_SceneRendererFrame)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// The floor: clearing the same surface, which every frame pays anyway.
void BM_ClearOnly(benchmark::State& state) {
    Target target;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 20, 30, 50, 255);
        SDL_RenderClear(target.renderer);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
