// Reading the audio catalogue from JSON: fields and enumeration names, errors
// naming the file and field, unloadable clips, and the game's own
// data/audio.json against the synthesised clip folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "fixtures/RangeCases.h"
#include "fixtures/TempFolder.h"
#include "paths/BuildPaths.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "sound/AudioContainerJson.h"

using namespace QV::Sound::Data;

namespace {

// Clips by name; names outside `missing` resolve to 1 s silent clips, one per name.
struct FakeClips {
    // Looked up on each call of the source, so a test can fill it at any point before it calls
    // Parse.
    std::set<std::string> missing;
    // Kept across Parse calls within a test, so a name met again in a later document yields the
    // same clip pointer.
    std::map<std::string, engine::AudioClipPtr> made;
    // The returned function holds a pointer to this object, not a copy, so the FakeClips must
    // outlive every use of it. The fixture keeps it as a member for that reason.
    AudioContainerJson::ClipSource Source() {
        return [this](const std::string& name) -> engine::AudioClipPtr {
            if (missing.count(name)) return nullptr;
            // Indexing inserts a null pointer for a new name, which the next line fills through
            // the reference. A missing name returned earlier and leaves no entry here.
            auto& c = made[name];
            if (!c) c = engine::AudioClip::Silent(name, 1);
            return c;
        };
    }
};

// Holds one catalogue and one error text that successive Parse calls in a test write to. Tests
// lean on this: they check that a refused document leaves the catalogue alone, and clear the error
// themselves between cases.
struct AudioJson : ::testing::Test {
    FakeClips clips;
    AudioContainer out;
    std::string error;
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The log is reached through static calls and not owned by the fixture, so lines from an
        // earlier test must go before one here searches it.
        engine::Debug::Clear();
    }
    void TearDown() override { engine::Debug::SetEcho(true); }
    // Passes "audio.json" as the document's name, which is why the expected errors begin with it
    // though no file is read. Clips that fail to load are collected only when the caller gives a
    // list.
    bool Parse(const std::string& text, std::vector<std::string>* unloaded = nullptr) {
        return AudioContainerJson::Parse(text, "audio.json", clips.Source(), out, error, unloaded);
    }
};

}  // namespace

