// What the fight's sound requests cost once the effect pool has reached its
// working size, and whether they still allocate or create sources.
//
//   BM_TapSounds         one tap's requests: draw the hero's whoosh and attack
//                        from their pools and play both as effects, then step
//                        the engine one frame (the sources' sync included).
//   BM_RepeatScan/N      Play of an effect already playing on the last of N
//                        busy pool sources: the repeat scan's worst case.
//   BM_CharacterDraw     one draw without immediate repeat from a pool of four.
// Counters: allocs_per_op (global operator new calls per iteration, after
// warm-up) and pool (effect sources at the end).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "AllocationCounter.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/XoshiroRandom.h"
#include "sound/SoundController.h"

namespace {

using namespace QV::Sound;
using Info = Data::AudioClipInfo;
constexpr float kDt = 1 / 60.f;

Info Entry(const std::string& name, float seconds) {
    Info e;
    e.AudioClip = engine::AudioClip::Silent(name, seconds);
    return e;
}

std::vector<Data::RandomSound> Pool(const std::string& prefix, int n) {
    std::vector<Data::RandomSound> list;
    for (int i = 1; i <= n; ++i) list.push_back({Entry(prefix + std::to_string(i), 0.3f), 0});
    return list;
}

void BM_TapSounds(benchmark::State& state) {
    engine::Engine e;
    auto* sc = e.CreateGameObject("Sound")->AddComponent<SoundController>();
    Data::CharacterSound hero;
    hero.whooshSFX() = Pool("whoosh", 4);
    hero.attackSFX() = Pool("attack", 3);
    sc->audioData->CharacterSounds().push_back(hero);
    sc->SetUp();
    Data::CharacterSound* player = sc->Data().GetCharacterSound(Data::CharacterType::player);
    auto tap = [&] {
        sc->Play(SoundController::Type::SFX, player->GetWhooshSFX());
        sc->Play(SoundController::Type::SFX, player->GetAttackSFX());
        e.Step(kDt);
    };
    for (int i = 0; i < 600; ++i) tap();  // the pool reaches its working size
    const std::uint64_t before = gAllocations.load();
    for (auto _ : state) tap();
    state.counters["allocs_per_op"] = benchmark::Counter(double(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["pool"] = double(sc->sfxSource.size());
}
BENCHMARK(BM_TapSounds);

void BM_RepeatScan(benchmark::State& state) {
    const int n = int(state.range(0));
    engine::Engine e;
    auto* sc = e.CreateGameObject("Sound")->AddComponent<SoundController>();
    sc->maxSFXToPlay = n;
    std::vector<Info> entries;
    for (int i = 0; i < n; ++i) entries.push_back(Entry("e" + std::to_string(i), 1e6f));
    for (auto& x : entries) sc->Play(SoundController::Type::SFX, x);
    Info& last = entries.back();
    last.canIncreasePitchOnSoundRepeat = false;
    const std::uint64_t before = gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(sc->Play(SoundController::Type::SFX, last));
    state.counters["allocs_per_op"] = benchmark::Counter(double(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["pool"] = double(sc->sfxSource.size());
}
BENCHMARK(BM_RepeatScan)->Arg(4)->Arg(10)->Arg(32);

void BM_CharacterDraw(benchmark::State& state) {
    Data::CharacterSound cs;
    cs.punchSFX() = Pool("punch", 4);
    cs.SetupChances();
    engine::XoshiroRandom random;
    const std::uint64_t before = gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(cs.GetPunchSFX(random));
    state.counters["allocs_per_op"] = benchmark::Counter(double(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CharacterDraw);

}  // namespace

BENCHMARK_MAIN();
