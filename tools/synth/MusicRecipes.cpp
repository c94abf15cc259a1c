// Music recipes. Each part (drums, bass, chords, lead) is sequenced into its
// own bus so echoes touch only what they should, then the buses are summed.
#include "MusicRecipes.h"

#include <array>
#include <string>

#include "Echo.h"
#include "Instruments.h"
#include "Mixer.h"
#include "Noise.h"
#include "Sequencer.h"

namespace synth::MusicRecipes {

namespace I = Instruments;

namespace {
// Shortens every gate so repeated notes are articulated.
std::vector<Note> Detached(std::vector<Note> notes, double factor) {
    for (Note& n : notes) n.beats *= factor;
    return notes;
}

std::vector<Note> Transposed(std::vector<Note> notes, int semitones) {
    for (Note& n : notes) n.midi += semitones;
    return notes;
}

// Steps repeated on every bar of `bars` starting at bar `from`.
std::vector<Note> EveryBar(const Sequencer& s, const std::string& steps, int from, int bars, int stepsPerBeat = 4) {
    return Sequencer::Repeat(Sequencer::Steps(steps, stepsPerBeat, from * s.beatsPerBar), bars, s.beatsPerBar);
}

// Eight-note arpeggio over one bar: low, mid, high, mid, octave, high, mid, high.
std::vector<Note> ArpBar(double startBeat, const std::array<int, 3>& tones) {
    const int order[8] = {tones[0], tones[1], tones[2], tones[1], tones[0] + 12, tones[2], tones[1], tones[2]};
    std::vector<Note> out;
    for (int i = 0; i < 8; ++i) out.push_back(Note{startBeat + i * 0.5, 0.35, order[i], i % 2 == 0 ? 1.f : 0.75f});
    return out;
}
}  // namespace

Clip Theme(const RecipeArgs& a) {
    const Sequencer s(kThemeMeter.bpm, kThemeMeter.beatsPerBar, kThemeMeter.bars, true);
    Clip drums = s.NewClip("drums", 2), bass = s.NewClip("bass", 2), chords = s.NewClip("chords", 2),
         lead = s.NewClip("lead", 2);
    std::uint64_t part = 0;
    const auto seed = [&] { return Noise::Mix(a.seed, ++part); };

    // Drums: a relaxed backbeat, a busier kick closing each half, a fill into the loop point.
    std::vector<Note> kick = EveryBar(s, "X.....x.X.......", 0, 8);
    Sequencer::Append(kick, Sequencer::Steps("X.....x.X.x...x.", 4, 3 * 4));
    Sequencer::Append(kick, Sequencer::Steps("X.....x.X.x...x.", 4, 7 * 4));
    std::vector<Note> snare = EveryBar(s, "....X.......X...", 0, 7);
    Sequencer::Append(snare, Sequencer::Steps("....X.......XoxX", 4, 7 * 4));
    s.Play(drums, kick, I::Kick, 0.5f, 0.f, seed());
    s.Play(drums, snare, I::Snare, 0.3f, 0.05f, seed());
    s.Play(drums, EveryBar(s, "X.x.x.x.X.x.x.x.", 0, 8), I::HatClosed, 0.09f, 0.35f, seed());
    s.Play(drums, EveryBar(s, "..............x.", 0, 8), I::HatOpen, 0.07f, 0.35f, seed());
    s.Play(drums, Sequencer::Steps("X", 1, 0), I::Crash, 0.08f, -0.4f, seed());

    // Chords: Am F C G, twice, turning on E to lead back to Am.
    const std::string pads =
        "A3+C4+E4:4 A3+C4+F4:4 G3+C4+E4:4 G3+B3+D4:4 "
        "A3+C4+E4:4 A3+C4+F4:4 G3+C4+E4:4 G3+B3+D4:2 G#3+B3+E4:2";
    s.Play(chords, Detached(Sequencer::Melody(pads), 0.95), I::Pad, 0.2f, -0.2f, seed());
    const std::array<std::array<int, 3>, 8> arps = {{{69, 72, 76}, {69, 72, 77}, {67, 72, 76}, {67, 71, 74},
                                                     {69, 72, 76}, {69, 72, 77}, {67, 72, 76}, {67, 71, 74}}};
    std::vector<Note> arp;
    for (int bar = 0; bar < 8; ++bar) Sequencer::Append(arp, ArpBar(bar * 4.0, arps[bar]));
    // The last half bar arpeggiates the E chord.
    for (Note& n : arp)
        if (n.beat >= 30) n.midi = n.midi == 67 ? 68 : n.midi == 74 ? 76 : n.midi == 79 ? 80 : n.midi;
    s.Play(chords, Transposed(arp, 12), I::Pluck, 0.1f, 0.3f, seed());  // a sparkle above the hook

    // Bass: root on one, pushes on the offbeats, octave and fifth at the end of the bar.
    const int roots[9] = {45, 41, 48, 43, 45, 41, 48, 43, 40};
    std::vector<Note> bassNotes;
    for (int bar = 0; bar < 8; ++bar) {
        const int r = roots[bar];
        const double b = bar * 4.0;
        if (bar == 7) {
            Sequencer::Append(bassNotes, {{b, 0.9, r}, {b + 1.5, 0.4, r, 0.8f}, {b + 2, 0.9, roots[8]},
                                          {b + 3, 0.4, roots[8] + 12, 0.8f}, {b + 3.5, 0.4, roots[8] + 7, 0.8f}});
            continue;
        }
        Sequencer::Append(bassNotes, {{b, 0.9, r}, {b + 1.5, 0.4, r, 0.8f}, {b + 2, 0.9, r},
                                      {b + 3, 0.4, r + 12, 0.8f}, {b + 3.5, 0.4, r + 7, 0.8f}});
    }
    s.Play(bass, bassNotes, I::Bass, 0.5f, 0.f, seed());

    // The hook: a question (bars 1-4) and its answer (bars 5-8), ending on the leading tone.
    const std::string hook =
        "E5:.5 A5:.5 B5:.5 C6:1 B5:.5 A5:1 | A5:.5 G5:.5 F5:.5 E5:1.5 C5:1 | "
        "E5:.5 G5:.5 C6:1 D6:.5 E6:.5 D6:.5 C6:.5 | B5:1.5 G5:.5 D5:2 | "
        "E5:.5 A5:.5 B5:.5 C6:1 B5:.5 A5:1 | A5:.5 C6:.5 F6:1 E6:.5 D6:.5 C6:1 | "
        "E6:1 D6:.5 C6:.5 G5:1 E5:1 | D5:1 B4:.5 D5:.5 G#5:1.5 r:.5";
    s.Play(lead, Transposed(Detached(Sequencer::Melody(hook), 0.85), -12), I::Lead, 0.3f, -0.15f, seed());
    Echo{s.SecondsPerBeat() * 0.75, 0.32f, 0.28f, 3000}.Process(lead);
    Echo{s.SecondsPerBeat() * 1.5, 0.25f, 0.18f, 2200}.Process(chords);

    Clip mix = s.NewClip("music_theme", 2);
    Mixer::Add(mix, drums, 1.f);
    Mixer::Add(mix, bass, 1.f);
    Mixer::Add(mix, chords, 1.f);
    Mixer::Add(mix, lead, 1.f);
    return mix;
}

Clip Fight(const RecipeArgs& a) {
    const Sequencer s(kFightMeter.bpm, kFightMeter.beatsPerBar, kFightMeter.bars, true);
    Clip drums = s.NewClip("drums", 2), bass = s.NewClip("bass", 2), gtr = s.NewClip("guitar", 2),
         lead = s.NewClip("lead", 2);
    std::uint64_t part = 0;
    const auto seed = [&] { return Noise::Mix(a.seed, ++part); };

    // Drums: four on the floor, backbeat, sixteenth hats; a half-time break and a roll into the loop.
    std::vector<Note> kick = EveryBar(s, "X...X...X...X...", 0, 8);
    for (int bar : {3, 7}) Sequencer::Append(kick, Sequencer::Steps("..........x...x.", 4, bar * 4));
    Sequencer::Append(kick, EveryBar(s, "X.....X.X.....X.", 8, 2));
    std::vector<Note> snare = EveryBar(s, "....X.......X...", 0, 9);
    Sequencer::Append(snare, Sequencer::Steps("o.o.x.x.xxxxXXXX", 4, 9 * 4));
    s.Play(drums, kick, I::Kick, 0.55f, 0.f, seed());
    s.Play(drums, snare, I::Snare, 0.32f, 0.05f, seed());
    s.Play(drums, EveryBar(s, "xoxoxoxoxoxoxoxo", 0, 9), I::HatClosed, 0.09f, 0.3f, seed());
    s.Play(drums, EveryBar(s, "..x...x...x...x.", 0, 8), I::HatOpen, 0.04f, -0.3f, seed());
    s.Play(drums, Sequencer::Steps("X", 1, 0), I::Crash, 0.1f, -0.35f, seed());
    s.Play(drums, Sequencer::Steps("X", 1, 16), I::Crash, 0.08f, 0.35f, seed());

    // Guitar-like chugs on power chords: Em Em C D, twice, then Am B to turn around.
    const int roots[10] = {40, 40, 48, 50, 40, 40, 48, 50, 45, 47};
    std::vector<Note> chug, bassNotes;
    for (int bar = 0; bar < 10; ++bar) {
        const double b = bar * 4.0;
        const std::string pattern = bar == 9 ? "X.x.x.X.X.X.XxXx" : "X.x.x.X.x.x.X.x.";
        for (Note n : Sequencer::Steps(pattern, 4, b)) {
            n.midi = roots[bar];
            n.beats = 0.35;
            chug.push_back(n);
        }
        for (Note n : Sequencer::Steps("XxXxXxXx", 2, b)) {
            // The bass sits under the chords, jumping the octave on the last offbeat.
            n.midi = roots[bar] >= 48 ? roots[bar] - 12 : roots[bar];
            if (n.beat == b + 3.5) n.midi += 12;
            n.beats = 0.4;
            bassNotes.push_back(n);
        }
    }
    s.Play(gtr, chug, I::PowerChord, 0.24f, -0.3f, seed());
    s.Play(gtr, chug, I::PowerChord, 0.2f, 0.3f, seed());  // a second take, panned apart
    s.Play(bass, bassNotes, I::Bass, 0.5f, 0.f, seed());

    const std::string riff =
        "E5:.5 E5:.5 G5:.5 E5:.5 A5:.5 G5:.5 E5:.5 D5:.5 | E5:.5 E5:.5 G5:.5 E5:.5 B5:1 A5:.5 G5:.5 | "
        "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1 | F#5:.5 A5:.5 D6:1 C6:.5 A5:.5 F#5:1 | "
        "E5:.5 E5:.5 G5:.5 E5:.5 A5:.5 G5:.5 E5:.5 D5:.5 | E5:.5 E5:.5 G5:.5 E5:.5 B5:1 A5:.5 G5:.5 | "
        "G5:1 E5:.5 G5:.5 C6:1 E6:1 | D6:1.5 C6:.5 B5:1 A5:1 | "
        "A5:.5 B5:.5 C6:.5 B5:.5 A5:.5 G5:.5 E5:1 | D#5:1 F#5:1 B5:1.5 r:.5";
    s.Play(lead, Detached(Sequencer::Melody(riff), 0.8), I::Lead, 0.26f, 0.1f, seed());
    Echo{s.SecondsPerBeat() * 0.5, 0.25f, 0.2f, 3200}.Process(lead);

    Clip mix = s.NewClip("music_fight", 2);
    Mixer::Add(mix, drums, 1.f);
    Mixer::Add(mix, bass, 1.f);
    Mixer::Add(mix, gtr, 1.f);
    Mixer::Add(mix, lead, 1.f);
    return mix;
}

Clip Win(const RecipeArgs& a) {
    const Sequencer s(120, 4, 2, false);
    Clip mix = s.NewClip("music_win", 2, 2.5);
    std::uint64_t part = 0;
    const auto seed = [&] { return Noise::Mix(a.seed, ++part); };
    const auto arp = Sequencer::Melody("C5:.25 E5:.25 G5:.25 C6:.25");
    s.Play(mix, arp, I::Pluck, 0.35f, 0.2f, seed());
    s.Play(mix, Detached(arp, 0.9), I::Lead, 0.25f, -0.2f, seed());
    // The final chord on beat two, with bass, a snare and cymbal hit and a sparkle on top.
    s.Play(mix, Sequencer::Melody("C4+E4+G4+C5:2.3", 1), I::Pad, 0.3f, 0.f, seed());
    s.Play(mix, Sequencer::Melody("C5+E5+G5:2.2", 1), I::Lead, 0.14f, 0.f, seed());
    s.Play(mix, Sequencer::Melody("C3:2.3", 1), I::Bass, 0.5f, 0.f, seed());
    s.Play(mix, Sequencer::Melody("G6:.5 E7:2", 1), I::Bell, 0.16f, 0.4f, seed());
    s.Play(mix, Sequencer::Steps("X", 1, 1), I::Snare, 0.4f, 0.f, seed());
    s.Play(mix, Sequencer::Steps("X", 1, 1), I::Kick, 0.6f, 0.f, seed());
    s.Play(mix, Sequencer::Steps("X", 1, 1), I::Crash, 0.25f, -0.3f, seed());
    return mix;
}

Clip Lose(const RecipeArgs& a) {
    const Sequencer s(120, 4, 2, false);
    Clip mix = s.NewClip("music_lose", 2, 2.5);
    std::uint64_t part = 0;
    const auto seed = [&] { return Noise::Mix(a.seed, ++part); };
    // G F Eb D falling onto C, over Ab - G - C minor.
    s.Play(mix, Detached(Sequencer::Melody("G4:.5 F4:.5 Eb4:.5 D4:.5 C4:1.9"), 0.92), I::SoftLead, 0.45f, 0.1f,
           seed());
    s.Play(mix, Sequencer::Melody("Ab3+C4+Eb4:1 G3+B3+D4:1 G3+C4+Eb4:1.7"), I::Pad, 0.22f, -0.15f, seed());
    s.Play(mix, Sequencer::Melody("Ab2:1 G2:1 C2:1.7"), I::Bass, 0.4f, 0.f, seed());
    s.Play(mix, Sequencer::Steps("X", 1, 2), I::Kick, 0.5f, 0.f, seed());
    return mix;
}

}  // namespace synth::MusicRecipes
