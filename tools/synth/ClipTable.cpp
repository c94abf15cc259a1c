// The clip table and the mastering chain.
#include "ClipTable.h"

#include "EffectRecipes.h"
#include "Mixer.h"
#include "MusicRecipes.h"
#include "Noise.h"

namespace synth {

namespace {
// Every seed comes from this number and the clip's name, so output never
// changes unless a recipe does.
constexpr std::uint64_t kBaseSeed = 0x51A7'F16E'2024ull;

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

// One pool: name_1 .. name_count, variants 0 .. count-1.
void Pool(std::vector<ClipRecipe>& t, const std::string& name, int count, double minS, double maxS,
          Clip (*make)(const RecipeArgs&), bool heavy) {
    for (int i = 0; i < count; ++i)
        t.push_back(Entry(name + "_" + std::to_string(i + 1), ClipKind::Effect, minS, maxS, make, i, heavy));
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
    //   pool            count seconds    recipe     heavy
    Pool(t, "hero_punch", 4, 0.15, 0.6, E::Punch, false);
    Pool(t, "hero_attack", 3, 0.15, 0.6, E::Attack, false);
    Pool(t, "hero_damage", 3, 0.15, 0.6, E::Damage, false);
    Pool(t, "hero_whoosh", 4, 0.1, 0.6, E::Whoosh, false);
    Pool(t, "enemy_punch", 4, 0.15, 0.7, E::Punch, true);
    Pool(t, "enemy_attack", 3, 0.15, 0.7, E::Attack, true);
    Pool(t, "enemy_damage", 3, 0.15, 0.7, E::Damage, true);
    Pool(t, "enemy_whoosh", 3, 0.1, 0.7, E::Whoosh, true);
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
    // Soft clipping rounds the loudest peaks so the final level is set by the
    // body of the sound rather than a single transient.
    Mixer::Normalise(c, 1.f);
    switch (r.kind) {
        case ClipKind::Loop:
            // The loop is continuous across its seam already; the short edges only
            // keep the very first start and a hard stop from clicking.
            Mixer::SoftClip(c, 1.4f);
            Mixer::FadeEdges(c, 0.002, 0.002);
            break;
        case ClipKind::Jingle:
            Mixer::SoftClip(c, 1.2f);
            Mixer::FadeEdges(c, 0.002, 0.15);
            break;
        case ClipKind::Effect:
            Mixer::SoftClip(c, 1.f);
            Mixer::FadeEdges(c, 0.0015, 0.012);
            break;
    }
    Mixer::Normalise(c, Mixer::kPeakMinus1dB);
    return c;
}

}  // namespace synth
