// What a fight sounds like through OpenAL (its loopback device, so the mix
// is the one a sound card would get, sample for sample): the mix keeps
// headroom, so no sample reaches full scale however many blows, shouts and
// the music meet; and at a level's end the fight music fades out under the
// win jingle instead of being cut off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "desktop/DesktopAudio.h"
#include "desktop/OpenAlAudioDevice.h"
#include "fight/GameController.h"
#include "fixtures/SessionFixture.h"
#include "game/screens/GameScene.h"
#include "game/session/GameSession.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "progression/Options.h"
#include "progression/UIController.h"
#include "sound/SoundController.h"

namespace {

constexpr int kRate = 44100;

struct Heard {
    std::vector<float> mix;   // interleaved stereo
    std::size_t winFrame = 0;  // the stereo frame at which the level was won; 0 if it was not
};

struct FightMix : testing_support::SessionFixture {
    // Level `level` played by the perfect bot to its win and `after` seconds
    // on, every sample OpenAL mixes kept.
    Heard Play(int level, std::uint64_t seed, bool music, bool effects, double after) {
        game::GameScene::ResetProcessState();
        game::RunOptions o;
        o.dataDir = dir / ("data" + std::to_string(runs_++));
        o.seed = seed;
        o.level = level;
        o.autoplaySkill = 1.0f;
        std::filesystem::create_directories(o.dataDir);
        game::GameSession s(o);
        auto device = desktop::OpenAlAudioDevice::CreateLoopback(kRate);
        if (!device) return {};
        desktop::OpenAlAudioDevice* d = device.get();
        d->capture = true;
        s.engine().audio().SetDevice(std::move(device));
        desktop::InstallClipDecoder(s.engine());
        if (!s.Setup()) {
            ADD_FAILURE() << s.error();
            return {};
        }
        if (!music) UIController::instance->optionsScript->musicOn = false;
        if (!effects) QV::Sound::SoundController::Instance->SetSfxVolume(true);  // -80 dB
        Heard h;
        const float dt = 1.0f / 60;
        double endAt = 120;
        for (double t = 0; t < endAt; t += dt) {
            s.Step(dt);
            if (!h.winFrame && GameController::GameState == gameState::win) {
                h.winFrame = d->rendered.size() / 2;
                endAt = t + after;
            }
        }
        h.mix = std::move(d->rendered);
        return h;
    }
    int runs_ = 0;
};

// Peak and samples at full scale in a whole fight, effects and music together.
TEST_F(FightMix, AFightNeverReachesFullScale) {
    struct Case {
        int level;
        std::uint64_t seed;
    };
    for (const Case c : {Case{2, 4}, Case{4, 5}, Case{6, 2}, Case{8, 3}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const Heard h = Play(c.level, c.seed, true, true, 3.5);
        if (h.mix.empty()) GTEST_SKIP() << "no OpenAL loopback device";
        ASSERT_GT(h.winFrame, 0u) << "the bot did not win";
        float peak = 0;
        std::size_t full = 0, moments = 0, lastFull = 0;
        for (std::size_t i = 0; i < h.mix.size(); ++i) {
            const float a = std::fabs(h.mix[i]);
            peak = std::max(peak, a);
            if (a >= 1.0f) {
                ++full;
                if (!lastFull || i / 2 - lastFull > kRate / 100) ++moments;  // 10 ms apart: a new moment
                lastFull = i / 2;
            }
        }
        std::printf("level %d: %.1f s, peak %.2f dBFS, %zu samples at full scale at %zu moments\n", c.level,
                    static_cast<double>(h.mix.size()) / 2 / kRate, 20 * std::log10(std::max(peak, 1e-9f)), full, moments);
        EXPECT_EQ(full, 0u) << "samples at full scale";
        EXPECT_LT(peak, 0.95f) << "less than half a decibel of headroom";
    }
}

// The fight music at the win: the same fight heard twice with the effects
// muted, once with the music and once without it (the win jingle plays in
// both), so their difference is the fight music alone and shows how it ends.
TEST_F(FightMix, TheFightMusicFadesOutAtTheLevelsEndInsteadOfStopping) {
    const Heard with = Play(2, 4, true, false, 3.5);
    if (with.mix.empty()) GTEST_SKIP() << "no OpenAL loopback device";
    const Heard without = Play(2, 4, false, false, 3.5);
    ASSERT_GT(with.winFrame, 0u);
    ASSERT_EQ(with.winFrame, without.winFrame) << "the two runs differ";
    const std::size_t n = std::min(with.mix.size(), without.mix.size()) / 2;
    // RMS of the fight music alone over 10 ms windows.
    const std::size_t win = kRate / 100;
    std::vector<double> level;
    for (std::size_t w = 0; (w + 1) * win <= n; ++w) {
        double sum = 0;
        for (std::size_t f = w * win; f < (w + 1) * win; ++f)
            for (int ch = 0; ch < 2; ++ch) {
                const double v = with.mix[2 * f + ch] - without.mix[2 * f + ch];
                sum += v * v;
            }
        level.push_back(std::sqrt(sum / (2.0 * win)));
    }
    // Its level in the second before the win, and where it ends after the win.
    const std::size_t winWindow = with.winFrame / win;
    ASSERT_GT(winWindow, 100u);
    double before = 0;
    for (std::size_t w = winWindow - 100; w < winWindow; ++w) before += level[w] / 100;
    ASSERT_GT(before, 1e-3) << "no fight music before the win";
    // Where it falls silent (-60 dB) for good, and the last loud moment
    // (within 6 dB of its level) before that: a cut has the two 10 ms apart.
    std::size_t silent = level.size();
    while (silent > winWindow && level[silent - 1] < before * 1e-3) --silent;
    ASSERT_LT(silent, level.size()) << "the fight music did not end";
    std::size_t loud = silent;
    while (loud > winWindow && level[loud - 1] < before * 0.5) --loud;
    const double fade = static_cast<double>(silent - loud) * win / kRate;
    std::printf("fight music: %.3f s from its last loud moment to -60 dB, silent %.2f s after the win\n", fade,
                static_cast<double>(silent - winWindow) * win / kRate);
    // The 0.35 s linear fade takes about 0.17 s from 6 dB down to -60 dB, less
    // when the music was in a quiet phase of its own at the win; a cut, 0.01 s.
    EXPECT_GE(fade, 0.1) << "the music is cut off, not faded";
}

}  // namespace
