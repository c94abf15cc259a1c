// The desktop's audio wiring: the window host gets a device and the decoder
// (headers at load, samples on first play);
// `fightgame --headless` decodes every catalogue clip before it starts and
// refuses to run, naming the clip, when one is missing or undecodable.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "desktop/DesktopAudio.h"
#include "desktop/OpenAlAudioDevice.h"
#include "fixtures/TempFolder.h"
#include "fixtures/ToneFiles.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "sound/AudioContainerJson.h"

using testing_support::TempFolder;

namespace {

TEST(DesktopAudio, TheWindowHostGetsASoundDeviceOrTheNullDeviceAndTheDecoder) {
    TempFolder dir;
    testing_support::WriteTone(dir / "tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 0.2);
    engine::Debug::Clear();
    engine::Engine e;
    desktop::InstallDesktopAudio(e);
    const bool real = dynamic_cast<desktop::OpenAlAudioDevice*>(&e.audio().device()) != nullptr;
    EXPECT_TRUE(real || e.audio().nullDevice());
    if (!real) {
        EXPECT_TRUE(engine::Debug::Contains("continuing without sound"));
    }
    const engine::AudioClipPtr clip = e.audio().LoadClip(dir / "tone.ogg");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->decoded());
    // The window reads the header at start; the samples wait for the first play.
    EXPECT_TRUE(clip->pcm.empty());
    EXPECT_EQ(clip->samples, 8820);
    ASSERT_TRUE(clip->decodeLater);
    EXPECT_EQ(clip->decodeLater().size(), 8820u);
}

// A WAV whose header is sound (so a header-only reader takes it) but whose
// sample format no decoder knows.
std::string UnknownCodecWav() {
    // Little-endian bytes, low one first: 44100 is 0xAC44 and becomes 44 AC 00 00. The brace list
    // keeps the zero bytes, which a C string would end at.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string data(4000, '\x11');
    // The fields add up to the 16 bytes declared for this chunk, and 88200 is 44100 samples of 2
    // bytes in one channel.
    const std::string fmt = u16(0x7777) + u16(1) + u32(44100) + u32(88200) + u16(2) + u16(16);
    const std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(std::uint32_t(data.size())) + data;
    return "RIFF" + u32(std::uint32_t(body.size())) + body;
}

struct Ran {
    int status = -1;
    std::string out, err;
};

Ran RunHeadless(const TempFolder& dir, const std::string& audioFolder) {
    const std::string out = dir / "out.txt", err = dir / "err.txt";
    const std::string cmd = "FIGHT_AUDIO_DIR='" + audioFolder + "' '" + FIGHTGAME_EXE +
                            "' --headless --seconds 0.1 --data-dir '" + (dir / "data") + "' >'" + out + "' 2>'" + err +
                            "' </dev/null";
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code, so it is unpacked; -1 marks a shell
    // that did not exit normally.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TempFolder::Read(out), TempFolder::Read(err)};
}

TEST(DesktopAudio, HeadlessRunRefusesToStartWhenACatalogueClipIsMissingOrUndecodable) {
    const std::string clips = QV::Sound::Data::AudioContainerJson::AudioFolder();
    if (!std::filesystem::is_directory(clips)) GTEST_SKIP() << "no clip folder \"" << clips << "\": build game_audio";
    TempFolder dir;
    const std::string audio = dir / "audio";
    std::filesystem::copy(clips, audio);

    const Ran good = RunHeadless(dir, audio);
    ASSERT_EQ(good.status, 0) << good.err;

    TempFolder::Write(audio + "/hero_punch_2.wav", UnknownCodecWav());
    std::filesystem::remove(audio + "/ui_click.wav");
    const Ran bad = RunHeadless(dir, audio);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    for (const char* text :
         {"audio.json", "hero_punch_2.wav\": cannot be decoded", "ui_click.wav\": no such file", "fightgame: "})
        EXPECT_NE(bad.err.find(text), std::string::npos) << "no \"" << text << "\" in:\n" << bad.err;
}

}  // namespace
