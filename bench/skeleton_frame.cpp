// Cost of the skeletal animation the fight runs every frame: advancing,
// posing and transforming one character, a crowd of them, the triangles a
// renderer asks for, and reading a character file.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "paths/BuildPaths.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonCache.h"
#include "platform/skeleton/SkeletonGeometry.h"
#include "platform/skeleton/SkeletonJson.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

struct Figure {
    Skeleton skeleton;
    AnimationState state;
    explicit Figure(const std::shared_ptr<const SkeletonData>& d) : skeleton(d), state(d) {
        state.SetAnimation(0, "idle", true);
    }
    void Frame(float dt) {
        state.Update(dt);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
};

// A level rarely has more than a dozen enemies on screen; 1 is the hero alone.
void BM_FiguresFrame(benchmark::State& st) {
    SkeletonCache::SetRoot(build_paths::DataDir());
    auto d = SkeletonCache::Load("skeletons/enemy.json");
    std::vector<std::unique_ptr<Figure>> figures;
    for (int i = 0; i < st.range(0); ++i) figures.push_back(std::make_unique<Figure>(d));
    for (auto _ : st)
        for (auto& f : figures) f->Frame(1 / 60.0f);
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_FiguresFrame)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

// The hero switching strikes as fast as a player taps: set, step by 0, pose.
void BM_HeroStrikeRequest(benchmark::State& st) {
    SkeletonCache::SetRoot(build_paths::DataDir());
    auto d = SkeletonCache::Load("skeletons/hero.json");
    Figure hero(d);
    int n = 0;
    const char* strikes[] = {"hit-1", "hit-5", "hit-9", "hit-11"};
    for (auto _ : st) {
        hero.state.ClearTrack(0);
        hero.skeleton.SetToSetupPose();
        hero.state.AddAnimation(0, strikes[n++ % 4], false, 0);
        hero.Frame(0);
    }
}
BENCHMARK(BM_HeroStrikeRequest)->Unit(benchmark::kMicrosecond);

void BM_HeroTriangles(benchmark::State& st) {
    Figure hero(SkeletonCache::Load("skeletons/hero.json"));
    hero.Frame(0.3f);
    std::vector<SkeletonVertex> v;
    for (auto _ : st) {
        v.clear();
        SkeletonGeometry::AppendTriangles(hero.skeleton, Affine2{}, v);
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_HeroTriangles)->Unit(benchmark::kMicrosecond);

void BM_ReadHeroFile(benchmark::State& st) {
    const std::string path = SkeletonCache::Resolve("skeletons/hero.json");
    for (auto _ : st) benchmark::DoNotOptimize(SkeletonJson::ReadFile(path));
}
BENCHMARK(BM_ReadHeroFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
