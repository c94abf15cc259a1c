// A tiny sequencer: a tempo grid of bars and beats, notes written as short
// texts (melodies, chords, drum steps), and the rendering of each note by an
// instrument into a clip. Loops are whole bars long and note tails that run
// past the end wrap around to the start.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Clip.h"

namespace synth {

struct Note {
    double beat = 0;       ///< start, in beats from the clip's start
    double beats = 1;      ///< gate length in beats
    int midi = 60;         ///< MIDI note number (60 = C4); drums ignore it
    float velocity = 1.f;  ///< 0..1
};

// What an instrument is asked to play.
struct NoteOn {
    int midi = 60;
    double freq = 261.63;     ///< Hz
    double gate = 0.5;        ///< seconds the note is held
    float velocity = 1.f;     ///< 0..1
    std::uint64_t seed = 1;   ///< for noise, different for every note
    int sampleRate = kSampleRate;
};

// Renders one note from its own start; the sound may outlast the gate.
using Instrument = std::function<Mono(const NoteOn&)>;

class Sequencer {
public:
    double bpm = 120;
    int beatsPerBar = 4;
    int bars = 1;
    bool loop = false;
    int sampleRate = kSampleRate;

    // Throws std::invalid_argument when a loop's bar is not a whole number of
    // frames at this tempo (the loop could not end exactly on a bar).
    Sequencer(double bpm, int beatsPerBar, int bars, bool loop, int sampleRate = kSampleRate);

    double SecondsPerBeat() const { return 60.0 / bpm; }
    std::int64_t FramesPerBar() const;
    std::int64_t TotalFrames() const { return FramesPerBar() * bars; }
    std::int64_t FrameOf(double beat) const;
    // A silent clip `bars` long (or `seconds` long when given) with the tempo fields set.
    Clip NewClip(std::string name, int channels, double seconds = 0) const;

    // Renders every note with `instrument` and mixes it into `dst`.
    void Play(Clip& dst, const std::vector<Note>& notes, const Instrument& instrument, float gain, float pan,
              std::uint64_t seed) const;

    // Notes one after another from `startBeat`: "A4:1 C5:.5 r:.5 A3+C4+E4:4"
    // (name:beats, r a rest, + joins a chord). Throws std::invalid_argument
    // naming the bad token and its place.
    static std::vector<Note> Melody(std::string_view text, double startBeat = 0);
    // One step every 1/stepsPerBeat beat from `startBeat`: 'X' accent,
    // 'x' hit, 'o' ghost, '.' rest; spaces and '|' are ignored.
    static std::vector<Note> Steps(std::string_view pattern, int stepsPerBeat, double startBeat = 0);
    // "C#4" -> 61. Throws std::invalid_argument on a bad name.
    static int NoteNumber(std::string_view name);
    static double MidiToHz(double midi);
    // `notes` repeated `times`, each copy `everyBeats` later than the last.
    static std::vector<Note> Repeat(const std::vector<Note>& notes, int times, double everyBeats);
    // Appends `more` to `notes`.
    static void Append(std::vector<Note>& notes, const std::vector<Note>& more);
};

}  // namespace synth
