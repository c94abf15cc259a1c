// Tempo grid, note texts and note rendering.
#include "Sequencer.h"

#include <cmath>
#include <stdexcept>

#include "Mixer.h"
#include "Noise.h"

namespace synth {

Sequencer::Sequencer(double bpm_, int beatsPerBar_, int bars_, bool loop_, int sampleRate_)
    : bpm(bpm_), beatsPerBar(beatsPerBar_), bars(bars_), loop(loop_), sampleRate(sampleRate_) {
    if (bpm <= 0 || beatsPerBar <= 0 || bars <= 0)
        throw std::invalid_argument("sequencer: tempo, beats per bar and bars must be positive");
    // At 44100 Hz, four beats at 100 bpm take exactly 105840 frames, while 110 bpm gives about
    // 96218.18 and is refused for a loop. One-shots skip the check, as nothing has to meet at
    // their end.
    const double exact = 60.0 * sampleRate * beatsPerBar / bpm;
    if (loop && std::fabs(exact - std::round(exact)) > 1e-6)
        throw std::invalid_argument("sequencer: a bar of " + std::to_string(beatsPerBar) + " beats at " +
                                    std::to_string(bpm) + " bpm is not a whole number of frames");
}

std::int64_t Sequencer::FramesPerBar() const {
    return std::llround(60.0 * sampleRate * beatsPerBar / bpm);
}

// Each beat is rounded from the clip's start, so rounding errors do not add up from note to note.
std::int64_t Sequencer::FrameOf(double beat) const { return std::llround(beat * 60.0 * sampleRate / bpm); }

Clip Sequencer::NewClip(std::string name, int channels, double seconds) const {
    const std::int64_t frames = seconds > 0 ? std::llround(seconds * sampleRate) : TotalFrames();
    Clip c = Clip::Silent(std::move(name), channels, frames, sampleRate);
    c.loop = loop;
    c.bpm = bpm;
    c.beatsPerBar = beatsPerBar;
    // A length given in seconds need not match the bar grid, so no bar count is recorded.
    c.bars = seconds > 0 ? 0 : bars;
    return c;
}

void Sequencer::Play(Clip& dst, const std::vector<Note>& notes, const Instrument& instrument, float gain,
                     float pan, std::uint64_t seed) const {
    std::uint64_t index = 0;
    for (const Note& n : notes) {
        NoteOn on;
        on.midi = n.midi;
        on.freq = MidiToHz(n.midi);
        on.gate = n.beats * SecondsPerBeat();
        on.velocity = n.velocity;
        // The seed follows the note's place in the list, so inserting a note changes the seeds of
        // those after it.
        on.seed = Noise::Mix(seed, ++index);
        on.sampleRate = sampleRate;
        // AddAt decides by dst.loop whether a tail past the end wraps or is cut.
        Mixer::AddAt(dst, FrameOf(n.beat), instrument(on), gain, pan);
    }
}

int Sequencer::NoteNumber(std::string_view name) {
    // Looked up by letter from A, but the values are semitones above C, where the octave number
    // changes.
    static constexpr int kPitchClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("note name '" + std::string(name) + "': expected a letter A-G and an octave");
    int pc = kPitchClass[name[0] - 'A'];
    std::size_t i = 1;
    // The pitch class may leave 0..11 here and the sum below still works: Cb4 gives 60 - 1 = 59,
    // which is B3. Only one accidental is read; a second fails as a bad octave.
    if (name[i] == '#') ++pc, ++i;
    else if (name[i] == 'b') --pc, ++i;
    // Catches names such as "C#", which pass the length check above but have no digit.
    if (i >= name.size()) throw std::invalid_argument("note name '" + std::string(name) + "': missing octave");
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            throw std::invalid_argument("note name '" + std::string(name) + "': bad octave");
        octave = octave * 10 + (name[i] - '0');
    }
    if (octave > 9) throw std::invalid_argument("note name '" + std::string(name) + "': octave above 9");
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 60 + 9 = 69, the 440 Hz reference of MidiToHz.
    return 12 * (octave + 1) + pc;
}

