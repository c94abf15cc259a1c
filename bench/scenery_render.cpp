// What each backdrop's scenery costs a frame on SDL's software renderer at
// 1280x720: the backdrop alone (arg: background index), and with the hero
// and 8 enemies on it. Counter `sprites`: scenery sprites drawn a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "desktop/SceneRenderer.h"
#include "game/scenery/SceneryData.h"
#include "game/scenery/SceneryTemplates.h"
#include "paths/BuildPaths.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonCache.h"

namespace {

constexpr int kW = 1280, kH = 720;

void BM_SceneryFrame(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const int enemies = static_cast<int>(state.range(1));
    std::vector<game::Backdrop> backdrops;
    std::string error;
    // Background 2 passes 3 here and is read back below as backdrops[2].
    if (!game::SceneryData::Load(std::string(build_paths::DataDir()) + "/scenery.json", index + 1, backdrops, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into the surface's memory, so no window is needed.
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    engine::skeleton::SkeletonCache::SetRoot(build_paths::DataDir());
    {
        engine::Engine e;
        e.input().screenWidth = kW;
        e.input().screenHeight = kH;
        engine::GameObject* cam = e.CreateGameObject("Camera");
        cam->localPosition = {0, 2, -10};
        cam->AddComponent<engine::Camera>();
        e.Instantiate(game::SceneryTemplates::Make(backdrops[static_cast<std::size_t>(index)]));
        // Runs enemies + 1 times: i = 0 is the hero, so he stands there even with 0 enemies.
        for (int i = 0; i <= enemies; ++i) {
            engine::GameObject* o = e.CreateGameObject("Figure");
            // Enemies sit mid-slot across x -8 to 8: with 8 of them, i = 1 gives -7, i = 8 gives
            // 7, 2 apart. The hero's branch avoids dividing by 0 enemies.
            o->localPosition = {i == 0 ? 0 : -8.0f + 16.0f * (i - 0.5f) / enemies, 0, 0};
            auto* s = o->AddComponent<engine::skeleton::SkeletonAnimation>();
            s->dataPath = i == 0 ? "skeletons/hero.json" : "skeletons/enemy.json";
            s->initialAnimation = "idle";
            s->loop = true;
        }
        desktop::SceneRenderer renderer(sdl, nullptr);
        // Stepping happens only here; the timed loop just draws, so animation updates stay out of
        // the figure.
        e.RunFrames(3, 1.0f / 60);
        for (auto _ : state) {
            renderer.Draw(e);
            benchmark::DoNotOptimize(surface->pixels);
        }
        state.counters["sprites"] = renderer.spritesDrawn();
        // Static, so it would outlast this engine and carry over into the next case.
        engine::Camera::main.reset();
    }
    // The renderer goes first because it targets the surface.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SceneryFrame)->ArgsProduct({{0, 1, 2}, {0, 8}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
