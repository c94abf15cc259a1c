// The audio catalogue's JSON reader: field tables, enumeration names and clip
// resolution. Every problem is collected with its field path before the
// catalogue in use is replaced, so a bad file never half-loads.
#include "AudioContainerJson.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "platform/AudioSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/TextFile.h"
#include "paths/BuildPaths.h"

namespace QV::Sound::Data {

namespace {

using engine::json::Value;
namespace json = engine::json;
// 1 << 20 is 1,048,576 bytes; the limit is handed to json::Parse together with the depth limit.
constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr int kMaxDepth = 16;  // the format nests six deep

// A function-local static is built on first use, so SetAudioFolder works even when called during
// another file's static initialisation.
std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

// Reading state shared by the field readers.
struct Reader {
    // Both references belong to the Parse call that builds the Reader, so a Reader must not be
    // kept beyond it.
    const AudioContainerJson::ClipSource& clips;
    json::Errors& errors;
    // Kept apart from errors because a clip that fails to load does not refuse the catalogue,
    // while a line in errors does.
    std::vector<std::string> unloaded;
};


// Pairs the spelling used in the document with its enumerator; GetEnum compares the spelling with
// exact case.
template <typename E>
struct EnumName {
    std::string_view name;
    E value;
};

// An enumeration member by name; `what` names the enumeration in messages.
template <typename E>
void GetEnum(const Value& obj, std::string_view key, std::string_view where, std::string_view what,
             std::initializer_list<EnumName<E>> names, E& out, json::Errors& errors) {
    // With no text to look up, out keeps the value it had, which for a fresh entry is the member's
    // default.
    auto text = json::GetString(obj, key, where, errors);
    if (!text) return;
    for (const auto& n : names)
        if (n.name == *text) {
            out = n.value;
            return;
        }
    // Reached only when no name matched. A character type of "boss" gives: unknown CharacterType
    // "boss"; expected one of player, enemy.
    std::string expected;
    for (const auto& n : names) expected += (expected.empty() ? "" : ", ") + std::string(n.name);
    errors.Add(json::Member(where, key) + ": unknown " + std::string(what) + " \"" + *text + "\"; expected one of " +
               expected);
}

// The allowed span of every number (data/README.md lists the same): pitch
// and fade values a player could still hear as the sound they name.
template <typename T>
struct NumberField {
    // Ties a JSON key to the float it fills and the span it must lie in, so one loop can read
    // every plain number of a type.
    std::string_view key;
    float T::*member;
    json::Range range;
};
// The defaultPitch span here holds only while the entry does not override the pitch; ReadEntry
// swaps in kOverridingPitch when it does.
const NumberField<AudioClipInfo> kEntryNumbers[] = {
    {"fadeOutTime", &AudioClipInfo::fadeOutTime, {0, 10}},
    {"defaultPitch", &AudioClipInfo::defaultPitch, {0, 4}},
    {"increasePitch", &AudioClipInfo::increasePitch, {-0.5, 0.5}},
};
// An overriding pitch is the start pitch itself: near 0 a short cue would
// drag on for minutes.
const json::Range kOverridingPitch{0.25, 4};
// The span applies to each chance alone; nothing here asks the chances of a pool to add up to 100.
const NumberField<RandomSound> kPoolNumbers[] = {{"chance", &RandomSound::chance, {0, 100}}};
const NumberField<AudioContainer> kCatalogueNumbers[] = {
    {"musicTransitionTime", &AudioContainer::musicTransitionTime, {0, 10}},
    {"musicFadeOutTime", &AudioContainer::musicFadeOutTime, {0, 10}},
};
const json::Range kMainHitIndex{-1, 99};

// N is deduced from the table, so adding a row is enough to have it read. A field that yields no
// value leaves its member alone: musicTransitionTime then stays at 1.
template <typename T, std::size_t N>
void GetNumbers(const Value& obj, const NumberField<T> (&fields)[N], std::string_view where, T& out,
                json::Errors& errors) {
    for (const auto& f : fields)
        if (auto v = json::GetFloatIn(obj, f.key, f.range, where, errors)) out.*f.member = *v;
}

// Writing only when a value came back matters for flags that default to true, such as
// canIncreasePitchOnSoundRepeat.
void GetFlag(const Value& obj, std::string_view key, std::string_view where, bool& out, json::Errors& errors) {
    if (auto v = json::GetBool(obj, key, where, errors)) out = *v;
}

// A clip's asset name is a bare file name: no folder, no extension.
bool ValidClipName(const std::string& name) {
    // ClipPath joins the name between a folder and ".wav", so "hit.wav" would become "hit.wav.wav"
    // and "../hit" would point outside the folder; both are refused here.
    return !name.empty() && name.find_first_of("/\\.") == std::string::npos;
}

// Fills e in place and carries on after a bad field, so one pass reports as many problems as it
// can. What is left in e after an error does not matter, because Parse then drops the whole
// catalogue.
void ReadEntry(const Value& v, const std::string& where, AudioClipInfo& e, Reader& r) {
    if (!json::ExpectObject(v, where, r.errors)) return;
    json::OnlyFields(v,
                     {"AudioClip", "stopType", "fadeOutTime", "loop", "onSoundAlreadyPlaying", "overrideDefaultPitch",
                      "defaultPitch", "canIncreasePitchOnSoundRepeat", "overrideDefaultPitchIncrease",
                      "increasePitch"},
                     where, r.errors);
    using S = AudioClipInfo::StopType;
    using O = AudioClipInfo::OnSameSound;
    GetEnum<S>(v, "stopType", where, "StopType", {{"Stop", S::Stop}, {"Fadeout", S::Fadeout}}, e.stopType, r.errors);
    GetFlag(v, "loop", where, e.loop, r.errors);
    GetEnum<O>(v, "onSoundAlreadyPlaying", where, "OnSameSound", {{"Cutoff", O::Cutoff}, {"OneShot", O::OneShot}},
               e.onSoundAlreadyPlaying, r.errors);
    // This flag has to be read before the number loop, which picks the span of defaultPitch by it.
    GetFlag(v, "overrideDefaultPitch", where, e.overrideDefaultPitch, r.errors);
    GetFlag(v, "canIncreasePitchOnSoundRepeat", where, e.canIncreasePitchOnSoundRepeat, r.errors);
    GetFlag(v, "overrideDefaultPitchIncrease", where, e.overrideDefaultPitchIncrease, r.errors);
    for (const auto& f : kEntryNumbers) {
        // A defaultPitch of 0.1 is accepted while the flag is off (0 to 4) and refused while it is
        // on (0.25 to 4).
        const bool overriding = f.member == &AudioClipInfo::defaultPitch && e.overrideDefaultPitch;
        if (auto n = json::GetFloatIn(v, f.key, overriding ? kOverridingPitch : f.range, where, r.errors))
            e.*f.member = *n;
    }
    // The range check sees only values that are present. Without this test an overriding entry
    // with no defaultPitch would keep the default 0, which is outside the overriding span.
    if (e.overrideDefaultPitch && !v.contains("defaultPitch"))
        r.errors.Add(json::Member(where, "defaultPitch") + ": missing field; an overriding pitch is in the range " +
                     kOverridingPitch.Text());

    // An entry that is written out must name its clip; an entry without one is expressed by
    // leaving the whole entry out of the catalogue. The clip comes last, so the early returns
    // below skip no other field.
    if (!json::Require(v, "AudioClip", where, r.errors)) return;
    auto name = json::GetString(v, "AudioClip", where, r.errors);
    if (!name) return;
    const std::string cw = json::Member(where, "AudioClip");
    if (!ValidClipName(*name)) {
        r.errors.Add(cw + ": \"" + *name + "\" is not a clip name (the clip file's name, without folder or extension)");
        return;
    }
    // A null clip source is allowed: each entry then ends up without a clip and is listed as
    // unloaded, while the rest of the document is still checked.
    e.AudioClip = r.clips ? r.clips(*name) : nullptr;
    if (!e.AudioClip) r.unloaded.push_back(cw + ": clip \"" + *name + "\" could not be loaded");
}

// An entry member: absent means an entry with no clip.
void ReadEntryMember(const Value& obj, std::string_view key, const std::string& where, AudioClipInfo& e, Reader& r) {
    if (obj.contains(key)) ReadEntry(obj.at(key), json::Member(where, key), e, r);
}

// Appends to the pool in document order. Without a usable array the pool stays empty, and
// CheckGameNeeds is what later notices a pool too small to draw from.
void ReadPool(const Value& obj, std::string_view key, const std::string& where, std::vector<RandomSound>& pool,
              Reader& r) {
    const Value* list = json::GetArray(obj, key, where, r.errors);
    if (!list) return;
    const std::string lw = json::Member(where, key);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string w = json::Index(lw, i);
        const Value& item = (*list)[i];
        // The element is added before its item is checked, so pool positions match the indexes in
        // the messages. The reference stays good because the pool does not grow again until the
        // next round.
        RandomSound& s = pool.emplace_back();
        if (!json::ExpectObject(item, w, r.errors)) continue;
        json::OnlyFields(item, {"sfx", "chance"}, w, r.errors);
        GetNumbers(item, kPoolNumbers, w, s, r.errors);
        if (json::Require(item, "sfx", w, r.errors)) ReadEntry(item.at("sfx"), json::Member(w, "sfx"), s.sfx, r);
    }
}

// Sounds go straight into the set's own pools through its accessors; the index goes through its
// setter.
void ReadCharacter(const Value& v, const std::string& where, CharacterSound& c, Reader& r) {
    if (!json::ExpectObject(v, where, r.errors)) return;
    json::OnlyFields(v, {"mainHitIndex", "type", "punchSFX", "attackSFX", "damageSFX", "whooshSFX"}, where, r.errors);
    if (auto i = json::GetIntIn(v, "mainHitIndex", kMainHitIndex, where, r.errors)) c.SetMainHitIndex(*i);
    // The type decides which character finds the set, so leaving it out is an error and not a
    // silent default.
    if (json::Require(v, "type", where, r.errors))
        GetEnum<CharacterType>(v, "type", where, "CharacterType",
                               {{"player", CharacterType::player}, {"enemy", CharacterType::enemy}}, c.type, r.errors);
    ReadPool(v, "punchSFX", where, c.punchSFX(), r);
    ReadPool(v, "attackSFX", where, c.attackSFX(), r);
    ReadPool(v, "damageSFX", where, c.damageSFX(), r);
    ReadPool(v, "whooshSFX", where, c.whooshSFX(), r);
}

// Walks the document's keys and not the table, so unknown fields are found in the same pass that
// reads the known ones. A member that is absent stays an entry with no clip.
void ReadDefaultFighter(const Value& v, const std::string& where, DefaultFighterSound& d, Reader& r) {
    if (!json::ExpectObject(v, where, r.errors)) return;
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (const auto& [name, member] : AudioContainer::DefaultFighterFields())
            if (it.key() == name) {
                known = true;
                ReadEntry(*it, json::Member(where, name), d.*member, r);
            }
        if (!known) r.errors.Add(json::Member(where, it.key()) + ": unknown field");
    }
}

