// The OpenAL device on a loopback device, driven through AudioSources on the
// engine's frame clock: what OpenAL itself reports for length, pitch, pause,
// loops and gain; buffer caching; the fallback to the null device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "desktop/OpenAlAudioDevice.h"
#include "fixtures/ToneFiles.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

using desktop::OpenAlAudioDevice;
using namespace engine;
using testing_support::Rms;
using testing_support::ToneClip;

namespace {

constexpr float kStep = 0.01f;  // 441 frames at 44.1 kHz: every step mixes whole frames

struct OpenAlLoopback : ::testing::Test {
    Engine e;
    OpenAlAudioDevice* dev = nullptr;
    AudioSource* src = nullptr;

    void SetUp() override {
        auto d = OpenAlAudioDevice::CreateLoopback();
        ASSERT_TRUE(d) << "no OpenAL loopback device";
        dev = d.get();
        e.audio().SetDevice(std::move(d));
        src = e.CreateGameObject("speaker")->AddComponent<AudioSource>();
    }
    // Steps until the source stops; the seconds mixed by then (or past `limit`).
    double SecondsUntilStopped(double limit = 5) {
        int steps = 0;
        while (src->isPlaying() && steps * kStep <= limit) {
            e.Step(kStep);
            ++steps;
        }
        return steps * kStep;
    }
    // RMS of `steps` steps mixed after one settling step (OpenAL ramps gain changes).
    double RmsOfNext(int steps) {
        e.Step(kStep);
        dev->rendered.clear();
        e.RunFrames(steps, kStep);
        return Rms(dev->rendered);
    }
};

TEST_F(OpenAlLoopback, ClipStopsWhenItsLengthOverPitchHasBeenMixed) {
    struct Case {
        double seconds;
        float pitch;
    };
    for (const Case c : {Case{0.5, 1}, Case{0.5, 2}, Case{0.3, 0.5f}, Case{1.0, 1.6f}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at pitch " << c.pitch);
        src->SetClip(ToneClip("tone", c.seconds));
        src->pitch = c.pitch;
        src->Play();
        e.RunFrames(10, kStep);
        EXPECT_NEAR(src->time(), 10 * kStep * c.pitch, 0.002);  // OpenAL's offset moves at the pitch
        const double ends = c.seconds / c.pitch;
        EXPECT_NEAR(10 * kStep + SecondsUntilStopped(), ends, kStep + 1e-6);
        EXPECT_EQ(src->time(), 0.0f);
    }
}

TEST_F(OpenAlLoopback, PauseKeepsTheOffsetAndUnPausePlaysTheRest) {
    src->SetClip(ToneClip("tone", 0.5));
    src->Play();
    e.RunFrames(20, kStep);
    src->Pause();
    EXPECT_TRUE(src->isPaused());
    EXPECT_FALSE(src->isPlaying());
    const float at = src->time();
    EXPECT_NEAR(at, 0.2, 0.002);
    e.RunFrames(30, kStep);
    EXPECT_EQ(src->time(), at);
    EXPECT_LT(RmsOfNext(5), 1e-6);  // a paused source is silent

    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(SecondsUntilStopped(), 0.5 - at, kStep + 1e-6);
}

TEST_F(OpenAlLoopback, PlayStartsFromTheBeginningWhetherPlayingOrPaused) {
    src->SetClip(ToneClip("tone", 1));
    src->Play();
    e.RunFrames(30, kStep);
    src->Play();
    EXPECT_LT(src->time(), 0.002);
    e.RunFrames(30, kStep);
    src->Pause();
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_LT(src->time(), 0.002);
}

TEST_F(OpenAlLoopback, LoopingClipPlaysOnPastItsEndWithAWrappedOffset) {
    src->SetClip(ToneClip("tone", 0.25));
    src->loop = true;
    src->Play();
    e.RunFrames(40, kStep);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.15, 0.002);
    src->loop = false;  // the next sync lets it end at the end of this pass
    EXPECT_NEAR(SecondsUntilStopped(), 0.1, kStep + 1e-6);
}

TEST_F(OpenAlLoopback, GainIsTheSourceVolumeTimesTheMixerGroupDecibels) {
    src->SetClip(ToneClip("tone", 1));
    src->loop = true;
    src->outputGroup = &e.audio().mixer().sfx;
    dev->capture = true;
    src->Play();
    const double full = RmsOfNext(5);
    ASSERT_GT(full, 0.1);

    struct Case {
        float dB, volume;
    };
    for (const Case c : {Case{-6, 1}, Case{-20, 1}, Case{6, 1}, Case{-6, 0.5f}, Case{20, 0.1f}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.dB << " dB, volume " << c.volume);
        ASSERT_TRUE(e.audio().mixer().SetFloat("sfxVol", c.dB));
        src->volume = c.volume;
        EXPECT_NEAR(RmsOfNext(5) / full, c.volume * std::pow(10.0, c.dB / 20.0), 0.01);
    }
    ASSERT_TRUE(e.audio().mixer().SetFloat("sfxVol", -80));  // the sound controller's "off"
    src->volume = 1;
    EXPECT_LT(RmsOfNext(5), 1e-6);
    EXPECT_TRUE(src->isPlaying());  // silent, but still playing
}

TEST_F(OpenAlLoopback, HeaderOnlyClipPlaysInSilenceForItsLength) {
    dev->capture = true;
    src->SetClip(AudioClip::Silent("header-only", 0.3f));
    src->Play();
    EXPECT_NEAR(SecondsUntilStopped(), 0.3, kStep + 1e-6);
    EXPECT_LT(Rms(dev->rendered), 1e-6);
}

// The window's clips come with their header only and are decoded on first
// play: once for every source that shares them; a failed decode is named.
TEST_F(OpenAlLoopback, AClipDecodedOnFirstPlaySoundsAndIsDecodedOnce) {
    const AudioClipPtr tone = ToneClip("tone", 0.3);
    int decodes = 0;
    auto lazy = std::make_shared<AudioClip>(*tone);
    lazy->pcm.clear();
    lazy->decodeLater = [&decodes, tone] {
        ++decodes;
        return tone->pcm;
    };
    auto other = e.CreateGameObject("other")->AddComponent<AudioSource>();
    src->SetClip(lazy);
    other->SetClip(lazy);
    EXPECT_EQ(decodes, 0) << "decoded before anything played";
    dev->capture = true;
    src->Play();
    other->Play();
    EXPECT_GT(RmsOfNext(5), 0.1);
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(dev->bufferCount(), 1u);
    EXPECT_TRUE(lazy->pcm.empty()) << "the buffer keeps the samples, not the clip";

    Debug::Clear();
    auto broken = std::make_shared<AudioClip>(*lazy);
    broken->name = "broken";
    broken->decodeLater = []() -> std::vector<std::int16_t> { throw std::runtime_error("x.flac: truncated"); };
    other->SetClip(broken);
    other->Play();
    e.Step(kStep);
    ASSERT_EQ(Debug::ErrorLines().size(), 1u);
    EXPECT_EQ(Debug::ErrorLines()[0], "Audio: clip \"broken\" cannot be played: x.flac: truncated");
}

TEST_F(OpenAlLoopback, SourcesShareAClipsBufferAndAGoneClipsBufferIsFreed) {
    auto other = e.CreateGameObject("other")->AddComponent<AudioSource>();
    auto tone = ToneClip("tone", 0.2);
    src->SetClip(tone);
    other->SetClip(tone);
    src->Play();
    other->PlayOneShot(tone);
    EXPECT_EQ(dev->bufferCount(), 1u);
    other->SetClip(ToneClip("stereo", 0.2, 44100, 2));
    other->Play();
    EXPECT_EQ(dev->bufferCount(), 2u);
    EXPECT_TRUE(other->isPlaying());

    other->SetClip(nullptr);  // the stereo clip's last holder lets go, while it plays
    e.Step(kStep);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(dev->bufferCount(), 2u) << "the buffer went while its sound still faded out";
    e.RunFrames(static_cast<int>(OpenAlAudioDevice::kReleaseSeconds / kStep) + 2, kStep);
    EXPECT_EQ(dev->releasingCount(), 0u);
    EXPECT_EQ(dev->bufferCount(), 1u);
}

// A voice stopped or given another clip while it plays is free at once (the
// engine sees it stopped, or playing the new clip), and its sound fades out
// over the release instead of stopping dead; a stop while nothing plays
// leaves nothing behind. Every source sounds at the master gain.
TEST_F(OpenAlLoopback, AVoiceStoppedOrReclippedWhilePlayingFadesOutOverTheRelease) {
    dev->capture = true;
    const auto tone = ToneClip("tone", 2);
    enum class How { Stop, NewClip, NoClip };
    for (const How how : {How::Stop, How::NewClip, How::NoClip}) {
        SCOPED_TRACE(static_cast<int>(how));
        src->SetClip(tone);
        src->Play();
        const double playing = RmsOfNext(10);
        ASSERT_GT(playing, 0.05);
        if (how == How::Stop) src->Stop();
        if (how == How::NewClip) {
            src->SetClip(AudioClip::Silent("quiet", 1));
            src->Play();
        }
        if (how == How::NoClip) src->SetClip(nullptr);
        EXPECT_EQ(src->isPlaying(), how == How::NewClip) << "the voice is free at once";
        EXPECT_EQ(dev->releasingCount(), 1u);
        dev->rendered.clear();
        const int steps = static_cast<int>(OpenAlAudioDevice::kReleaseSeconds / kStep);
        std::vector<double> level;
        for (int i = 0; i < steps + 3; ++i) {
            const std::size_t from = dev->rendered.size();
            e.Step(kStep);
            level.push_back(Rms(dev->rendered, from));
        }
        EXPECT_GT(level[0], playing * 0.8) << "cut off instead of fading";
        EXPECT_NEAR(level[static_cast<std::size_t>(steps / 2)], playing * 0.5, playing * 0.1) << "half way down";
        for (std::size_t i = 1; i < level.size(); ++i) EXPECT_LE(level[i], level[i - 1] + 1e-4) << "step " << i;
        EXPECT_LT(level.back(), 1e-6) << "still sounding after the release";
        EXPECT_EQ(dev->releasingCount(), 0u);
        src->Stop();
        e.RunFrames(steps + 3, kStep);  // the new clip's own fade, if it played
    }
    src->Stop();  // not playing: nothing to fade
    EXPECT_EQ(dev->releasingCount(), 0u);

    // The master gain: a full-scale tone comes out at it at most (a mono
    // source is spread over both channels, each a few dB under it).
    src->SetClip(ToneClip("full", 1, 44100, 1, 1.0));
    src->Play();
    e.Step(kStep);
    dev->rendered.clear();
    e.RunFrames(5, kStep);
    float peak = 0;
    for (float v : dev->rendered) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, OpenAlAudioDevice::kMasterGain * 1.01f);
    EXPECT_GE(peak, OpenAlAudioDevice::kMasterGain * 0.5f);
}

