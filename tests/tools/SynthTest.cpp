// The clip synthesiser: every clip of the table as the game gets it, read
// from the files the build rendered (length, level, clean edges, whole-bar
// loops, distinct pool variants), one render again that must give the same
// bytes, the WAV files, and the pieces whose faults would be hard to hear in
// the finished clips (filters, oscillators, envelope, sequencer).
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "paths/BuildPaths.h"
#include "synth/Biquad.h"
#include "synth/ClipTable.h"
#include "synth/Echo.h"
#include "synth/Envelope.h"
#include "synth/Mixer.h"
#include "synth/Oscillator.h"
#include "synth/Sequencer.h"
#include "synth/WavFile.h"

using namespace synth;

namespace {
std::string BuiltPath(const std::string& name) { return std::string(build_paths::AudioDir()) + "/" + name + ".wav"; }

// Takes the whole file, header included, since the render test compares complete WAV files. Binary
// mode keeps the bytes as they are on disk, and a file that can't be opened throws instead of
// passing for an empty one.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": missing (the build writes it)");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A clip as the build wrote it, read back through libsndfile as the game loads
// it; samples are the 16-bit values over full scale, as WavFile wrote them.
Clip ReadBuilt(const std::string& name) {
    const std::string path = BuiltPath(name);
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) throw std::runtime_error(path + ": " + sf_strerror(nullptr));
    // One slot per sample value, not per frame: a stereo clip of 100 frames needs 200.
    // sf_read_short counts the same way, so its result is checked against this size.
    std::vector<short> pcm(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_read_short(f, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    // Closed before the checks below, so that their throws do not leave the handle open. The
    // values are already in pcm.
    sf_close(f);
    // With 16-bit PCM in the file, libsndfile hands over the stored integers without rescaling
    // them, which the exact comparisons in these tests rely on.
    if (info.format != (SF_FORMAT_WAV | SF_FORMAT_PCM_16)) throw std::runtime_error(path + ": not 16-bit PCM WAV");
    if (read != static_cast<sf_count_t>(pcm.size())) throw std::runtime_error(path + ": short read");
    Clip c;
    c.name = name;
    c.sampleRate = info.samplerate;
    c.channels = info.channels;
    c.samples.reserve(pcm.size());
    // Divides by the factor ToPcm16 multiplies by, so Pcm() of a built clip gives back the
    // integers in the file: 16384 becomes 0.500015 and rounds to 16384 again.
    for (short v : pcm) c.samples.push_back(static_cast<float>(v) / 32767.f);
    return c;
}

// Each built clip, read once per process on first use.
const Clip& Built(const std::string& name) {
    // A std::map keeps its elements in place when others are added, so callers may hold one
    // returned reference while asking for the next clip; the pool comparison does so with two
    // clips at once.
    static std::map<std::string, Clip> clips;
    auto it = clips.find(name);
    // A clip is stored after ReadBuilt has succeeded. If it throws, nothing is kept and the next
    // call tries the file again.
    if (it == clips.end()) it = clips.emplace(name, ReadBuilt(name)).first;
    return it->second;
}

// Back to 16-bit values through the writer's own rounding, so that peaks and whole clips can be
// compared as integers.
std::vector<std::int16_t> Pcm(const Clip& c) {
    std::vector<std::int16_t> out;
    out.reserve(c.samples.size());
    for (float s : c.samples) out.push_back(WavFile::ToPcm16(s));
    return out;
}

// Zero crossings per second of the first channel, halved: a rough pitch/brightness figure.
double CrossingRate(const Clip& c) {
    // Counts sign changes between neighbouring frames, with zero taken as positive. A 440 Hz sine
    // changes sign about 880 times in a second, which gives 440; noise counts higher the brighter
    // it is.
    int n = 0;
    for (std::int64_t f = 1; f < c.Frames(); ++f) n += (c.At(f - 1, 0) < 0) != (c.At(f, 0) < 0);
    return n / c.Seconds() / 2;
}

// Where the energy sits in time, as a fraction of the length.
double EnergyCentre(const Clip& c) {
    // The mean frame number weighted by the squared sample, over the clip's length. All energy at
    // frame 25 of 100 gives 0.25, so an early burst scores low and a slow swell high. Silence has
    // no centre and gives 0.
    double sum = 0, weighted = 0;
    for (std::int64_t f = 0; f < c.Frames(); ++f) {
        const double e = static_cast<double>(c.At(f, 0)) * c.At(f, 0);
        sum += e;
        weighted += e * static_cast<double>(f);
    }
    return sum > 0 ? weighted / sum / static_cast<double>(c.Frames()) : 0;
}

double RelativeDifference(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b)); }