// Single entries are read while the keys are walked; the nested object, the numbers and the lists
// are read after the loop.
void ReadCatalogue(const Value& root, const std::string& where, AudioContainer& a, Reader& r) {
    if (!json::ExpectObject(root, where, r.errors)) return;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        // These keys are not in EntryFields and are only marked as known here. A new top-level
        // field of this sort needs both its name in this test and a read below, or it is refused
        // or silently ignored.
        bool known = key == "defaultMarbleSound" || key == "musicTransitionTime" || key == "musicFadeOutTime" ||
                     key == "sfx" || key == "CharacterSounds";
        for (const auto& [name, member] : AudioContainer::EntryFields())
            if (key == name) {
                known = true;
                ReadEntryMember(root, name, where, a.*member, r);
            }
        if (!known) r.errors.Add(json::Member(where, key) + ": unknown field");
    }
    if (root.contains("defaultMarbleSound"))
        ReadDefaultFighter(root.at("defaultMarbleSound"), json::Member(where, "defaultMarbleSound"),
                           a.defaultMarbleSound, r);
    GetNumbers(root, kCatalogueNumbers, where, a, r.errors);
    if (const Value* list = json::GetArray(root, "sfx", where, r.errors)) {
        const std::string sw = json::Member(where, "sfx");
        // The new element is passed on by reference while the vector is left alone, so it stays
        // valid during the read. A malformed item still takes its place, which keeps later indexes
        // in step with the document.
        for (std::size_t i = 0; i < list->size(); ++i) ReadEntry((*list)[i], json::Index(sw, i), a.sfx().emplace_back(), r);
    }
    if (const Value* list = json::GetArray(root, "CharacterSounds", where, r.errors)) {
        const std::string cw = json::Member(where, "CharacterSounds");
        for (std::size_t i = 0; i < list->size(); ++i)
            ReadCharacter((*list)[i], json::Index(cw, i), a.CharacterSounds().emplace_back(), r);
    }
}

}  // namespace

