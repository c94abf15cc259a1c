// The clip table and the mastering chain.
#include "ClipTable.h"

#include <cmath>

#include "EffectRecipes.h"
#include "Mixer.h"
#include "MusicRecipes.h"
#include "Noise.h"

namespace synth {

namespace {
// Every seed comes from this number and the clip's name, so output never
// changes unless a recipe does.
constexpr std::uint64_t kBaseSeed = 0x51A7'F16E'2024ull;
// dB under the punch of the other sounds of a strike.
constexpr double kDcCutoff = 12;  // Hz: under the heavy punch's 15 Hz sub-thump
constexpr double kShoutUnder = 5, kGruntUnder = 6, kWhooshUnder = 8;

std::uint64_t NameHash(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

ClipRecipe Entry(std::string name, ClipKind kind, double minS, double maxS, Clip (*make)(const RecipeArgs&),
                 int variant = 0, bool heavy = false, int bars = 0, int channels = 1) {
    ClipRecipe r;
    r.args = RecipeArgs{Noise::Mix(kBaseSeed, NameHash(name)), variant, heavy};
    r.name = std::move(name);
    r.kind = kind;
    r.minSeconds = minS;
    r.maxSeconds = maxS;
    r.make = make;
    r.bars = bars;
    r.channels = channels;
    return r;
}

// A stereo music loop on the recipe's own grid.
ClipRecipe Loop(std::string name, double minS, double maxS, Clip (*make)(const RecipeArgs&),
                const MusicRecipes::Meter& m) {
    ClipRecipe r = Entry(std::move(name), ClipKind::Loop, minS, maxS, make, 0, false, m.bars, 2);
    r.bpm = m.bpm;
    r.beatsPerBar = m.beatsPerBar;
    return r;
}

// One pool: name_1 .. name_count, variants 0 .. count-1, mastered `underDb`
// below -1 dBFS.
void Pool(std::vector<ClipRecipe>& t, const std::string& name, int count, double minS, double maxS,
          Clip (*make)(const RecipeArgs&), bool heavy, double underDb) {
    for (int i = 0; i < count; ++i) {
        t.push_back(Entry(name + "_" + std::to_string(i + 1), ClipKind::Effect, minS, maxS, make, i, heavy));
        t.back().peak = static_cast<float>(Mixer::kPeakMinus1dB * std::pow(10.0, -underDb / 20.0));
    }
}

std::vector<ClipRecipe> Build() {
    namespace M = MusicRecipes;
    namespace E = EffectRecipes;
    const auto J = ClipKind::Jingle;
    const auto X = ClipKind::Effect;
    std::vector<ClipRecipe> t;
    //               name           seconds     recipe    grid
    t.push_back(Loop("music_theme", 16.0, 24.0, M::Theme, M::kThemeMeter));
    t.push_back(Loop("music_fight", 15.0, 17.0, M::Fight, M::kFightMeter));
    //                 name            kind  seconds     recipe      var heavy bars ch
    t.push_back(Entry("music_win", J, 2.3, 2.7, M::Win, 0, false, 0, 2));
    t.push_back(Entry("music_lose", J, 2.3, 2.7, M::Lose, 0, false, 0, 2));
    t.push_back(Entry("title_cue1", X, 0.3, 1.0, E::TitleImpact));
    t.push_back(Entry("title_cue2", X, 0.3, 1.0, E::TitleRise));
    t.push_back(Entry("title_cue3", X, 0.3, 1.0, E::TitleChime));
    t.push_back(Entry("ui_click", X, 0.02, 0.15, E::UiClick));
    t.push_back(Entry("ui_upgrade", X, 0.15, 0.5, E::UiUpgrade));
    t.push_back(Entry("ui_refused", X, 0.15, 0.5, E::UiRefused));
    // A strike sounds four clips (whoosh and shout at the tap, punch and the
    // struck one's grunt as it lands): the punch leads, the others sit under it.
    //   pool            count seconds    recipe     heavy  dB under the punch
    Pool(t, "hero_punch", 4, 0.15, 0.6, E::Punch, false, 0);
    Pool(t, "hero_attack", 3, 0.15, 0.6, E::Attack, false, kShoutUnder);
    Pool(t, "hero_damage", 3, 0.15, 0.6, E::Damage, false, kGruntUnder);
    Pool(t, "hero_whoosh", 4, 0.1, 0.6, E::Whoosh, false, kWhooshUnder);
    Pool(t, "enemy_punch", 4, 0.15, 0.7, E::Punch, true, 0);
    Pool(t, "enemy_attack", 3, 0.15, 0.7, E::Attack, true, kShoutUnder);
    Pool(t, "enemy_damage", 3, 0.15, 0.7, E::Damage, true, kGruntUnder);
    Pool(t, "enemy_whoosh", 3, 0.1, 0.7, E::Whoosh, true, kWhooshUnder);
    return t;
}
}  // namespace

const std::vector<ClipRecipe>& ClipTable::All() {
    static const std::vector<ClipRecipe> table = Build();
    return table;
}

const ClipRecipe* ClipTable::Find(std::string_view name) {
    for (const ClipRecipe& r : All())
        if (r.name == name) return &r;
    return nullptr;
}

Clip ClipTable::Render(const ClipRecipe& r) { return Render(r, r.args.seed); }

Clip ClipTable::Render(const ClipRecipe& r, std::uint64_t seed) {
    RecipeArgs args = r.args;
    args.seed = seed;
    Clip c = r.make(args);
    c.name = r.name;
    // Pulse waves, asymmetric envelopes and shaping leave an offset that
    // only wastes headroom and thumps at the start and stop.
    if (r.kind == ClipKind::Loop)
        Mixer::RemoveMean(c);
    else
        Mixer::RemoveDc(c, kDcCutoff);
    // Soft clipping rounds the loudest peaks so the final level is set by the
    // body of the sound rather than a single transient. The loop is
    // continuous across its seam already; its short edges only keep the very
    // first start and a hard stop from clicking.
    struct Master {
        float drive;
        double fadeIn, fadeOut;
    };
    const Master m = r.kind == ClipKind::Loop     ? Master{1.4f, 0.002, 0.002}
                     : r.kind == ClipKind::Jingle ? Master{1.2f, 0.002, 0.15}
                                                  : Master{1.f, 0.0015, 0.012};
    Mixer::Normalise(c, 1.f);
    Mixer::SoftClip(c, m.drive);
    Mixer::RemoveMean(c);  // clipping an asymmetric wave moves its mean a little again
    Mixer::FadeEdges(c, m.fadeIn, m.fadeOut);
    Mixer::Normalise(c, r.peak);
    return c;
}

}  // namespace synth