// Matches names that begin with the pool's name and an underscore, in table order. An unknown pool
// gives an empty list, so callers that loop over pairs check the size first.
std::vector<std::string> PoolNames(const std::string& pool) {
    std::vector<std::string> out;
    for (const ClipRecipe& r : ClipTable::All())
        if (r.name.rfind(pool + "_", 0) == 0) out.push_back(r.name);
    return out;
}

// Largest absolute sample, in dB under full scale.
double PeakDb(const Clip& c) { return 20 * std::log10(Mixer::Peak(c)); }

// Seconds until the first channel first reaches `share` of its peak.
double Onset(const Clip& c, float share) {
    // The threshold is relative to the clip's own peak, so a quiet clip and a loud one can be
    // compared by when they start. A silent clip has a threshold of 0 and reports 0 seconds.
    const float at = Mixer::Peak(c) * share;
    for (std::int64_t f = 0; f < c.Frames(); ++f)
        if (std::fabs(c.At(f, 0)) >= at) return static_cast<double>(f) / c.sampleRate;
    // Reached when the first channel stays under the threshold, for instance because the peak lies
    // in another channel.
    return c.Seconds();
}

// The voice's fundamental, Hz: the median over its loud windows of the
// autocorrelation's best lag in 70..500 Hz, preferring a shorter lag that
// fits almost as well (so the octave below is not taken for the pitch).
double VoicePitch(const Clip& c) {
    // Averaged down to a quarter of the rate first: plenty for a voice, and quick.
    constexpr int kDown = 4, kWindow = 512, kHop = 256;
    // 44100 Hz becomes 11025 Hz, so a window of 512 samples lasts about 46 ms and successive
    // windows overlap by half.
    const int rate = c.sampleRate / kDown;
    std::vector<double> d(static_cast<std::size_t>(c.Frames() / kDown));
    // Each output sample is the mean of four input frames, which also damps what lies above the
    // new rate's range. Up to three frames left over at the end are dropped.
    for (std::size_t i = 0; i < d.size(); ++i)
        for (int k = 0; k < kDown; ++k) d[i] += c.At(static_cast<std::int64_t>(i) * kDown + k, 0) / kDown;
    // At 11025 Hz the lags run from 22 to 157 samples. The shorter lag is the higher pitch.
    const int minLag = rate / 500, maxLag = rate / 70;
    auto x = [&](std::int64_t f) { return d[static_cast<std::size_t>(f)]; };
    std::vector<std::pair<double, std::int64_t>> windows;  // rms, start
    // The bound keeps x(s + i + lag) inside d for the longest lag. A clip under about 61 ms has no
    // window at all and ends in the 0 returned below.
    for (std::int64_t s = 0; s + kWindow + maxLag < static_cast<std::int64_t>(d.size()); s += kHop) {
        double e = 0;
        for (int i = 0; i < kWindow; ++i) e += x(s + i) * x(s + i);
        windows.emplace_back(std::sqrt(e / kWindow), s);
    }
    double loudest = 0;
    for (auto& w : windows) loudest = std::max(loudest, w.first);
    std::vector<double> pitches;
    for (auto& [rms, s] : windows) {
        // Quiet windows, under 40% of the loudest one's level, are left out: attacks and fading
        // tails would give unsteady pitches.
        if (rms < 0.4 * loudest) continue;
        // Correlation of the window with itself `lag` samples later, divided by the level of both
        // stretches, so that it lies between -1 and 1 and a fading voice does not favour short
        // lags. The small constant keeps silence from dividing by zero.
        auto r = [&](int lag) {
            double xy = 0, xx = 0, yy = 0;
            for (int i = 0; i < kWindow; ++i) {
                xy += x(s + i) * x(s + i + lag);
                xx += x(s + i) * x(s + i);
                yy += x(s + i + lag) * x(s + i + lag);
            }
            return xy / std::sqrt(xx * yy + 1e-12);
        };
        int best = minLag;
        double bestR = -1;
        // The strict comparison keeps the shortest lag among equals.
        for (int lag = minLag; lag <= maxLag; ++lag)
            if (const double v = r(lag); v > bestR) bestR = v, best = lag;
        // A periodic sound also matches itself after two, three or four periods. At 180 Hz the
        // period is about 61 samples, and if 122 wins, half of it fits just as well and is taken:
        // 11025 / 61 = 180.7 Hz. The largest divisor is tried first, so the shortest lag that fits
        // is the one kept.
        for (int k = 4; k >= 2; --k)
            if (best / k >= minLag && r(best / k) > 0.9 * bestR) {
                best /= k;
                break;
            }
        pitches.push_back(static_cast<double>(rate) / best);
    }
    if (pitches.empty()) return 0;
    std::sort(pitches.begin(), pitches.end());
    // The median lets a few windows with a wrong octave pass without moving the result. With an
    // even number of windows it is the upper of the middle two.
    return pitches[pitches.size() / 2];
}

