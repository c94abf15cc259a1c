// Decoding sound files into clips: each format's samples, rate and length;
// bad files give an error naming them; the header-only open the window uses;
// the engine's LoadClip with the decoder; every clip of the game's catalogue
// decodes.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/DesktopAudio.h"
#include "desktop/SndfileClipLoader.h"
#include "fixtures/SoundFileCases.h"
#include "fixtures/TempFolder.h"
#include "fixtures/ToneFiles.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WavHeader.h"
#include "sound/AudioContainerJson.h"

using desktop::SndfileClipLoader;
using testing_support::BadSoundFile;
using testing_support::BadSoundFiles;
using testing_support::ExpectSameClipHeader;
using testing_support::GoodSoundFile;
using testing_support::GoodSoundFiles;
using testing_support::TempFolder;
using testing_support::ToneSample;
using testing_support::WriteSamples;
using testing_support::WriteBadSoundFiles;
using testing_support::WriteGoodSoundFiles;
using testing_support::WriteTone;

namespace {

// `open` (Load or Open) refuses `path` with an error naming it and, in its
// reason, what is wrong.
template <class OpenFn>
void ExpectRefused(OpenFn open, const std::string& path, const char* reason) {
    // Only the loader's own error type is caught; any other exception leaves this helper and fails
    // the calling test. The reason is matched as a substring, while the path and the composed
    // message must match exactly.
    try {
        open(path);
        ADD_FAILURE() << "no error";
    } catch (const SndfileClipLoader::Error& e) {
        EXPECT_EQ(e.path, path);
        EXPECT_NE(e.reason.find(reason), std::string::npos) << e.reason;
        EXPECT_EQ(std::string(e.what()), path + ": " + e.reason);
    }
}

TEST(SndfileClipLoader, DecodesEachFormatWithItsRateChannelsLengthAndSamples) {
    TempFolder dir;
    WriteGoodSoundFiles(dir);
    for (const GoodSoundFile& c : GoodSoundFiles()) {
        SCOPED_TRACE(c.file);
        const engine::AudioClipPtr clip = SndfileClipLoader::Load(dir / c.file);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, std::filesystem::path(c.file).stem().string());
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->frequency, c.rate);
        // WriteTone rounds seconds times rate in the same way, so the expected count fits also
        // where the product is not whole.
        EXPECT_EQ(clip->samples, std::llround(c.seconds * c.rate));
        // The length is compared with the rounded sample count over the rate, not with the seconds
        // asked for, which may differ by a fraction of a sample.
        EXPECT_FLOAT_EQ(clip->length, float(double(clip->samples) / c.rate));
        // The samples field counts per channel, while pcm holds the channels interleaved: 100
        // samples in stereo make 200 values.
        ASSERT_EQ(clip->pcm.size(), std::size_t(clip->samples * c.channels));
        // Compare with the tone written, sample by sample; a lossy codec only roughly.
        double worst = 0, errorSum = 0;
        for (std::int64_t i = 0; i < clip->samples; ++i)
            for (int ch = 0; ch < c.channels; ++ch) {
                // The amplitude of 0.5 has to be the one the files were written with, or every
                // format would seem wrong.
                const double want = ToneSample(i, ch, c.rate, 0.5);
                // Sample 3 of channel 1 in a stereo clip is pcm[7]. Dividing by 32768 brings
                // 16-bit values back to the range -1 to 1.
                const double got = clip->pcm[std::size_t(i * c.channels + ch)] / 32768.0;
                worst = std::max(worst, std::fabs(got - want));
                errorSum += (got - want) * (got - want);
            }
        // A worst of 0 marks a format that is checked by its root mean square error over the whole
        // clip instead of by its largest single error.
        if (c.worst == 0)
            EXPECT_LT(std::sqrt(errorSum / double(clip->pcm.size())), 0.02);
        else
            EXPECT_LT(worst, c.worst);
    }
}

TEST(SndfileClipLoader, FloatSamplesPastFullScaleAreClippedNotWrapped) {
    TempFolder dir;
    const std::string path = dir / "loud.wav";
    // Scaled to 16 bits, 1.5 would be 49152, which wraps round to -16384. The clip must hold 32767
    // there instead, and -32768 for -1.5.
    WriteSamples(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, {0.5f, 1.5f, -1.5f, -0.25f});
    const engine::AudioClipPtr clip = SndfileClipLoader::Load(path);
    ASSERT_EQ(clip->pcm.size(), 4u);
    // The tolerance of 1 allows for either scale: 0.5 is 16384 with 32768 and 16383.5 with 32767.
    EXPECT_NEAR(clip->pcm[0], 16384, 1);
    EXPECT_EQ(clip->pcm[1], 32767);
    EXPECT_EQ(clip->pcm[2], -32768);
    EXPECT_NEAR(clip->pcm[3], -8192, 1);
}

TEST(SndfileClipLoader, BadFilesGiveAnErrorNamingTheFileAndWhatIsWrong) {
    TempFolder dir;
    WriteBadSoundFiles(dir);
    for (const BadSoundFile& c : BadSoundFiles()) {
        SCOPED_TRACE(c.file);
        const std::string path = dir / c.file;
        // A null sndfile field means that this loader is expected to accept the file; otherwise
        // the field is the text the error's reason must contain.
        if (!c.sndfile) {  // one only the engine's WAV reader refuses
            const engine::AudioClipPtr clip = SndfileClipLoader::Load(path);
            ASSERT_TRUE(clip);
            EXPECT_FALSE(clip->pcm.empty());
            continue;
        }
        ExpectRefused(SndfileClipLoader::Load, path, c.sndfile);
    }
}

