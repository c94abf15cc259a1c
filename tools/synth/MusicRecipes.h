// The music: the title/map loop, the fight loop and the win and loss jingles.
#pragma once

#include "Clip.h"
#include "RecipeArgs.h"

namespace synth::MusicRecipes {

// The grid a loop is sequenced on; the clip table lists it, so a loop's length
// can be checked against its tempo without rendering it.
struct Meter {
    double bpm;
    int beatsPerBar;
    int bars;
};
inline constexpr Meter kThemeMeter{100, 4, 8};
inline constexpr Meter kFightMeter{150, 4, 10};

Clip Theme(const RecipeArgs& a);  ///< 100 bpm, 8 bars, A minor pop progression with a hook
Clip Fight(const RecipeArgs& a);  ///< 150 bpm, 10 bars, E minor chugs and driving drums
Clip Win(const RecipeArgs& a);    ///< rising C major arpeggio into a ringing chord
Clip Lose(const RecipeArgs& a);   ///< falling C minor phrase settling on a low chord

}  // namespace synth::MusicRecipes