TEST_F(AudioJson, ReadsEntriesRulesPoolsAndNamedEffects) {
    // Some fields are left out on purpose: themeMusic has no canIncreasePitchOnSoundRepeat, the
    // second punch has no chance and there is no levelMusic. "ui_click" stands both as a named
    // entry and in the sfx list, to check that the two share a clip.
    ASSERT_TRUE(Parse(R"({
        "musicFadeOutTime": 0.75,
        "themeMusic": {"AudioClip": "music_theme", "loop": true, "stopType": "Fadeout", "fadeOutTime": 0.5},
        "buttonClickSFX": {"AudioClip": "ui_click", "onSoundAlreadyPlaying": "OneShot",
                           "overrideDefaultPitch": true, "defaultPitch": 1.5,
                           "canIncreasePitchOnSoundRepeat": false,
                           "overrideDefaultPitchIncrease": true, "increasePitch": -0.1},
        "defaultMarbleSound": {"OnHitRavenSFX": {"AudioClip": "raven"}},
        "sfx": [{"AudioClip": "ui_click"}, {"AudioClip": "title_cue1"}],
        "CharacterSounds": [
            {"type": "enemy", "mainHitIndex": 2,
             "punchSFX": [{"sfx": {"AudioClip": "enemy_punch_1"}, "chance": 40}, {"sfx": {"AudioClip": "enemy_punch_2"}}]}
        ]
    })")) << error;

    EXPECT_EQ(out.themeMusic.name(), "music_theme");
    EXPECT_TRUE(out.themeMusic.loop);
    EXPECT_EQ(out.themeMusic.stopType, AudioClipInfo::StopType::Fadeout);
    EXPECT_FLOAT_EQ(out.themeMusic.fadeOutTime, 0.5f);
    EXPECT_TRUE(out.themeMusic.canIncreasePitchOnSoundRepeat) << "defaults where a field is absent";

    const AudioClipInfo& click = out.buttonClickSFX;
    EXPECT_EQ(click.onSoundAlreadyPlaying, AudioClipInfo::OnSameSound::OneShot);
    EXPECT_TRUE(click.overrideDefaultPitch);
    EXPECT_FLOAT_EQ(click.defaultPitch, 1.5f);
    EXPECT_FALSE(click.canIncreasePitchOnSoundRepeat);
    EXPECT_TRUE(click.overrideDefaultPitchIncrease);
    EXPECT_FLOAT_EQ(click.increasePitch, -0.1f);
    // The document spells the name in lower case, so this also holds GetSFX to ignoring case. The
    // comparison is of pointers: equal clips loaded twice would fail it.
    EXPECT_EQ(out.GetSFX("UI_CLICK")->AudioClip, click.AudioClip) << "one clip per name, shared";

    EXPECT_EQ(out.defaultMarbleSound.OnHitRavenSFX.name(), "raven");
    EXPECT_FLOAT_EQ(out.musicFadeOutTime, 0.75f);
    EXPECT_FLOAT_EQ(out.musicTransitionTime, 1) << "an absent number keeps its default";
    EXPECT_EQ(out.levelMusic.AudioClip, nullptr) << "an absent entry has no clip";

    CharacterSound* enemy = out.GetCharacterSound(CharacterType::enemy);
    // Stops the test here on null, because the lines below go through the pointer.
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->mainHitIndex(), 2);
    ASSERT_EQ(enemy->punchSFX().size(), 2u);
    EXPECT_FLOAT_EQ(enemy->punchSFX()[0].chance, 40);
    EXPECT_EQ(enemy->punchSFX()[1].sfx.name(), "enemy_punch_2");
    // Only an enemy set was given, so asking for the player yields null and not some other
    // character's set.
    EXPECT_EQ(out.GetCharacterSound(CharacterType::player), nullptr);
}