// Works in three stages: parse the text, read it into a separate catalogue, then replace out. On
// false, out and unloaded are untouched and error holds the reasons.
bool AudioContainerJson::Parse(std::string_view text, std::string_view where, const ClipSource& clips,
                               AudioContainer& out, std::string& error, std::vector<std::string>* unloaded) {
    json::Parsed doc = json::Parse(text, where, kMaxDepth, kMaxFileBytes);
    if (!doc.ok()) {
        error = doc.error;
        return false;
    }
    json::Errors errors;
    Reader r{clips, errors, {}};
    // Starts from the defaults, so a field absent from the new document does not inherit its value
    // from the catalogue in use.
    AudioContainer read;
    ReadCatalogue(doc.value, std::string(where), read, r);
    if (!errors.ok()) {
        error = errors.Text();
        return false;
    }
    // Logged only once the document is accepted, and before the lines are moved out to the caller
    // below.
    for (const auto& line : r.unloaded) engine::Debug::LogError("Sound: " + line);
    if (unloaded) *unloaded = std::move(r.unloaded);
    // The fresh catalogue has no services, so it takes over those of the one it replaces;
    // otherwise a reload would drop the binding. Pointers taken from out earlier, such as those of
    // GetSFX, are no longer valid after the move.
    read.BindServices(out.boundServices());
    out = std::move(read);
    return true;
}