// The window's open reads the header and decodes on first play: it refuses
// at start what the header shows wrong, and its later decode gives Load's
// samples or Load's error.
TEST(SndfileClipLoader, OpenChecksTheHeaderNowAndDecodesTheSamplesLater) {
    TempFolder dir;
    WriteBadSoundFiles(dir);
    WriteGoodSoundFiles(dir);
    // Gathers the names of the good files and of the bad ones this loader accepts, for the second
    // loop. It keeps bare pointers, so the names must live until the test ends.
    std::vector<const char*> decodable;
    for (const GoodSoundFile& c : GoodSoundFiles()) decodable.push_back(c.file);
    for (const BadSoundFile& c : BadSoundFiles()) {
        SCOPED_TRACE(c.file);
        const std::string path = dir / c.file;
        if (!c.sndfile) {
            decodable.push_back(c.file);
        } else if (c.headerShows) {
            ExpectRefused(SndfileClipLoader::Open, path, c.sndfile);
        } else {
            // A file cut short keeps a sound header: found when it is first played.
            const engine::AudioClipPtr cut = SndfileClipLoader::Open(path);
            ASSERT_TRUE(cut && cut->decodeLater);
            try {
                cut->decodeLater();
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                // The error is judged by its text: the file's name, a colon and the expected
                // reason must appear together somewhere in the message.
                EXPECT_NE(std::string(e.what()).find(std::string(c.file) + ": " + c.sndfile), std::string::npos)
                    << e.what();
            }
        }
    }

    for (const char* file : decodable) {
        SCOPED_TRACE(file);
        const std::string path = dir / file;
        const engine::AudioClipPtr whole = SndfileClipLoader::Load(path);
        const engine::AudioClipPtr opened = SndfileClipLoader::Open(path);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(opened->pcm.empty()) << "decoded at open";
        // An opened clip reports itself as decoded while its pcm is still empty, so decoded() does
        // not tell whether the samples are in memory.
        EXPECT_TRUE(opened->decoded());
        ExpectSameClipHeader(*opened, *whole);
        ASSERT_TRUE(opened->decodeLater);
        // Calling decodeLater returns the samples, which must equal those of a full Load value for
        // value, also for lossy formats.
        EXPECT_EQ(opened->decodeLater(), whole->pcm);
    }
}

TEST(SndfileClipLoader, TheEngineLoadsDecodedClipsAndLogsABadOneOnce) {
    TempFolder dir;
    WriteTone(dir / "tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1, 0.2);
    // Four bytes are too few for a WAV header, so the decoder has to refuse this file.
    TempFolder::Write(dir / "bad.wav", "RIFF");
    engine::Engine e;
    desktop::InstallClipDecoder(e);
    EXPECT_TRUE(e.audio().nullDevice()) << "the decoder alone keeps the null device";

    const engine::AudioClipPtr tone = e.audio().LoadClip(dir / "tone.flac");
    ASSERT_TRUE(tone);
    EXPECT_TRUE(tone->decoded());
    // The pointers themselves are compared: a second load must hand out the same clip, not an
    // equal copy.
    EXPECT_EQ(e.audio().LoadClip(dir / "tone.flac"), tone);  // cached

    // The error lines are shared through a static log, so it is emptied first to count only what
    // the next load writes.
    engine::Debug::Clear();
    EXPECT_FALSE(e.audio().LoadClip(dir / "bad.wav"));
    ASSERT_EQ(engine::Debug::ErrorLines().size(), 1u);
    const std::string& line = engine::Debug::ErrorLines()[0];
    // Searching backwards from position 0 can match only at the start, so this checks the line's
    // beginning and leaves its ending free.
    EXPECT_EQ(line.rfind("Audio: cannot load clip \"" + (dir / "bad.wav") + "\": cannot be decoded", 0), 0u) << line;
    // The loader error's what() already begins with the path, so a log line built from it in full
    // would name the file twice. The second search starts just after the first hit.
    EXPECT_EQ(line.find("bad.wav", line.find("bad.wav") + 1), std::string::npos) << "path named twice: " << line;
}

TEST(SndfileClipLoader, EveryClipTheCatalogueNamesExistsAndDecodes) {
    using QV::Sound::Data::AudioContainerJson;
    const std::string folder = AudioContainerJson::AudioFolder();
    // The clips are built by a separate target, so a missing folder skips the test instead of
    // failing it.
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no clip folder \"" << folder << "\": build the game_audio target first";
    engine::Engine e;
    desktop::InstallClipDecoder(e);
    QV::Sound::Data::AudioContainer catalogue;
    std::string error;
    std::vector<std::string> unloaded;
    ASSERT_TRUE(AudioContainerJson::LoadDefault(e.audio(), catalogue, error, &unloaded)) << error;
    // Clips that could not be loaded do not fail LoadDefault here but arrive as lines, and each is
    // reported so that one run shows them all.
    for (const std::string& line : unloaded) ADD_FAILURE() << line;

    int clips = 0;
    for (const auto& [path, entry] : catalogue.AllEntries()) {
        if (!entry->AudioClip) continue;  // fields the catalogue leaves empty
        SCOPED_TRACE(path);
        // Only entries with a clip are counted, so the final check fails if the loop had nothing
        // to examine.
        ++clips;
        EXPECT_TRUE(entry->AudioClip->decoded());
        // Runs without the decoder read lengths from the WAV header: they must agree.
        const std::string file = AudioContainerJson::ClipPath(folder, entry->AudioClip->name);
        EXPECT_FLOAT_EQ(entry->AudioClip->length, engine::ReadWavHeaderClip(file)->length);
    }
    EXPECT_GT(clips, 0) << "the catalogue names no clip";
}

}  // namespace