TEST_F(AudioJson, RejectsBadDocumentsNamingTheFieldAndKeepsTheCatalogueInUse) {
    struct Case {
        const char* text;
        // Matched anywhere in the error, so a case may give just the path of the field, such as
        // "audio.json: levelMusic.loop", where the rest of the wording is not under test.
        const char* expected;  // part of the error
    };
    // The rows cover unknown enumeration names, unknown and missing fields, clip names that are
    // empty or carry a suffix or a path, wrong JSON types, numbers out of range, and text that is
    // no JSON object or is cut short. An overriding pitch must be given explicitly: with
    // overrideDefaultPitch true and no defaultPitch, the field counts as missing.
    const Case cases[] = {
        {R"({"themeMusic": {"AudioClip": "a", "stopType": "Fade"}})",
         "audio.json: themeMusic.stopType: unknown StopType \"Fade\"; expected one of Stop, Fadeout"},
        {R"({"sfx": [{"AudioClip": "a", "onSoundAlreadyPlaying": "cutoff"}]})",
         "audio.json: sfx[0].onSoundAlreadyPlaying: unknown OnSameSound \"cutoff\""},
        {R"({"CharacterSounds": [{"type": "boss"}]})", "audio.json: CharacterSounds[0].type: unknown CharacterType \"boss\""},
        {R"({"CharacterSounds": [{"punchSFX": []}]})", "audio.json: CharacterSounds[0].type: missing field"},
        {R"({"themMusic": {"AudioClip": "a"}})", "audio.json: themMusic: unknown field"},
        {R"({"levelMusic": {"AudioClip": "a", "looping": true}})", "audio.json: levelMusic.looping: unknown field"},
        {R"({"defaultMarbleSound": {"onShoot": {"AudioClip": "a"}}})", "audio.json: defaultMarbleSound.onShoot: unknown field"},
        {R"({"CharacterSounds": [{"type": "player", "punchSFX": [{"sfx": {"AudioClip": "a"}, "weight": 3}]}]})",
         "audio.json: CharacterSounds[0].punchSFX[0].weight: unknown field"},
        {R"({"levelLoose": {"loop": false}})", "audio.json: levelLoose.AudioClip: missing field"},
        {R"({"CharacterSounds": [{"type": "enemy", "whooshSFX": [{"chance": 50}]}]})",
         "audio.json: CharacterSounds[0].whooshSFX[0].sfx: missing field"},
        {R"({"mainAnim1": {"AudioClip": ""}})", "audio.json: mainAnim1.AudioClip: \"\" is not a clip name"},
        {R"({"mainAnim2": {"AudioClip": "title_cue2.wav"}})", "audio.json: mainAnim2.AudioClip: \"title_cue2.wav\" is not a clip name"},
        {R"({"mainAnim3": {"AudioClip": "../secret"}})", "audio.json: mainAnim3.AudioClip"},
        {R"({"levelMusic": {"AudioClip": 7}})", "audio.json: levelMusic.AudioClip"},
        {R"({"levelMusic": {"AudioClip": "a", "loop": 1}})", "audio.json: levelMusic.loop"},
        {R"({"levelComplete": {"AudioClip": "a", "overrideDefaultPitch": true}})",
         "audio.json: levelComplete.defaultPitch: missing field; an overriding pitch is in the range [0.25, 4]"},
        {R"({"levelMusic": {"AudioClip": "a", "fadeOutTime": -1}})", "audio.json: levelMusic.fadeOutTime: -1 is outside the allowed range [0, 10]"},
        {R"({"CharacterSounds": [{"type": "player", "damageSFX": [{"sfx": {"AudioClip": "a"}, "chance": -5}]}]})",
         "audio.json: CharacterSounds[0].damageSFX[0].chance"},
        {R"({"sfx": {"AudioClip": "a"}})", "audio.json: sfx"},
        {R"({"CharacterSounds": [{"type": "player", "attackSFX": {"sfx": {"AudioClip": "a"}}}]})",
         "audio.json: CharacterSounds[0].attackSFX"},
        {R"({"buttonClickSFX": "ui_click"})", "audio.json: buttonClickSFX"},
        {R"([])", "audio.json"},
        {R"({"themeMusic": )", "audio.json"},
    };
    // Puts a known catalogue in place first. A refused document that had been written into it,
    // even in part, would show as a theme other than "good", as with the first case, whose
    // themeMusic names clip "a".
    ASSERT_TRUE(Parse(R"({"themeMusic": {"AudioClip": "good"}})")) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a message left by the previous case could satisfy the search below.
        error.clear();
        EXPECT_FALSE(Parse(c.text));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(out.themeMusic.name(), "good") << "the catalogue in use is kept";
    }
}