// A full-scale sine, the same in every channel, starting at zero. The length is cut down to whole
// frames: 0.1 s is 4410.
Clip SineClip(double hz, double seconds, int channels = 1) {
    Clip c = Clip::Silent("sine", channels, static_cast<std::int64_t>(seconds * kSampleRate));
    for (std::int64_t f = 0; f < c.Frames(); ++f)
        for (int ch = 0; ch < channels; ++ch)
            c.At(f, ch) = static_cast<float>(std::sin(2 * std::numbers::pi * hz * f / kSampleRate));
    return c;
}
}  // namespace

// --- the clips of the table ---

TEST(SynthClips, TableHoldsEveryClipTheGameNamesOnce) {
    std::vector<std::string> expected = {"music_theme", "music_fight", "music_win",  "music_lose", "title_cue1",
                                         "title_cue2",  "title_cue3",  "ui_click",   "ui_upgrade", "ui_refused"};
    // Each pool stands for numbered names counted from 1, so hero_punch with 4 becomes
    // hero_punch_1 to hero_punch_4. Adding a variant to the table means raising its count here.
    const std::pair<const char*, int> pools[] = {{"hero_punch", 4},   {"hero_attack", 3},  {"hero_damage", 3},
                                                 {"hero_whoosh", 4},  {"enemy_punch", 4},  {"enemy_attack", 3},
                                                 {"enemy_damage", 3}, {"enemy_whoosh", 3}};
    for (const auto& [pool, count] : pools)
        for (int i = 1; i <= count; ++i) expected.push_back(std::string(pool) + "_" + std::to_string(i));
    std::vector<std::string> names;
    for (const ClipRecipe& r : ClipTable::All()) names.push_back(r.name);
    // Both lists are sorted and compared whole, so the table's order is free, while a missing,
    // extra or doubled name fails.
    std::sort(expected.begin(), expected.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
}

TEST(SynthClips, EveryClipHasItsLengthAndLayout) {
    for (const ClipRecipe& r : ClipTable::All()) {
        SCOPED_TRACE(r.name);
        const Clip& c = Built(r.name);
        EXPECT_EQ(c.sampleRate, 44100);
        EXPECT_EQ(c.channels, r.channels);
        EXPECT_GE(c.Seconds(), r.minSeconds);
        EXPECT_LE(c.Seconds(), r.maxSeconds);
    }
}

TEST(SynthClips, EveryClipIsAudibleAndPeaksAtItsMasteredLevel) {
    for (const ClipRecipe& r : ClipTable::All()) {
        SCOPED_TRACE(r.name);
        const Clip& c = Built(r.name);
        int peak = 0;
        // Widened to int before taking the absolute value, and compared in the file's own units.
        for (std::int16_t s : Pcm(c)) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Samples over full scale are clamped to 32767 by the writer, so a peak at that value
        // could hide clipping; it has to stay below.
        EXPECT_LT(peak, 32767) << "reaches full scale";
        EXPECT_LE(r.peak, Mixer::kPeakMinus1dB);
        // The extra 1 leaves room for rounding. For a level of 0.5 the peak may be at most 16384
        // and must be over 15400.
        EXPECT_LE(peak, 32767 * r.peak + 1);
        EXPECT_GT(peak, 32767 * r.peak * 0.94) << "peak well under its level";  // 0.5 dB
        EXPECT_GT(20 * std::log10(Mixer::Rms(c)), -40.0) << "nearly silent";
    }
}

TEST(SynthClips, NoClipCarriesADcOffset) {
    for (const ClipRecipe& r : ClipTable::All()) {
        SCOPED_TRACE(r.name);
        const Clip& c = Built(r.name);
        for (int ch = 0; ch < c.channels; ++ch) {
            // Taken for each channel by itself, because opposite offsets in left and right would
            // cancel in a common mean. The limit of 0.004 is about 131 of 32767.
            double sum = 0;
            for (std::int64_t f = 0; f < c.Frames(); ++f) sum += c.At(f, ch);
            EXPECT_LT(std::fabs(sum / static_cast<double>(c.Frames())), 0.004) << "channel " << ch;
        }
    }
}

TEST(SynthMixer, RemovingDcTakesAwayAnOffsetThatComesAndGoesAndKeepsTheSound) {
    // A 200 Hz tone riding on a 0.3 offset for its middle half, as a pulse wave's notes do.
    Clip c = Clip::Silent("dc", 1, 44100);
    // The offset is there from 0.25 s to 0.75 s, so the mean over the whole clip starts at 0.15.
    for (std::int64_t f = 0; f < c.Frames(); ++f) {
        const double t = static_cast<double>(f) / c.sampleRate;
        c.At(f, 0) = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 200 * t) + (t > 0.25 && t < 0.75 ? 0.3 : 0));
    }
    const float rmsBefore = Mixer::Rms(c);
    Mixer::RemoveDc(c, 12);
    // Subtracting the overall mean would be enough for this check, but it would leave 0.15 in the
    // middle and -0.15 at both ends. The next check rules that out.
    EXPECT_LT(std::fabs(Mixer::Mean(c)), 1e-4f);
    // The offset is gone from the middle within a few tens of milliseconds...
    double middle = 0;
    // These 8820 frames last 0.2 s, which is 40 whole cycles of the tone. The tone sums to about
    // zero over them, and what remains is the offset.
    for (std::int64_t f = 22050 - 4410; f < 22050 + 4410; ++f) middle += c.At(f, 0);
    EXPECT_LT(std::fabs(middle / 8820), 0.01);
    // ...and the tone is kept: its level is the tone's, not the tone's plus the offset's.
    EXPECT_NEAR(Mixer::Rms(c), 0.5 / std::numbers::sqrt2, 0.03);
    // Before, the level is about 0.41, the root of 0.125 for the tone plus 0.045 for the offset;
    // the tone alone is 0.354.
    EXPECT_LT(Mixer::Rms(c), rmsBefore);
}

