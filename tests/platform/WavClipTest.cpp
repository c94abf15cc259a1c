// The engine's own WAV decoder (the browser build's, which has no
// libsndfile): the same samples libsndfile reads, and bad files named.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <stdexcept>
#include <string>

#include "desktop/SndfileClipLoader.h"
#include "fixtures/TempFolder.h"
#include "fixtures/ToneFiles.h"
#include "platform/WavHeader.h"

using testing_support::TempFolder;
using testing_support::WriteTone;

TEST(WavClip, DecodesIntegerPcmAsLibsndfileDoes) {
    struct Case {
        const char* file;
        int format, rate, channels;
        double seconds;
    };
    TempFolder dir;
    for (const Case c : {Case{"mono16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.3},
                         Case{"stereo16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0.2},
                         Case{"mono8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 1, 0.1},
                         Case{"odd-frames.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 2, 0.000375}}) {
        SCOPED_TRACE(c.file);
        const std::string path = dir / c.file;
        WriteTone(path, c.format, c.rate, c.channels, c.seconds);
        const engine::AudioClipPtr ours = engine::ReadWavClip(path, 600);
        const engine::AudioClipPtr theirs = desktop::SndfileClipLoader::Load(path);
        EXPECT_EQ(ours->name, theirs->name);
        EXPECT_EQ(ours->channels, theirs->channels);
        EXPECT_EQ(ours->frequency, theirs->frequency);
        EXPECT_EQ(ours->samples, theirs->samples);
        EXPECT_FLOAT_EQ(ours->length, theirs->length);
        EXPECT_EQ(ours->pcm, theirs->pcm);
    }
}

TEST(WavClip, RefusesWhatItCannotDecodeSayingWhy) {
    TempFolder dir;
    WriteTone(dir / "float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, 0.1);
    WriteTone(dir / "pcm24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 44100, 1, 0.1);
    WriteTone(dir / "surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 3, 0.1);
    WriteTone(dir / "silence.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 0);
    WriteTone(dir / "long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 2.5);
    TempFolder::Write(dir / "text.wav", "RIFF....WAVEjust text after the header");
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case c : {Case{"float.wav", "not integer PCM"}, Case{"pcm24.wav", "24-bit samples"},
                         Case{"surround.wav", "3 channels"}, Case{"silence.wav", "holds no samples"},
                         Case{"long.wav", "longer than 2 s"}, Case{"text.wav", "no fmt chunk"},
                         Case{"missing.wav", "cannot open"}}) {
        SCOPED_TRACE(c.file);
        try {
            engine::ReadWavClip(dir / c.file, 2);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}