// Each number at, just past and far past the ends of its range, in every
// place it can stand: a pitch or a fade of 3.4e38 is no sound anyone hears.
TEST_F(AudioJson, EveryNumberIsHeldToItsRangeNamingFileFieldValueAndRange) {
    using testing_support::Bounds;
    struct Row {
        const char* document;  // "@" stands for the value
        // Holds the field's path, the lowest and highest accepted values, then the nearest values
        // tried outside them. For fadeOutTime, 0 and 10 are the ends, and -0.01 and 10.01 fall
        // just past them.
        Bounds bounds;
    };
    // The same field is repeated under different parents, since the path in the error must follow
    // the nesting, as in CharacterSounds[0].whooshSFX[0].sfx.fadeOutTime. mainHitIndex steps by
    // whole numbers, so its neighbours outside -1 to 99 are -2 and 100.
    const Row rows[] = {
        {R"({"levelMusic": {"AudioClip": "a", "fadeOutTime": "@"}})", {"levelMusic.fadeOutTime", "0", "10", "-0.01", "10.01"}},
        {R"({"sfx": [{"AudioClip": "a", "defaultPitch": "@"}]})", {"sfx[0].defaultPitch", "0", "4", "-0.01", "4.01"}},
        {R"({"sfx": [{"AudioClip": "a", "increasePitch": "@"}]})", {"sfx[0].increasePitch", "-0.5", "0.5", "-0.51", "0.51"}},
        {R"({"defaultMarbleSound": {"onHitSFX": {"AudioClip": "a", "defaultPitch": "@"}}})",
         {"defaultMarbleSound.onHitSFX.defaultPitch", "0", "4", "-0.01", "4.01"}},
        {R"({"CharacterSounds": [{"type": "enemy", "damageSFX": [{"sfx": {"AudioClip": "a"}, "chance": "@"}]}]})",
         {"CharacterSounds[0].damageSFX[0].chance", "0", "100", "-0.01", "100.01"}},
        {R"({"CharacterSounds": [{"type": "player", "whooshSFX": [{"sfx": {"AudioClip": "a", "fadeOutTime": "@"}}]}]})",
         {"CharacterSounds[0].whooshSFX[0].sfx.fadeOutTime", "0", "10", "-0.01", "10.01"}},
        {R"({"CharacterSounds": [{"type": "player", "mainHitIndex": "@"}]})",
         {"CharacterSounds[0].mainHitIndex", "-1", "99", "-2", "100", true}},
        {R"({"musicTransitionTime": "@"})", {"musicTransitionTime", "0", "10", "-0.01", "10.01"}},
        {R"({"musicFadeOutTime": "@"})", {"musicFadeOutTime", "0", "10", "-0.01", "10.01"}},
        // An overriding pitch is the start pitch, so 0 is out for it.
        {R"({"levelComplete": {"AudioClip": "a", "overrideDefaultPitch": true, "defaultPitch": "@"}})",
         {"levelComplete.defaultPitch", "0.25", "4", "0.24", "4.01"}},
    };
    for (const Row& row : rows)
        for (const auto& c : testing_support::CasesFor(row.bounds)) {
            // One row yields several values, so the trace needs both the document and the value to
            // identify a failure.
            SCOPED_TRACE(std::string(row.document) + " with " + c.value);
            error.clear();
            const bool parsed = Parse(testing_support::WithValue(row.document, c.value));
            EXPECT_EQ(parsed, c.accepted) << error;
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the error begins with the range message. Accepted values have no message to
            // compare.
            if (!c.accepted && error.rfind(testing_support::RangeMessage("audio.json", row.bounds, c), 0) != 0)
                ADD_FAILURE() << "error: " << error;
        }
}