TEST(SynthClips, EveryClipStartsAndEndsNearZero) {
    for (const ClipRecipe& r : ClipTable::All()) {
        SCOPED_TRACE(r.name);
        const Clip& c = Built(r.name);
        for (int ch = 0; ch < c.channels; ++ch) {
            // Both ends near zero let a clip start and stop without a click. For a loop this also
            // bounds the jump at the seam, to less than 0.02.
            EXPECT_LT(std::fabs(c.At(0, ch)), 0.01f);
            EXPECT_LT(std::fabs(c.At(c.Frames() - 1, ch)), 0.01f);
            // The start ramps up over more than a handful of frames instead of jumping.
            for (std::int64_t f = 1; f < 9; ++f) EXPECT_LT(std::fabs(c.At(f, ch)), 0.15f) << "frame " << f;
        }
    }
}

TEST(SynthClips, LoopsAreWholeBarsAtTheirTempo) {
    int loops = 0;
    for (const ClipRecipe& r : ClipTable::All()) {
        if (r.kind != ClipKind::Loop) continue;
        ++loops;
        SCOPED_TRACE(r.name);
        const Clip& c = Built(r.name);
        // These two stop the test before a zero tempo is divided by below.
        ASSERT_GT(r.bpm, 0);
        ASSERT_GT(r.beatsPerBar, 0);
        // frames = bars x beats x 60 / bpm seconds, exactly.
        const double exactFrames = r.bars * r.beatsPerBar * 60.0 * c.sampleRate / r.bpm;
        // Compared exactly, since a frame count is a whole number: one bar of four beats at 120
        // bpm must be 88200 frames. A tempo whose loop length has a fraction can't pass.
        EXPECT_EQ(static_cast<double>(c.Frames()), exactFrames);
    }
    // Keeps the test from passing with no loop found, and makes a new loop in the table show up
    // here.
    EXPECT_EQ(loops, 2);  // theme and fight
}

// The one test that renders; the others read what the build wrote.
TEST(SynthClips, RenderingAgainGivesTheBuiltBytesAndAnotherSeedOtherNoise) {
    for (const ClipRecipe& r : ClipTable::All()) {
        SCOPED_TRACE(r.name);
        const Clip c = ClipTable::Render(r);
        EXPECT_EQ(c.name, r.name);
        // The grid the table lists is the one the recipe sequenced on.
        EXPECT_EQ(c.loop, r.kind == ClipKind::Loop);
        if (r.kind == ClipKind::Loop) {
            EXPECT_EQ(c.bars, r.bars);
            EXPECT_EQ(c.bpm, r.bpm);
            EXPECT_EQ(c.beatsPerBar, r.beatsPerBar);
        }
        // The complete files are compared, so a difference in the header counts as well.
        // EXPECT_TRUE on the comparison keeps a failure from printing the bytes of both files.
        // After a recipe changes, the clips must be built again before this passes.
        EXPECT_TRUE(WavFile::Encode(c) == ReadBytes(BuiltPath(r.name))) << "stale or different clip in " << build_paths::AudioDir();
    }
    for (const char* name : {"hero_whoosh_1", "enemy_punch_2", "music_fight"}) {
        SCOPED_TRACE(name);
        const ClipRecipe* r = ClipTable::Find(name);
        ASSERT_NE(r, nullptr);
        // Shows that the seed reaches the sound: one step up from the recipe's own seed has to
        // change at least one 16-bit sample.
        EXPECT_NE(Pcm(ClipTable::Render(*r, r->args.seed + 1)), Pcm(Built(name)));
    }
}