TEST_F(OpenAlLoopback, VoiceCallsOutsideTheContractReadAsStopped) {
    const VoiceId v = dev->CreateVoice();
    ASSERT_NE(v, 0u);
    dev->Play(v);  // no clip: nothing to play
    EXPECT_EQ(dev->State(v), VoiceState::Stopped);
    dev->SetClip(v, ToneClip("tone", 0.5));
    dev->SetOffset(v, 0.25f);  // kept while stopped, as on the null device
    EXPECT_FLOAT_EQ(dev->Offset(v), 0.25f);
    dev->Play(v);
    dev->SetOffset(v, 9);  // past the end: the last frame
    dev->Render(441);
    EXPECT_EQ(dev->State(v), VoiceState::Stopped);
    dev->SetPitch(v, std::nanf(""));
    dev->SetGain(v, -1);
    dev->DestroyVoice(v);
    for (VoiceId gone : {v, VoiceId{0}}) {
        EXPECT_EQ(dev->State(gone), VoiceState::Stopped);
        EXPECT_EQ(dev->Offset(gone), 0.0f);
        dev->Play(gone);
    }
    EXPECT_EQ(dev->voiceCount(), 0u);
}

TEST(OpenAlAudioDevice, WithoutASoundDeviceItLogsOneLineAndGivesAWorkingNullDevice) {
    Debug::Clear();
    testing::internal::CaptureStderr();
    auto device = OpenAlAudioDevice::Create("fightgame test: no such device");
    const std::string err = testing::internal::GetCapturedStderr();

    auto* null = dynamic_cast<NullAudioDevice*>(device.get());
    ASSERT_NE(null, nullptr);
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_THAT(Debug::Lines()[0], testing::MatchesRegex("Audio: no sound device \\(.+\\); continuing without sound"));
    EXPECT_TRUE(Debug::ErrorLines().empty());
    EXPECT_EQ(err, Debug::Lines()[0] + "\n");  // nothing from ALSA or OpenAL itself

    Engine e;
    e.audio().SetDevice(std::move(device));
    auto* src = e.CreateGameObject("speaker")->AddComponent<AudioSource>();
    src->SetClip(AudioClip::Silent("c", 0.5f));
    src->Play();
    e.RunFrames(29, 1.0f / 60);
    EXPECT_TRUE(src->isPlaying());
    e.RunFrames(2, 1.0f / 60);
    EXPECT_FALSE(src->isPlaying());
}

}  // namespace
