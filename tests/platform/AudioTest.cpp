// Audio model on the null device: playback time, pause, loop, one-shots,
// mixer gain, time-scale independence and clip loading.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace engine;

namespace {
// Drives an AudioSource through engine frames of a fixed length and reads the outcome from the
// source, the mixer and the null device's voices. A test gives the source a clip, calls Play,
// advances with RunFrames or Step and then asserts, so playback time moves by a known number of
// frames. Each test gets its own Engine, and with it a fresh device, mixer and source; the Debug
// log is static and is shared between tests.
constexpr float kDt = 1 / 60.f;

struct AudioFixture : ::testing::Test {
    Engine e;
    AudioSource* src = nullptr;
    void SetUp() override {
        Debug::SetEcho(false);
        // Debug outlives the fixture's engine, so messages left by an earlier test could satisfy a
        // Debug::Contains check in this one.
        Debug::Clear();
        src = e.CreateGameObject("speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override { Debug::SetEcho(true); }
    // Looks the device up on each call rather than keeping it, so after SetDevice the checks read
    // the replacement.
    NullAudioDevice& dev() { return *e.audio().nullDevice(); }
};

// Starts its source in its own Update, the way game code does.
struct PlaysInUpdate : Component {
    AudioSource* src = nullptr;
    bool go = false;
    void Update() override {
        if (go) src->Play();
        // The request is used up in one Update; if go stayed set, each frame would restart the
        // clip and it would never reach its end.
        go = false;
    }
};

// Writes a silent 16-bit PCM WAV. The length in seconds is frames / rate, whatever the channel
// count.
void WriteWav(const std::string& path, int rate, int channels, int frames) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per sample: 11025 stereo frames make 11025 * 2 * 2 = 44100 bytes.
    const std::uint32_t data = std::uint32_t(frames * channels * 2);
    f.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 for "WAVE", the fmt chunk and the data
    // header, 8 + 4 for the LIST chunk, then the samples. With 44100 data bytes it is 44148.
    u32(36 + 8 + 4 + data);
    f.write("WAVE", 4);
    f.write("LIST", 4);  // an extra chunk before fmt, as some editors write
    u32(4);
    f.write("INFO", 4);
    f.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    // Bytes per second, followed by bytes per frame; both must agree with the rate, channels and
    // 16-bit samples declared around them.
    u32(std::uint32_t(rate * channels * 2));
    u16(std::uint16_t(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(data);
    std::vector<char> zeros(data);
    f.write(zeros.data(), data);
}
}  // namespace

TEST_F(AudioFixture, ClipStopsWhenLengthOverPitchHasPassed) {
    struct Case {
        float length, pitch;
        int frames;  // frames of 1/60 s until it must have stopped
    };
    // Frames are length / pitch * 60: 2 s at pitch 1.5 lasts 1.333 s, which is 80 frames, and 0.5
    // s at half speed lasts 60.
    for (Case c : {Case{1, 1, 60}, Case{1, 2, 30}, Case{0.5f, 0.5f, 60}, Case{2, 1.5f, 80}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
        src->SetClip(AudioClip::Silent("c", c.length));
        src->pitch = c.pitch;
        src->Play();
        // Stops one frame short, so the checks around the next Step catch an end that comes a
        // frame early as well as one that comes late.
        e.RunFrames(c.frames - 1, kDt);
        EXPECT_TRUE(src->isPlaying());
        e.Step(kDt);
        EXPECT_FALSE(src->isPlaying());
        EXPECT_FALSE(src->isPaused());
        src->SetClip(nullptr);
    }
}

TEST_F(AudioFixture, ClipStartedDuringAFrameCountsFromThatFrame) {
    auto* starter = src->gameObject().AddComponent<PlaysInUpdate>();
    starter->src = src;
    src->SetClip(AudioClip::Silent("c", 1));
    starter->go = true;
    e.Step(kDt);  // started in this frame's Update
    ASSERT_TRUE(src->isPlaying());
    // The frame that started the clip does not move it, so 60 further frames are needed, as many
    // as when Play is called between frames.
    EXPECT_FLOAT_EQ(src->time(), 0);
    e.RunFrames(59, kDt);
    EXPECT_TRUE(src->isPlaying());
    e.Step(kDt);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, PauseKeepsThePlaceAndUnPauseGoesOn) {
    src->SetClip(AudioClip::Silent("c", 1));
    src->Play();
    e.RunFrames(30, kDt);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    // Far more frames than the clip has left; had time run on during the pause, the place would no
    // longer be 0.5 s and the source would have ended.
    e.RunFrames(200, kDt);
    EXPECT_NEAR(src->time(), 0.5f, 1e-4);
    EXPECT_TRUE(src->isPaused());
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    // Half of the 60 frames were played before the pause, so 30 remain: still playing after 29,
    // ended by the next.
    e.RunFrames(29, kDt);
    EXPECT_TRUE(src->isPlaying());
    e.Step(kDt);
    EXPECT_FALSE(src->isPlaying());
    src->UnPause();  // a stopped source does not come back
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, PlayRestartsFromTheBeginning) {
    src->SetClip(AudioClip::Silent("c", 1));
    src->Play();
    e.RunFrames(45, kDt);
    src->Play();
    EXPECT_FLOAT_EQ(src->time(), 0);
    // 45 + 59 frames is well past the clip's 60, so it can still be playing only if the second
    // Play went back to 0.
    e.RunFrames(59, kDt);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioFixture, LoopingClipWrapsAndKeepsPlaying) {
    src->SetClip(AudioClip::Silent("c", 1));
    src->loop = true;
    src->Play();
    e.RunFrames(90, kDt);
    EXPECT_TRUE(src->isPlaying());
    // 90 frames are 1.5 s, which wraps once round the 1 s clip and leaves 0.5 s.
    EXPECT_NEAR(src->time(), 0.5f, 1e-4);
    src->loop = false;  // takes effect in the running pass: ends at the next end of the clip
    e.RunFrames(29, kDt);
    EXPECT_TRUE(src->isPlaying());
    e.Step(kDt);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, SourceAdvancesWithRealTimeWhenTimeScaleIsZero) {
    e.time().timeScale = 0;
    src->SetClip(AudioClip::Silent("c", 0.5f));
    src->Play();
    e.RunFrames(29, kDt);
    EXPECT_TRUE(src->isPlaying());
    // The 0.5 s clip has moved 29 frames although scaled game time stands still.
    EXPECT_NEAR(src->time(), 29 * kDt, 1e-4);
    e.Step(kDt);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, GainIsVolumeTimesGroupDecibels) {
    AudioMixer& m = e.audio().mixer();
    src->SetClip(AudioClip::Silent("c", 10));
    src->outputGroup = &m.sfx;
    src->volume = 0.5f;
    src->Play();

    struct Case {
        float dB, gain;
    };
    // The group's factor is 10^(dB / 20), so -20 gives 0.1. At -80 the formula would give 0.0001,
    // or 0.00005 after the volume, which is outside the tolerance: the floor has to be true
    // silence.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-80, 0}, Case{-200, 0}}) {
        SCOPED_TRACE(c.dB);
        ASSERT_TRUE(m.SetFloat("sfxVol", c.dB));
        // The device's gain is read after a frame has run, since the source follows its volume
        // settings frame by frame.
        e.Step(kDt);
        EXPECT_NEAR(dev().Gain(src->voice()), 0.5f * c.gain, 1e-5);
    }
    float read = 1;
    EXPECT_TRUE(m.GetFloat("sfxVol", read));
    EXPECT_FLOAT_EQ(read, -80);  // clamped to the silent floor

    // The music parameter leaves an effect source alone.
    m.SetFloat("sfxVol", 0);
    m.SetFloat("musicVol", -80);
    // Mute silences the voice without stopping it, and clearing it brings back volume 0.5 times
    // the 0 dB group, untouched by the music level.
    src->mute = true;
    e.Step(kDt);
    EXPECT_EQ(dev().Gain(src->voice()), 0);
    src->mute = false;
    e.Step(kDt);
    EXPECT_FLOAT_EQ(dev().Gain(src->voice()), 0.5f);
    EXPECT_TRUE(src->isPlaying());  // a silent group still plays
}

TEST_F(AudioFixture, MixerParametersCanBeRenamedAndUnknownNamesAreRefused) {
    AudioMixer& m = e.audio().mixer();
    // Parameters are matched against the group's current name, so the old name stops working for
    // both reading and writing.
    m.music.volumeParameter = "themeDb";
    EXPECT_TRUE(m.SetFloat("themeDb", -10));
    EXPECT_FLOAT_EQ(m.music.volumeDb, -10);
    // A marker value: a refused GetFloat must leave the caller's variable as it was.
    float v = 7;
    EXPECT_FALSE(m.GetFloat("musicVol", v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(m.SetFloat("musicVol", 0));
    EXPECT_TRUE(Debug::Contains("no parameter \"musicVol\""));
    // NaN is refused even under a known name, and the stored level stays at 0 dB.
    EXPECT_FALSE(m.SetFloat("sfxVol", std::nanf("")));
    EXPECT_FLOAT_EQ(m.sfx.volumeDb, 0);
    EXPECT_EQ(m.FindGroup("SFX"), &m.sfx);
    EXPECT_EQ(m.sfx.audioMixer, &m);
}

TEST_F(AudioFixture, ClearingThePausedClipLeavesNothingToResume) {
    src->SetClip(AudioClip::Silent("c", 1));
    src->Play();
    e.RunFrames(10, kDt);
    src->Pause();
    src->SetClip(nullptr);
    // Removing the clip also ends the pause, so the later UnPause has no place to return to.
    EXPECT_FALSE(src->isPaused());
    src->UnPause();
    EXPECT_FALSE(src->isPlaying());
    src->Play();  // nothing to play
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, OneShotLayersOverTheClipAndEndsByItself) {
    auto clip = AudioClip::Silent("hit", 0.5f);
    src->SetClip(clip);
    src->Play();
    e.RunFrames(20, kDt);
    src->PlayOneShot(clip);
    // One voice is for the source's own clip and one for the layered copy.
    EXPECT_EQ(dev().voiceCount(), 2u);
    e.RunFrames(10, kDt);  // the clip ends at 0.5 s, the layered copy 20 frames later
    EXPECT_FALSE(dev().State(src->voice()) == VoiceState::Playing);
    // isPlaying covers one-shots too: the source's own voice has ended, but the copy has 20 of its
    // 30 frames left.
    EXPECT_TRUE(src->isPlaying());
    e.RunFrames(20, kDt);
    EXPECT_FALSE(src->isPlaying());
    e.Step(kDt);
    EXPECT_EQ(dev().voiceCount(), 1u);  // the one-shot's voice is given back

    src->Play();
    src->PlayOneShot(clip);
    // Stop must end the layered copy as well as the clip, otherwise isPlaying would stay true.
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, InactiveSourceDoesNotPlayAndDeactivationStopsIt) {
    src->SetClip(AudioClip::Silent("c", 1));
    src->Play();
    src->gameObject().SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    // Play on an inactive object is ignored and not remembered, so activating the object later
    // starts nothing.
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    src->gameObject().SetActive(true);
    EXPECT_FALSE(src->isPlaying());  // playOnAwake is off

    src->playOnAwake = true;
    // playOnAwake acts when the component becomes enabled, so it is switched off and on again to
    // trigger the start.
    src->SetEnabled(false);
    src->SetEnabled(true);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioFixture, DestroyedSourceGivesItsVoicesBack) {
    src->SetClip(AudioClip::Silent("c", 1));
    src->Play();
    src->PlayOneShot(AudioClip::Silent("d", 1));
    EXPECT_EQ(dev().voiceCount(), 2u);
    EXPECT_EQ(e.audio().sourceCount(), 1u);
    e.Destroy(&src->gameObject());
    // The counts are read after a frame, which lets the destruction go through; src must not be
    // used from here on.
    e.Step(kDt);
    EXPECT_EQ(dev().voiceCount(), 0u);
    EXPECT_EQ(e.audio().sourceCount(), 0u);
}

TEST_F(AudioFixture, NewDeviceGivesSourcesFreshVoices) {
    src->SetClip(AudioClip::Silent("c", 1));
    src->Play();
    e.audio().SetDevice(std::make_unique<NullAudioDevice>());
    EXPECT_FALSE(src->isPlaying());
    // Voice 0 means that the source holds none. The next Play obtains one from the new device,
    // with the clip the source kept.
    EXPECT_EQ(src->voice(), 0u);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(dev().voiceCount(), 1u);
    EXPECT_EQ(dev().Clip(src->voice()), src->clip());
    src->volume = 0.25f;  // still followed each frame on the new device
    e.Step(kDt);
    EXPECT_FLOAT_EQ(dev().Gain(src->voice()), 0.25f);
}

TEST_F(AudioFixture, LoadClipReadsWavLengthsAndNamesWhatIsWrong) {
    // The process id keeps test runs at the same time from sharing a folder.
    const auto dir = std::filesystem::temp_directory_path() / ("audiotest_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "ui_click.wav").string();
    WriteWav(good, 22050, 2, 11025);
    auto clip = e.audio().LoadClip(good);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "ui_click");
    // 11025 frames at 22050 per second are 0.5 s; counting samples instead of frames would give 1
    // s for this stereo file.
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 22050);
    // Compares pointers, so the second load must return the very same clip, not an equal one.
    EXPECT_EQ(e.audio().LoadClip(good), clip);  // cached

    const std::string bad = (dir / "broken.wav").string();
    std::ofstream(bad) << "not a wav at all";
    EXPECT_FALSE(e.audio().LoadClip(bad));
    EXPECT_TRUE(Debug::Contains("broken.wav\": not a WAV file"));
    EXPECT_FALSE(e.audio().LoadClip((dir / "missing.wav").string()));
    EXPECT_TRUE(Debug::Contains("missing.wav\": cannot open the file"));

    e.audio().SetClipLoader([](const std::string& p) -> AudioClipPtr {
        // An exception from a custom loader must not leave LoadClip: the caller gets null and the
        // log gets the exception's text.
        if (p == "boom") throw std::runtime_error("decoder says no");
        return AudioClip::Silent(p, 2);
    });
    EXPECT_FALSE(e.audio().LoadClip("boom"));
    EXPECT_TRUE(Debug::Contains("Audio: cannot load clip \"boom\": decoder says no"));
    EXPECT_FLOAT_EQ(e.audio().LoadClip("fine")->length, 2);
    std::filesystem::remove_all(dir);
}
