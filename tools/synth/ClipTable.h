// The table of every clip the game ships: its file name, what kind of clip it
// is, the length it must have, its seed and the recipe that makes it; and the
// shared mastering every clip goes through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Clip.h"
#include "RecipeArgs.h"

namespace synth {

enum class ClipKind {
    Loop,    ///< music that loops seamlessly, a whole number of bars
    Jingle,  ///< short music that plays once
    Effect,  ///< a sound effect
};

struct ClipRecipe {
    std::string name;                          ///< file name without ".wav"
    ClipKind kind = ClipKind::Effect;
    double minSeconds = 0;                     ///< shortest allowed length
    double maxSeconds = 0;                     ///< longest allowed length
    int bars = 0;                              ///< loops: length in bars
    double bpm = 0;                            ///< loops: tempo the recipe sequences at
    int beatsPerBar = 0;                       ///< loops: beats in a bar
    int channels = 1;                          ///< what the recipe renders
    RecipeArgs args;                           ///< seed, variant, heavy
    float peak = 0.891250938f;                 ///< mastered peak over full scale (-1 dBFS unless mixed under)
    Clip (*make)(const RecipeArgs&) = nullptr; ///< the recipe
};

class ClipTable {
public:
    // Every clip, music first, then title cues, UI and the character pools.
    static const std::vector<ClipRecipe>& All();
    // The entry named `name`, or null.
    static const ClipRecipe* Find(std::string_view name);
    // Runs the recipe and masters the result: DC removed, soft clip, edge
    // fades, peak at the entry's level. The clip is named after the entry.
    static Clip Render(const ClipRecipe& r);
    // The same with another seed (to check that the seed is what varies).
    static Clip Render(const ClipRecipe& r, std::uint64_t seed);
};

}  // namespace synth