// Clips are requested while the document is being read, so some may be loaded even when a later
// field makes the call fail.
bool AudioContainerJson::Load(const std::string& path, const std::string& audioFolder, engine::AudioSystem& audio,
                              AudioContainer& out, std::string& error, std::vector<std::string>* unloaded) {
    std::string text;
    if (!engine::TextFile::Read(path, text, error)) return false;
    // Captures audio and audioFolder by reference, which is enough because Parse uses the source
    // only during this call.
    ClipSource clips = [&](const std::string& name) { return audio.LoadClip(ClipPath(audioFolder, name)); };
    return Parse(text, path, clips, out, error, unloaded);
}

// The folder is looked up on each call, so SetAudioFolder has to come before this to affect the
// load.
bool AudioContainerJson::LoadDefault(engine::AudioSystem& audio, AudioContainer& out, std::string& error,
                                     std::vector<std::string>* unloaded) {
    return Load(DefaultPath(), AudioFolder(), audio, out, error, unloaded);
}

// Parse does not run this check: a catalogue can be well formed and loaded and still lack what the
// fight draws from. All shortfalls are gathered before it returns.
bool AudioContainerJson::CheckGameNeeds(const AudioContainer& catalogue, std::string_view where, std::string& error) {
    using Pool = const std::vector<RandomSound>& (CharacterSound::*)() const;
    struct Needed {
        CharacterType type;
        std::string_view name;
        // An initializer_list does not own its elements. Initialising needs with braces keeps them
        // alive as long as that array; a list assigned later from a temporary would dangle.
        std::initializer_list<std::pair<std::string_view, Pool>> pools;
    };
    // The enemy's attack and whoosh pools are not listed, so they may be empty or hold a single
    // sound.
    const Needed needs[] = {
        {CharacterType::player, "player",
         {{"punchSFX", &CharacterSound::punchSFX}, {"attackSFX", &CharacterSound::attackSFX},
          {"damageSFX", &CharacterSound::damageSFX}, {"whooshSFX", &CharacterSound::whooshSFX}}},
        {CharacterType::enemy, "enemy", {{"punchSFX", &CharacterSound::punchSFX}, {"damageSFX", &CharacterSound::damageSFX}}},
    };
    constexpr std::size_t kMinPool = 2;
    json::Errors errors;
    const std::string sets = json::Member(where, "CharacterSounds");
    const auto& list = catalogue.CharacterSounds();
    for (const Needed& n : needs) {
        // The game takes the first set of a type, so that is the one checked.
        std::size_t at = 0;
        while (at < list.size() && list[at].type != n.type) ++at;
        // The search ran off the end, so no set has this type; the continue below keeps list[at]
        // from being read out of range.
        if (at == list.size()) {
            errors.Add(sets + ": no sound set of type \"" + std::string(n.name) + "\"; the fight draws the " +
                       std::string(n.name) + "'s sounds from one");
            continue;
        }
        const std::string set = json::Index(sets, at);
        for (const auto& [key, pool] : n.pools) {
            // Counts entries, not loaded clips: a pool of two whose clips both failed to load
            // still passes.
            const std::size_t size = (list[at].*pool)().size();
            if (size < kMinPool)
                errors.Add(json::Member(set, key) + ": holds " + std::to_string(size) +
                           (size == 1 ? " entry" : " entries") + "; the fight draws from it, so it needs " +
                           std::to_string(kMinPool) + " or more (a pool of one plays once, then never again)");
        }
    }
    // error is written only on failure, so on success it keeps whatever the caller had in it.
    if (errors.ok()) return true;
    error = errors.Text();
    return false;
}

std::string AudioContainerJson::DefaultPath() { return std::string(build_paths::DataDir()) + "/audio.json"; }

// The override wins over FIGHT_AUDIO_DIR, which wins over the build's folder. A variable that is
// set but empty counts as unset.
std::string AudioContainerJson::AudioFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    if (const char* env = std::getenv("FIGHT_AUDIO_DIR"); env && *env) return env;
    return build_paths::AudioDir();
}

// An empty folder removes the override and brings back the environment variable or the build's
// folder.
void AudioContainerJson::SetAudioFolder(std::string folder) { FolderOverride() = std::move(folder); }

// Folder "audio" and name "hit" give "audio/hit.wav". The name is not checked here; during a load
// ReadEntry has already done so.
std::string AudioContainerJson::ClipPath(const std::string& folder, const std::string& name) {
    return folder + "/" + name + ".wav";
}

}  // namespace QV::Sound::Data