double Sequencer::MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::vector<Note> Sequencer::Melody(std::string_view text, double startBeat) {
    std::vector<Note> out;
    double beat = startBeat;
    std::size_t pos = 0;
    int tokenNo = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '|' || text[pos] == '\n')) ++pos;
        if (pos >= text.size()) break;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '|' && text[end] != '\n') ++end;
        const std::string token(text.substr(pos, end - pos));
        ++tokenNo;
        // Always throws, so the code after each call can rely on the condition just checked.
        const auto fail = [&](const std::string& why) {
            throw std::invalid_argument("melody token " + std::to_string(tokenNo) + " '" + token + "': " + why);
        };
        const auto colon = token.find(':');
        if (colon == std::string::npos) fail("expected name:beats");
        double beats = 0;
        try {
            std::size_t used = 0;
            beats = std::stod(token.substr(colon + 1), &used);
            // std::stod stops at the first character it cannot use, so "1x" reads as 1 with one of
            // two characters used. This throw is itself a logic_error; the handler below catches
            // it, along with stod's own errors, and reports the same message.
            if (used != token.size() - colon - 1) fail("bad length in beats");
        } catch (const std::logic_error&) {
            fail("bad length in beats");
        }
        // Written as a negation so that NaN, which stod accepts as text, fails too.
        if (!(beats > 0) || !std::isfinite(beats)) fail("length must be a positive number");
        const std::string names = token.substr(0, colon);
        // A rest adds no note but still moves the beat on below.
        if (names != "r") {
            std::size_t from = 0;
            for (;;) {
                const auto plus = names.find('+', from);
                const std::string one = names.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                try {
                    // Every note of a chord gets the same start, because beat moves on only once
                    // the whole token is read. An empty name, as in "A3+", is refused by
                    // NoteNumber.
                    out.push_back(Note{beat, beats, NoteNumber(one), 1.f});
                } catch (const std::invalid_argument& e) {
                    // Rethrown so that the message also gives the token and its number.
                    fail(e.what());
                }
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        beat += beats;
        pos = end;
    }
    return out;
}

std::vector<Note> Sequencer::Steps(std::string_view pattern, int stepsPerBeat, double startBeat) {
    if (stepsPerBeat <= 0) throw std::invalid_argument("drum steps: steps per beat must be positive");
    std::vector<Note> out;
    const double step = 1.0 / stepsPerBeat;
    // Counts steps rather than characters, so spaces and bars do not shift the timing: in "X. x."
    // at 4 steps per beat, the 'x' is step 2 and lands on beat 0.5.
    int n = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == ' ' || c == '|') continue;
        float v = 0.f;
        switch (c) {
            case 'X': v = 1.f; break;
            case 'x': v = 0.7f; break;
            case 'o': v = 0.4f; break;
            case '.': break;
            default:
                throw std::invalid_argument("drum steps '" + std::string(pattern) + "': unknown step '" +
                                            std::string(1, c) + "' at " + std::to_string(i));
        }
        // A rest leaves v at 0 and adds no note, yet still takes up its step.
        if (v > 0) out.push_back(Note{startBeat + n * step, step, 60, v});
        ++n;
    }
    return out;
}

std::vector<Note> Sequencer::Repeat(const std::vector<Note>& notes, int times, double everyBeats) {
    std::vector<Note> out;
    for (int t = 0; t < times; ++t)
        for (Note n : notes) {
            // Works on a copy, so each shift is measured from the original beat: with everyBeats
            // 4, a note on beat 1 lands on 1, 5, 9.
            n.beat += t * everyBeats;
            out.push_back(n);
        }
    return out;
}

void Sequencer::Append(std::vector<Note>& notes, const std::vector<Note>& more) {
    // Nothing is sorted by beat. Play places each note by its own beat, so the order affects only
    // the seeds.
    notes.insert(notes.end(), more.begin(), more.end());
}

}  // namespace synth