// --- the character pools ---

TEST(SynthPools, VariantsOfAPoolDifferInLengthPitchOrShape) {
    for (const char* pool : {"hero_punch", "hero_attack", "hero_damage", "hero_whoosh", "enemy_punch",
                             "enemy_attack", "enemy_damage", "enemy_whoosh"}) {
        const auto names = PoolNames(pool);
        // Without this an empty pool, say after a renaming, would have no pairs to compare and
        // pass.
        ASSERT_GE(names.size(), 3u) << pool;
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                const Clip& a = Built(names[i]);
                const Clip& b = Built(names[j]);
                // One clear difference is enough, so the largest of the three counts. Lengths of
                // 0.30 s and 0.33 s differ by 0.09 and pass alone; 0.30 s and 0.32 s differ by
                // 0.06 and need another pitch or shape.
                const double diff = std::max({RelativeDifference(a.Seconds(), b.Seconds()),
                                              RelativeDifference(CrossingRate(a), CrossingRate(b)),
                                              RelativeDifference(EnergyCentre(a), EnergyCentre(b))});
                EXPECT_GT(diff, 0.08) << names[i] << " sounds like " << names[j];
            }
    }
}

TEST(SynthPools, EnemySoundsAreDarkerThanTheHeros) {
    for (const char* kind : {"punch", "attack", "damage", "whoosh"}) {
        // Averages over the pool, so one bright enemy variant is allowed as long as the pool as a
        // whole is darker. An empty pool gives not-a-number, which fails the comparison.
        const auto mean = [](const std::vector<std::string>& names) {
            double sum = 0;
            for (const auto& n : names) sum += CrossingRate(Built(n));
            return sum / static_cast<double>(names.size());
        };
        const double hero = mean(PoolNames(std::string("hero_") + kind));
        const double enemy = mean(PoolNames(std::string("enemy_") + kind));
        EXPECT_LT(enemy, hero * 0.9) << kind;
    }
}

TEST(SynthPools, TheHerosShoutsAndGruntsLieInPitchRangesApart) {
    EXPECT_NEAR(VoicePitch(SineClip(180, 0.3)), 180, 3);  // the measure itself
    // The extremes start beyond any pitch the measure can give, so the first clip of each pool
    // replaces them.
    double lowestShout = 1e9, highestGrunt = 0;
    for (const auto& n : PoolNames("hero_attack")) lowestShout = std::min(lowestShout, VoicePitch(Built(n)));
    for (const auto& n : PoolNames("hero_damage")) highestGrunt = std::max(highestGrunt, VoicePitch(Built(n)));
    // VoicePitch returns 0 when it finds no window, and grunts measured as 0 would let the
    // comparison below pass for any shout. Pitches it does find are about 70 Hz or more.
    ASSERT_GT(highestGrunt, 60);
    // At least five semitones between the highest grunt and the lowest shout.
    EXPECT_GT(lowestShout, highestGrunt * 1.33) << "shout " << lowestShout << " Hz, grunt " << highestGrunt << " Hz";
}

TEST(SynthPools, ThePunchLeadsTheOtherSoundsOfAStrike) {
    // A strike by either side: the striker's whoosh and shout, the punch, the struck one's grunt.
    struct Strike {
        const char *striker, *struck;
    };
    // Both directions are run because the grunt comes from the other side's pool: when the hero
    // strikes, enemy_damage is heard.
    for (Strike s : {Strike{"hero", "enemy"}, Strike{"enemy", "hero"}}) {
        SCOPED_TRACE(s.striker);
        const std::string striker = s.striker, struck = s.struck;
        // The worst punch on each count is what the others are held against: the quietest peak,
        // starting from 0 dB, which is full scale, and the latest onset.
        double quietestPunch = 0, punchOnset = 0;
        for (const auto& n : PoolNames(striker + "_punch")) {
            quietestPunch = std::min(quietestPunch, PeakDb(Built(n)));
            punchOnset = std::max(punchOnset, Onset(Built(n), 0.25f));
        }
        // Every variant is held to this, whichever ones are heard together. With the quietest
        // punch at -3 dB, the rest must peak below -7 dB.
        for (const std::string& pool : {striker + "_whoosh", striker + "_attack", struck + "_damage"})
            for (const auto& n : PoolNames(pool)) EXPECT_LT(PeakDb(Built(n)), quietestPunch - 4) << n;
        // The grunt answers the blow: its voice comes after the punch's attack.
        for (const auto& n : PoolNames(struck + "_damage")) EXPECT_GT(Onset(Built(n), 0.25f), punchOnset + 0.02) << n;
    }
}

