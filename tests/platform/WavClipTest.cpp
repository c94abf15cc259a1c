// The engine's own WAV decoder (the browser build's, which has no
// libsndfile): the same samples libsndfile reads, and bad files named.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "desktop/SndfileClipLoader.h"
#include "fixtures/SoundFileCases.h"
#include "fixtures/TempFolder.h"
#include "platform/WavHeader.h"

using testing_support::BadSoundFile;
using testing_support::BadSoundFiles;
using testing_support::GoodSoundFile;
using testing_support::GoodSoundFiles;
using testing_support::TempFolder;

TEST(WavClip, DecodesIntegerPcmAsLibsndfileDoes) {
    TempFolder dir;
    testing_support::WriteGoodSoundFiles(dir);
    for (const GoodSoundFile& c : GoodSoundFiles()) {
        // A case not marked wavReads is skipped, since the comparison below needs a clip from both
        // decoders.
        if (!c.wavReads) continue;
        SCOPED_TRACE(c.file);
        const std::string path = dir / c.file;
        const engine::AudioClipPtr ours = engine::ReadWavClip(path, 600);
        const engine::AudioClipPtr theirs = desktop::SndfileClipLoader::Load(path);
        testing_support::ExpectSameClipHeader(*ours, *theirs);
        // Samples must match exactly, with no tolerance, so a decoder that scales or rounds
        // differently fails here.
        EXPECT_EQ(ours->pcm, theirs->pcm);
    }
}

TEST(WavClip, RefusesWhatItCannotDecodeSayingWhy) {
    TempFolder dir;
    testing_support::WriteBadSoundFiles(dir);
    for (const BadSoundFile& c : BadSoundFiles()) {
        SCOPED_TRACE(c.file);
        try {
            engine::ReadWavClip(dir / c.file, testing_support::kWavMaxSeconds);
            // Reached only when the read returns without throwing; the failure is not fatal, so
            // the remaining files are still tried.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The expected reason may sit anywhere in the message. An exception not derived from
            // std::runtime_error is not caught here and ends the test before the later files.
            EXPECT_NE(std::string(e.what()).find(c.wav), std::string::npos) << e.what();
        }
    }
}
