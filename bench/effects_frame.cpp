// What the audio, animator and particle components cost in a frame.
//
//   BM_AudioFrame/N      Engine::Step(1/60) with N looping sources playing on
//                        the null device (settings pushed, voices advanced).
//   BM_AnimatorFrame/N   Engine::Step(1/60) with N animators each playing a
//                        looping clip of three curves and one event.
//   BM_ParticleFrame/N   one looping system holding about N live particles.
// Counter: ns_per_item (per frame; shown in seconds, "25n" is 25 ns).
#include <benchmark/benchmark.h>

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"

using namespace engine;

namespace {
constexpr float kDt = 1 / 60.f;

void Report(benchmark::State& state, double items) {
    state.counters["ns_per_item"] =
        benchmark::Counter(items * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AudioFrame(benchmark::State& state) {
    Engine e;
    auto clip = AudioClip::Silent("loop", 2);
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = e.CreateGameObject("s")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->loop = true;
        s->outputGroup = &e.audio().mixer().sfx;
        s->Play();
    }
    e.RunFrames(10, kDt);
    for (auto _ : state) e.Step(kDt);
    Report(state, double(state.range(0)));
}
BENCHMARK(BM_AudioFrame)->Arg(8)->Arg(64);

void BM_AnimatorFrame(benchmark::State& state) {
    Engine e;
    auto ctrl = std::make_shared<AnimatorController>();
    AnimationClip c;
    c.name = "pulse";
    c.length = 0.5f;
    c.loop = true;
    c.curves = {{"", "localScale", {{0, 1}, {0.25f, 1.2f}, {0.5f, 1}}},
                {"Icon", "localPosition.x", {{0, 0}, {0.5f, 5}}},
                {"Icon", "localRotation", {{0, 0}, {0.5f, 90}}}};
    c.events = {{0.25f, "peak"}};
    ctrl->Add(std::move(c), "go");
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = e.CreateGameObject("a");
        e.CreateGameObject("Icon", o);
        auto* a = o->AddComponent<Animator>();
        a->controller = ctrl;
        a->SetTrigger("go");
    }
    e.RunFrames(10, kDt);
    for (auto _ : state) e.Step(kDt);
    Report(state, double(state.range(0)));
}
BENCHMARK(BM_AnimatorFrame)->Arg(8)->Arg(64);

void BM_ParticleFrame(benchmark::State& state) {
    Engine e;
    auto* ps = e.CreateGameObject("p")->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->startLifetime = {1, 1};
    ps->rateOverTime = float(state.range(0));
    ps->maxParticles = int(state.range(0)) * 2;
    ps->gravity = {0, -9.8f, 0};
    ps->colorOverLifetime = true;
    ps->Play();
    e.RunFrames(120, kDt);
    for (auto _ : state) e.Step(kDt);
    Report(state, double(ps->particleCount()));
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000);
}  // namespace

BENCHMARK_MAIN();