// --- WAV files ---

TEST(SynthWav, SamplesRoundToSixteenBitsAndClampSymmetrically) {
    // Half scale is 16383.5 and rounds away from zero on both sides. The negative limit is -32767,
    // not -32768, so a waveform and its inverse clip alike. Not-a-number has to be handled
    // explicitly, as converting it to an integer is undefined in C++.
    const std::pair<float, int> cases[] = {{0.f, 0},         {1.f, 32767},      {2.f, 32767},   {-1.f, -32767},
                                           {-3.f, -32767},   {0.5f, 16384},     {-0.5f, -16384}, {1e-6f, 0},
                                           {std::nanf(""), 0}};
    for (const auto& [in, out] : cases) EXPECT_EQ(WavFile::ToPcm16(in), out) << in;
}

TEST(SynthWav, WrittenFileReadsBackAsThePcmOfTheClip) {
    Clip c = SineClip(440, 0.1, 2);
    // Makes the right channel an inverted half of the left, so swapped or doubled channels would
    // show in the comparison.
    for (std::int64_t f = 0; f < c.Frames(); ++f) c.At(f, 1) *= -0.5f;
    // mkdtemp writes the folder's unique name over the X's, so this must be a writable array and
    // not a pointer to a literal.
    char dirTemplate[] = "/tmp/synth-test-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string path = std::string(dirTemplate) + "/tone.wav";
    WavFile::Write(path, c);
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frames, c.Frames());
    std::vector<std::int16_t> read(static_cast<std::size_t>(info.frames * info.channels));
    // Counts single values, not frames: 4410 frames in two channels are 8820.
    EXPECT_EQ(sf_read_short(f, read.data(), static_cast<sf_count_t>(read.size())),
              static_cast<sf_count_t>(read.size()));
    sf_close(f);
    EXPECT_EQ(read, Pcm(c));
    std::filesystem::remove_all(dirTemplate);
}

TEST(SynthWav, WritingIntoAMissingFolderFailsNamingTheFile) {
    try {
        WavFile::Write("/nonexistent-folder/x.wav", SineClip(440, 0.01));
        // Reached if Write returns normally. FAIL records the failure and leaves the test without
        // throwing, so the handler below does not see it.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/x.wav"), std::string::npos) << e.what();
    }
}

// --- sequencer ---

TEST(SynthSequencer, MelodyTextPlacesNotesChordsAndRests) {
    // The second argument is the beat the melody starts on. The first note takes beats 4 to 5 and
    // the rest moves on to 5.5. Both chord notes start there and advance the time once, by 2, so
    // the last note falls on 7.5. The bar line takes no time.
    const auto notes = Sequencer::Melody("A4:1 r:.5 C5+E5:2 | Bb3:0.25", 4);
    ASSERT_EQ(notes.size(), 4u);
    const struct {
        double beat, beats;
        int midi;
    } expected[] = {{4, 1, 69}, {5.5, 2, 72}, {5.5, 2, 76}, {7.5, 0.25, 58}};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_DOUBLE_EQ(notes[i].beat, expected[i].beat) << i;
        EXPECT_DOUBLE_EQ(notes[i].beats, expected[i].beats) << i;
        EXPECT_EQ(notes[i].midi, expected[i].midi) << i;
    }
    EXPECT_NEAR(Sequencer::MidiToHz(69), 440.0, 1e-9);
    // C4 is note 60, nine semitones under A4: 440 x 2^(-9/12) = 261.6256 Hz.
    EXPECT_NEAR(Sequencer::MidiToHz(Sequencer::NoteNumber("C4")), 261.6256, 1e-3);
}