// The fight draws the hero's four pools and the enemy's punch and damage
// pools; a catalogue that lacks one, or holds one of fewer than two entries,
// would play a hit in silence for the rest of the run.
TEST_F(AudioJson, TheGameNeedsASoundSetPerCharacterWithThePoolsItDrawsFrom) {
    // Starts from the real data file, so the first case also checks that the shipped catalogue
    // serves the fight.
    const nlohmann::json shipped = nlohmann::json::parse(
        testing_support::TempFolder::Read(std::string(build_paths::DataDir()) + "/audio.json"));
    struct Case {
        const char* what;
        // Edits a copy of the shipped document in place. The edits address sets by position, so
        // they depend on the file listing the player's set at index 0 and the enemy's at index 1.
        std::function<void(nlohmann::json&)> spoil;
        const char* expected;  // the error, or "" when the catalogue serves
    };
    // Builds a new array from a copy of the first element before assigning it over the pool, so
    // the pool must hold at least one entry beforehand.
    const auto keepOne = [](nlohmann::json& pool) { pool = nlohmann::json::array({pool[0]}); };
    const Case cases[] = {
        {"the shipped catalogue", [](auto&) {}, ""},
        {"no enemy set", [](auto& d) { d["CharacterSounds"].erase(1); },
         "audio.json: CharacterSounds: no sound set of type \"enemy\"; the fight draws the enemy's sounds from one"},
        {"no sets at all", [](auto& d) { d.erase("CharacterSounds"); },
         "audio.json: CharacterSounds: no sound set of type \"player\""},
        {"an enemy damage pool of one", [&](auto& d) { keepOne(d["CharacterSounds"][1]["damageSFX"]); },
         "audio.json: CharacterSounds[1].damageSFX: holds 1 entry; the fight draws from it, so it needs 2 or more"},
        {"an empty hero whoosh pool", [](auto& d) { d["CharacterSounds"][0]["whooshSFX"] = nlohmann::json::array(); },
         "audio.json: CharacterSounds[0].whooshSFX: holds 0 entries"},
        {"no hero attack pool", [](auto& d) { d["CharacterSounds"][0].erase("attackSFX"); },
         "audio.json: CharacterSounds[0].attackSFX: holds 0 entries"},
        {"an enemy whoosh pool of one, which the fight never draws",
         [&](auto& d) { keepOne(d["CharacterSounds"][1]["whooshSFX"]); }, ""},
        {"a later player set does not stand in for the first",
         [](auto& d) {
             // Copied before the first set is spoiled. The list then reads player without punches,
             // enemy, complete player, and the error must still point at index 0.
             nlohmann::json good = d["CharacterSounds"][0];
             d["CharacterSounds"][0]["punchSFX"] = nlohmann::json::array();
             d["CharacterSounds"].push_back(good);
         },
         "audio.json: CharacterSounds[0].punchSFX: holds 0 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so one case's damage does not carry into the next.
        nlohmann::json doc = shipped;
        c.spoil(doc);
        // Every spoiled document must still parse: pool sizes and absent sets are judged by
        // CheckGameNeeds alone. Stopping on failure keeps the check below from running on the
        // catalogue of an earlier case.
        ASSERT_TRUE(Parse(doc.dump())) << error;
        error.clear();
        // An empty expected text means the catalogue serves, so the check must return true exactly
        // for those cases.
        EXPECT_EQ(AudioContainerJson::CheckGameNeeds(out, "audio.json", error), *c.expected == '\0');
        // Compares only as many leading characters as the case gives, so a case may stop at "holds
        // 0 entries" and leave the rest of the sentence open.
        EXPECT_EQ(error.substr(0, std::string(c.expected).size()), c.expected) << error;
    }
}

TEST_F(AudioJson, ReportsEveryProblemOfADocumentAtOnce) {
    // Holds three faults of different kinds, at different depths: an unknown enumeration name, an
    // entry without its clip and an unknown top-level field. A reader that stopped at the first
    // would miss the later ones.
    EXPECT_FALSE(Parse(R"({"themeMusic": {"AudioClip": "a", "stopType": "x"}, "levelMusic": {"loop": true}, "extra": 1})"));
    EXPECT_NE(error.find("themeMusic.stopType"), std::string::npos) << error;
    EXPECT_NE(error.find("levelMusic.AudioClip: missing field"), std::string::npos) << error;
    EXPECT_NE(error.find("extra: unknown field"), std::string::npos) << error;
}

TEST_F(AudioJson, AClipThatCannotBeLoadedLeavesItsEntrySilentAndIsNamed) {
    // Well-formed name, but the clip source returns null for it, which separates a clip that fails
    // to load from a malformed document.
    clips.missing = {"music_fight"};
    std::vector<std::string> unloaded;
    // Parse succeeds all the same: an unloadable clip costs only its own entry, and the other
    // music still arrives with its clip.
    ASSERT_TRUE(Parse(R"({"themeMusic": {"AudioClip": "music_theme"}, "levelMusic": {"AudioClip": "music_fight"}})",
                      &unloaded))
        << error;
    EXPECT_EQ(out.themeMusic.name(), "music_theme");
    EXPECT_EQ(out.levelMusic.AudioClip, nullptr);
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_NE(unloaded[0].find("audio.json: levelMusic.AudioClip: clip \"music_fight\""), std::string::npos) << unloaded[0];
    // The entry is named in the log as well as in the list, so a caller who passes no list can
    // still find it.
    EXPECT_TRUE(engine::Debug::Contains("levelMusic.AudioClip"));
}

TEST_F(AudioJson, LoadNamesAFileThatCannotBeOpened) {
    engine::Engine e;
    EXPECT_FALSE(AudioContainerJson::Load("/nonexistent/audio.json", "/nonexistent", e.audio(), out, error));
    EXPECT_NE(error.find("/nonexistent/audio.json"), std::string::npos) << error;
    // A folder where the file belongs: refused as such, not thrown.
    EXPECT_FALSE(AudioContainerJson::Load("/", "/nonexistent", e.audio(), out, error));
    // Compares the whole text, so the folder is reported by this message alone, with nothing
    // before or after it.
    EXPECT_EQ(error, "/: is a folder, not a file");
}

// The game's catalogue holds every entry the game plays, each naming a clip
// file the synthesiser wrote, with real lengths read from the files.
TEST(GameAudioCatalogue, LoadsWithEveryClipFromTheAudioFolder) {
    const std::string folder = AudioContainerJson::AudioFolder();
    // The clips are made by a build step, so without their folder the test is skipped and does not
    // fail.
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no clip folder at " << folder << " (build the game_audio target to make it)";
    engine::Debug::SetEcho(false);
    engine::Engine e;
    AudioContainer a;
    std::string error;
    std::vector<std::string> unloaded;
    ASSERT_TRUE(AudioContainerJson::LoadDefault(e.audio(), a, error, &unloaded)) << error;
    engine::Debug::SetEcho(true);
    // Parsing tolerates clips that fail to load, so each one is turned into a failure here, with
    // its own line in the report.
    for (const auto& line : unloaded) ADD_FAILURE() << line;

    for (const auto& [path, entry] : a.AllEntries()) {
        // An entry may stand without a clip. Those the game cannot do without are listed by name
        // further down, and failed loads were reported above.
        if (!entry->AudioClip) continue;
        SCOPED_TRACE(path);
        EXPECT_TRUE(std::filesystem::exists(AudioContainerJson::ClipPath(folder, entry->name())));
        EXPECT_GT(entry->AudioClip->length, 0.01f) << "length comes from the WAV header";
    }
    // These are the named entries that must have a clip; the loop above passed over empty ones, so
    // an entry dropped from the data file is caught only here.
    for (const AudioClipInfo* played :
         {&a.themeMusic, &a.levelMusic, &a.levelComplete, &a.levelLoose, &a.mainAnim1, &a.mainAnim2, &a.mainAnim3,
          &a.buttonClickSFX, &a.upgradeButtonClickSFX, &a.buttonNegativeClickSFX})
        EXPECT_NE(played->AudioClip, nullptr);
    EXPECT_TRUE(a.themeMusic.loop && a.levelMusic.loop) << "music loops";
    EXPECT_FALSE(a.levelComplete.loop || a.levelLoose.loop) << "the win and lose cues play once";
    EXPECT_NE(a.GetSFX("ui_click"), nullptr);
    for (auto type : {CharacterType::player, CharacterType::enemy}) {
        CharacterSound* cs = a.GetCharacterSound(type);
        ASSERT_NE(cs, nullptr) << "callers rely on a sound set for player and enemy";
        // Stricter than CheckGameNeeds, which accepts an enemy whoosh pool of one: the shipped
        // data must have two or more entries in all four pools of both characters.
        for (auto* pool : {&cs->punchSFX(), &cs->attackSFX(), &cs->damageSFX(), &cs->whooshSFX()})
            EXPECT_GE(pool->size(), 2u) << "a pool of one repeats nothing but also plays only once";
    }
}