TEST(SynthSequencer, BadNoteTextsAreRefusedNamingTheToken) {
    // Covers an unknown letter, a length that is absent, not a number, zero, negative, infinite or
    // followed by more characters, a note with no octave, and a chord with an empty part.
    for (const char* bad : {"C4:1 H4:1", "C4", "C4:x", "C4:0", "C#:1", "C4:1.5.5", "C4:-1", "C4:inf", "C+:1"}) {
        try {
            Sequencer::Melody(bad);
            // Records the failure and goes on, so one run lists every text that was wrongly
            // accepted.
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("melody token"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Sequencer::Steps("x..q", 4), std::invalid_argument);
    // 4 beats at 128 bpm is 82687.5 frames: a loop could not end on the bar.
    EXPECT_THROW(Sequencer(128, 4, 8, true), std::invalid_argument);
    // Eight such bars are 661500 frames, a whole number, and yet the loop above is refused: each
    // single bar has to come out whole. A one-shot has no seam and may use this tempo.
    EXPECT_NO_THROW(Sequencer(128, 4, 8, false));
}

TEST(SynthSequencer, DrumStepsKeepTheirPlacesAndAccents) {
    // Four steps to a beat, starting on beat 8. The space is skipped and not counted as a step, so
    // the o is the fifth step and lands on beat 9.
    const auto hits = Sequencer::Steps("X.x. o...", 4, 8);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_DOUBLE_EQ(hits[0].beat, 8.0);
    EXPECT_DOUBLE_EQ(hits[1].beat, 8.5);
    EXPECT_DOUBLE_EQ(hits[2].beat, 9.0);
    EXPECT_GT(hits[0].velocity, hits[1].velocity);
    EXPECT_GT(hits[1].velocity, hits[2].velocity);
}

TEST(SynthSequencer, TailsWrapToTheStartOfALoopAndAreCutFromAOneShot) {
    const Sequencer loop(120, 4, 1, true);  // one bar, 88200 frames
    const Sequencer once(120, 4, 1, false);
    // Gives ten frames of 1 whatever the note's length, so the sound outlasts the end of the clip
    // by a known amount.
    const Instrument tenFrames = [](const NoteOn&) { return Mono(10, 1.f); };
    Clip looped = loop.NewClip("l", 1);
    Clip cut = once.NewClip("o", 1);
    // A beat is 22050 frames at 120 bpm, so this is frame 88196.
    const double nearEnd = 4.0 - 4.0 / 22050;  // four frames before the end
    loop.Play(looped, {{nearEnd, 0.1, 60, 1.f}}, tenFrames, 1.f, 0.f, 1);
    once.Play(cut, {{nearEnd, 0.1, 60, 1.f}}, tenFrames, 1.f, 0.f, 1);
    for (std::int64_t f = 88196; f < 88200; ++f) EXPECT_EQ(looped.At(f, 0), 1.f);
    // Four of the ten frames fit before the end, and the other six wrap to frames 0 to 5. Frame 6
    // must be untouched.
    for (std::int64_t f = 0; f < 6; ++f) EXPECT_EQ(looped.At(f, 0), 1.f) << f;
    EXPECT_EQ(looped.At(6, 0), 0.f);
    // The one-shot plays the same four frames at its end and drops the rest.
    EXPECT_EQ(cut.At(0, 0), 0.f);
    EXPECT_EQ(cut.At(88199, 0), 1.f);
}

TEST(SynthSequencer, EchoesOfALoopsEndSoundAtItsStart) {
    Clip c = Clip::Silent("loop", 2, 44100);
    // Set before Process, as the flag on the clip is what tells the echo to wrap.
    c.loop = true;
    // A single impulse at frame 44000. Its first echo is due at 44441, which is 341 once the 44100
    // frames of the loop are taken off.
    c.At(44100 - 100, 0) = 1.f;
    Echo{0.01, 0.5f, 0.5f, 20000}.Process(c);  // 441-frame delay: first echo 341 frames into the next pass
    float start = 0;
    for (std::int64_t f = 300; f < 400; ++f) start = std::max(start, std::fabs(c.At(f, 0)));
    EXPECT_GT(start, 0.1f);
}

// --- building blocks ---

TEST(SynthFilters, EachShapePassesItsBandAndCutsTheRest) {
    const struct {
        FilterShape shape;
        double cutoff, q, probeHz, minGain, maxGain;
    } cases[] = {
        {FilterShape::Lowpass, 1000, 0.707, 100, 0.95, 1.05},   {FilterShape::Lowpass, 1000, 0.707, 8000, 0, 0.03},
        {FilterShape::Highpass, 1000, 0.707, 8000, 0.95, 1.05}, {FilterShape::Highpass, 1000, 0.707, 100, 0, 0.03},
        {FilterShape::Bandpass, 1000, 4, 1000, 0.95, 1.05},     {FilterShape::Bandpass, 1000, 4, 150, 0, 0.1},
        {FilterShape::Bandpass, 1000, 4, 6000, 0, 0.1},
    };
    for (const auto& k : cases) {
        // A fresh filter for each case, since a filter carries state from one sample to the next.
        Biquad f(k.shape, k.cutoff, k.q, kSampleRate);
        const Clip in = SineClip(k.probeHz, 0.5);
        Clip out = in;
        for (float& s : out.samples) s = f.Process(s);
        // Measure after the filter has settled.
        double a = 0, b = 0;
        // Skips the first quarter second of the half, where the filter's start-up would distort
        // the level. The ratio of the two energies, square-rooted, is the gain. A second-order
        // lowpass three octaves above its cutoff passes about 1/64, or 0.016, which is inside the
        // 0.03 allowed.
        for (std::int64_t i = 11025; i < in.Frames(); ++i) a += in.At(i, 0) * in.At(i, 0), b += out.At(i, 0) * out.At(i, 0);
        const double gain = std::sqrt(b / a);
        EXPECT_GE(gain, k.minGain) << static_cast<int>(k.shape) << " at " << k.probeHz << " Hz";
        EXPECT_LE(gain, k.maxGain) << static_cast<int>(k.shape) << " at " << k.probeHz << " Hz";
    }
}

TEST(SynthOscillator, EveryWaveHasItsPitchAndStaysInRange) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Pulse}) {
        Oscillator osc(w, kSampleRate, 0.1);
        Clip c = Clip::Silent("o", 1, kSampleRate);
        for (float& s : c.samples) s = osc.Next(440);
        // The clip lasts one second, so the halved crossing count is the frequency itself. A wave
        // with a wrong period or with extra crossings misses 440.
        EXPECT_NEAR(CrossingRate(c), 440, 2) << static_cast<int>(w);
        EXPECT_GT(Mixer::Peak(c), 0.9f) << static_cast<int>(w);
        // The limit is over 1 to leave room for some overshoot.
        EXPECT_LT(Mixer::Peak(c), 1.15f) << static_cast<int>(w);
    }
}

TEST(SynthEnvelope, RisesDecaysHoldsAndReleasesToZero) {
    // Rises to 1 in 0.01 s, falls to 0.5 over the next 0.1 s, holds there until the gate closes,
    // then reaches zero 0.2 s later. The times below sit on the corners of that shape and between
    // them.
    const Envelope e{0.01, 0.1, 0.5f, 0.2};
    const double gate = 0.5;
    EXPECT_FLOAT_EQ(e.At(0, gate), 0.f);
    EXPECT_FLOAT_EQ(e.At(0.005, gate), 0.5f);
    EXPECT_FLOAT_EQ(e.At(0.01, gate), 1.f);
    EXPECT_FLOAT_EQ(e.At(0.11, gate), 0.5f);
    EXPECT_FLOAT_EQ(e.At(0.3, gate), 0.5f);
    EXPECT_NEAR(e.At(gate + 1e-6, gate), 0.5f, 1e-4);  // no step when the gate closes
    EXPECT_NEAR(e.At(gate + 0.2, gate), 0.f, 1e-6);
    // A time before the note starts is silent, not extrapolated from the attack.
    EXPECT_FLOAT_EQ(e.At(-1, gate), 0.f);
    // A gate shorter than the attack releases from where the attack got to.
    EXPECT_NEAR(e.At(0.005 + 1e-6, 0.005), 0.5f, 1e-3);
}

TEST(SynthMixer, PanSplitsAtConstantPowerAndFadesLandOnZero) {
    Clip c = Clip::Silent("p", 2, 3);
    // The last argument is the position, -1 for left to 1 for right. The centre leaves both
    // channels at gain 1, and a hard side gets the root of 2, so the squares of left and right add
    // up to 2 in all three places.
    Mixer::AddAt(c, 0, {1.f}, 1.f, -1.f);
    Mixer::AddAt(c, 1, {1.f}, 1.f, 0.f);
    Mixer::AddAt(c, 2, {1.f}, 1.f, 1.f);
    EXPECT_NEAR(c.At(0, 0), std::sqrt(2.f), 1e-6);
    EXPECT_NEAR(c.At(0, 1), 0.f, 1e-6);
    EXPECT_NEAR(c.At(1, 0), 1.f, 1e-6);
    EXPECT_NEAR(c.At(1, 1), 1.f, 1e-6);
    EXPECT_NEAR(c.At(2, 1), std::sqrt(2.f), 1e-6);

    Clip tone = SineClip(100, 0.1);
    for (float& s : tone.samples) s = 0.5f + 0.5f * s;  // never zero on its own
    Mixer::FadeEdges(tone, 0.01, 0.01);
    // Exactly zero, not just close: the unfaded first sample is 0.5, so the fade itself has to
    // bring it down.
    EXPECT_EQ(tone.At(0, 0), 0.f);
    EXPECT_EQ(tone.At(tone.Frames() - 1, 0), 0.f);
}
