// Whole levels through the built binary in fresh data folders: a new player
// wins level 1 through its tutorial with the autoplay bot (and what the save
// file, the stored settings and the analytics files then hold); a run that
// ends mid-level, in either host, quits as a phone app does; the special
// levels are won by the bot and lost by a player who never taps; scripted
// taps anywhere on a half of the screen each count; broken authored data in a
// copy of data/ stops the run before it starts, naming the file and field.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "fixtures/HeadlessDrivers.h"
#include "fixtures/TempFolder.h"
#include "paths/BuildPaths.h"
#include "platform/DiskFiles.h"
#include "platform/FileSettingsStore.h"
#include "save/SaveFields.h"
#include "save/SaveSystem.h"

namespace {

using testing_support::TempFolder;

struct GameRun {
    int status = -1;
    std::string line;  // the summary line on stdout
    std::string err;
};

// The program with `args` and the data folder dir/data; the window, unless
// `args` says --headless.
GameRun RunProgram(const TempFolder& dir, const std::string& args) {
    const std::string out = dir / "stdout.txt";
    const std::string err = dir / "stderr.txt";
    const std::string cmd = std::string("'") + FIGHTGAME_EXE + "' --data-dir '" + dir.path() + "/data' " + args +
                            " >'" + out + "' 2>'" + err + "'";
    GameRun r;
    r.status = std::system(cmd.c_str());
    std::istringstream lines(TempFolder::Read(out));
    std::string l;
    while (std::getline(lines, l))
        if (l.rfind("{\"level\"", 0) == 0) r.line = l;
    r.err = TempFolder::Read(err);
    return r;
}

GameRun RunGame(const TempFolder& dir, const std::string& args) { return RunProgram(dir, "--headless " + args); }

// The first-run flag as the next run reads it from the data folder's stored
// settings; -1 when it is not there.
int StoredFirstRunFlag(const TempFolder& dir) {
    engine::FileSettingsStore store(std::make_shared<engine::DiskFiles>(), dir.path() + "/data/settings.json");
    return store.HasKey("ZNRP_FTU") ? store.GetInt("ZNRP_FTU", -1) : -1;
}

// How often `what` occurs in `text`.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The second service's line for level 1 still in play when the game quits.
const char kLevelOneClosed[] = R"("event":"level_finish","json":"{\"level_number\":\"1\", \"result\":\"game_closed\"}")";

// The value text of "key" in a flat JSON line: `"result":"win"` gives win.
std::string Field(const std::string& line, const std::string& key) {
    const std::string k = "\"" + key + "\":";
    const auto at = line.find(k);
    if (at == std::string::npos) return "<missing>";
    auto from = at + k.size();
    if (line[from] == '"') {
        ++from;
        return line.substr(from, line.find('"', from) - from);
    }
    return line.substr(from, line.find_first_of(",}", from) - from);
}

// A player who has played before: past the first tutorial, and past the
// special levels' tutorials too unless `specialTutorialsPending`. (A new
// player's first tutorial takes the place of any level's opening: its one
// enemy would win a boss level alone.)
void WriteReturningPlayerSave(const TempFolder& dir, bool specialTutorialsPending = false) {
    SaveData d;
    d.firstTimePlay = false;
    d.lvl1Tutorial = false;
    d.lvl2Tutorial = d.lvl3Tutorial = d.lvl4Tutorial = specialTutorialsPending;
    d.upgradeTutorial = false;
    std::filesystem::create_directories(dir.path() + "/data/SaveData");
    TempFolder::Write(dir.path() + "/data/SaveData/SaveGame.qv", SaveSystem::Serialize(d));
}

TEST(FightEndToEnd, ANewPlayerWinsLevelOneThroughItsTutorialAndTheFilesRecordIt) {
    TempFolder dir;
    const GameRun r = RunGame(dir, "--level 1 --autoplay --seconds 300");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Field(r.line, "result"), "win") << r.line;
    EXPECT_EQ(Field(r.line, "level"), "1");
    EXPECT_EQ(Field(r.line, "misses"), "20") << "a perfect bot never misses";
    EXPECT_EQ(Field(r.line, "stars"), "3") << r.line;

    const std::string save = TempFolder::Read(dir.path() + "/data/SaveData/SaveGame.qv");
    std::size_t last = 0;
    for (const SaveField& f : kSaveFields) {
        const char* k = f.key;
        const auto at = save.find(std::string("\"") + k + "\"");
        ASSERT_NE(at, std::string::npos) << k << " missing from\n" << save;
        EXPECT_GT(at, last) << k << " out of order in\n" << save;
        last = at;
    }
    EXPECT_NE(save.find("\"firstTimePlay\": false"), std::string::npos) << save;
    EXPECT_NE(save.find("\"lvl1Tutorial\": false"), std::string::npos) << save;
    EXPECT_NE(save.find("\"lvlIndex\": 0"), std::string::npos) << save;

    const std::string first = TempFolder::Read(dir.path() + "/data/analytics/first_service.jsonl");
    const std::string second = TempFolder::Read(dir.path() + "/data/analytics/second_service.jsonl");
    const auto pos = [&](const std::string& text, const std::string& what) { return text.find(what); };
    // The funnel's first two steps, each right after... the plain events are there too.
    ASSERT_NE(pos(first, "\"ftu_step_1_lv_1_start\""), std::string::npos) << first;
    ASSERT_NE(pos(first, "\"ftu_step_2_lv_1_finished_win\""), std::string::npos) << first;
    EXPECT_LT(pos(first, "\"ftu_step_1_lv_1_start\""), pos(first, "\"ftu_step_2_lv_1_finished_win\""));
    EXPECT_NE(pos(first, "\"lv_1_start\""), std::string::npos) << first;
    EXPECT_NE(pos(first, "\"lv_1_finished_win\""), std::string::npos) << first;
    ASSERT_NE(pos(second, "level_start"), std::string::npos) << second;
    ASSERT_NE(pos(second, "level_finish"), std::string::npos) << second;
    EXPECT_LT(pos(second, "level_start"), pos(second, "level_finish"));
    EXPECT_NE(pos(second, "win"), std::string::npos) << second;
    EXPECT_EQ(pos(second, "game_closed"), std::string::npos) << "a won level is not in play at the quit\n" << second;
    EXPECT_EQ(StoredFirstRunFlag(dir), 1) << "the first run is over";
}

TEST(FightEndToEnd, ARunEndingMidLevelReportsItClosedAndEndsTheFirstRunInEitherHost) {
    // The window as ctest runs it: no display, no sound card.
    testing_support::UseHeadlessDrivers();
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    struct Host {
        const char* name;
        const char* flags;
    } hosts[] = {{"headless", "--headless"}, {"window", "--frame-time 0.05"}};
    for (const Host& h : hosts) {
        TempFolder dir;
        // A new player's level 1 waits at its first tutorial until the time runs out.
        const GameRun r = RunProgram(dir, std::string(h.flags) + " --level 1 --seconds 3");
        ASSERT_EQ(r.status, 0) << h.name << ": " << r.err;
        const std::string second = TempFolder::Read(dir.path() + "/data/analytics/second_service.jsonl");
        EXPECT_EQ(Count(second, kLevelOneClosed), 1u) << h.name << ":\n" << second;
        EXPECT_EQ(StoredFirstRunFlag(dir), 1) << h.name;
    }
}

// The engine's debug lines used to flood the terminal (rich-text tags and
// blank lines): they go to the window's player log in the data folder, and
// to stderr only with --dev; errors and warnings still reach stderr.
TEST(FightEndToEnd, TheEnginesDebugLinesGoToThePlayerLogAndReachStderrOnlyWithDev) {
    testing_support::UseHeadlessDrivers();
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    const std::string debugLine = "<color=cyan> Save file does not exist </color>";
    struct Case {
        const char* flags;
        bool onStderr, inLog;
    } cases[] = {{"--frame-time 0.05", false, true},
                 {"--frame-time 0.05 --dev", true, true},
                 {"--headless", false, false},
                 {"--headless --dev", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        TempFolder dir;
        const GameRun r = RunProgram(dir, std::string(c.flags) + " --level 1 --seconds 1");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Count(r.err, debugLine), c.onStderr ? 1u : 0u) << r.err;
        const std::string log = dir.path() + "/data/fightgame.log";
        EXPECT_EQ(std::filesystem::exists(log), c.inLog);
        if (c.inLog) {
            EXPECT_EQ(Count(TempFolder::Read(log), debugLine), 1u);
        }
    }
    // An error still reaches stderr without --dev: a save file that cannot be used.
    TempFolder dir;
    std::filesystem::create_directories(dir.path() + "/data/SaveData");
    TempFolder::Write(dir.path() + "/data/SaveData/SaveGame.qv", "{broken");
    const GameRun r = RunProgram(dir, "--frame-time 0.05 --level 1 --seconds 1");
    EXPECT_NE(r.err.find("SaveSystem: "), std::string::npos) << r.err;
}

struct SpecialLevel {
    int level;
    const char* kind;
    int minStrikes;    // strikes a win takes at least: every enemy, or every boss life
    const char* flag;  // the save's flag of the level's own tutorial
};
const SpecialLevel kSpecialLevels[] = {
    {4, "double-hit", 9, "lvl2Tutorial"}, {6, "survival", 1, "lvl3Tutorial"}, {8, "boss", 4, "lvl4Tutorial"}};

TEST(FightEndToEnd, EachSpecialLevelIsWonByTheBotThroughItsOwnTutorial) {
    for (const SpecialLevel& s : kSpecialLevels) {
        TempFolder dir;
        WriteReturningPlayerSave(dir, true);
        const GameRun r = RunGame(dir, "--level " + std::to_string(s.level) + " --autoplay --seconds 400");
        ASSERT_EQ(r.status, 0) << s.kind << ": " << r.err;
        EXPECT_EQ(Field(r.line, "result"), "win") << s.kind << ": " << r.line;
        EXPECT_NE(Field(r.line, "lives"), "0") << s.kind << ": " << r.line;
        // One coin a strike, and the combo again at the win.
        EXPECT_GE(std::stoi(Field(r.line, "coins")), 2 * s.minStrikes) << s.kind << ": " << r.line;
        const std::string save = TempFolder::Read(dir.path() + "/data/SaveData/SaveGame.qv");
        EXPECT_NE(save.find(std::string("\"") + s.flag + "\": false"), std::string::npos)
            << s.kind << ": its tutorial is stored as seen\n" << save;
    }
}

TEST(FightEndToEnd, EachSpecialLevelIsLostByAPlayerWhoNeverTaps) {
    for (const SpecialLevel& s : kSpecialLevels) {
        TempFolder dir;
        WriteReturningPlayerSave(dir);
        const GameRun r = RunGame(dir, "--level " + std::to_string(s.level) + " --seconds 400");
        ASSERT_EQ(r.status, 0) << s.kind << ": " << r.err;
        EXPECT_EQ(Field(r.line, "result"), "lost") << s.kind << ": " << r.line;
        EXPECT_EQ(Field(r.line, "lives"), "0") << s.kind << ": " << r.line;
        EXPECT_EQ(Field(r.line, "stars"), "0") << s.kind << ": " << r.line;
        const std::string second = TempFolder::Read(dir.path() + "/data/analytics/second_service.jsonl");
        EXPECT_NE(second.find("lose"), std::string::npos) << s.kind << ": " << second;
    }
}

TEST(FightEndToEnd, ScriptedTapsAnywhereOnAHalfOfTheScreenAreEachAMissWithNobodyInReach) {
    // The quarter taps (as the arrow keys tap), then the far corners, each
    // after the hero's earlier misses have carried him (and the camera after him).
    TempFolder dir;
    WriteReturningPlayerSave(dir);
    const GameRun r = RunGame(dir, "--level 2 --taps L@1.7,L@2.6,R@3.5,P@4.2:2:1077,P@4.7:1917:2 --seconds 5");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Field(r.line, "misses"), "15") << r.line;
    EXPECT_EQ(Field(r.line, "coins"), "0") << "nobody was in reach: " << r.line;
}

// The background work on the main loop (as in a browser) changes neither the
// line nor what the save file ends with.
TEST(FightEndToEnd, TheSameSeedAndSkillGiveTheSameLineAndASloppyBotMisses) {
    TempFolder a, b, c;
    for (const TempFolder* d : {&a, &b, &c}) WriteReturningPlayerSave(*d);
    const std::string args = "--level 3 --autoplay=0.2 --seed 1 --seconds 200";
    const GameRun ra = RunGame(a, args);
    const GameRun rb = RunGame(b, args);
    const GameRun rc = RunGame(c, args + " --tasks=pumped");
    ASSERT_EQ(ra.status, 0) << ra.err;
    ASSERT_EQ(rc.status, 0) << rc.err;
    EXPECT_FALSE(ra.line.empty());
    EXPECT_EQ(ra.line, rb.line);
    EXPECT_EQ(ra.line, rc.line);
    EXPECT_EQ(TempFolder::Read(a.path() + "/data/SaveData/SaveGame.qv"),
              TempFolder::Read(c.path() + "/data/SaveData/SaveGame.qv"));
    EXPECT_LT(std::stoi(Field(ra.line, "misses")), 20) << ra.line;
}

}  // namespace

// Each broken file in a copy of data/ (FIGHT_AUTHORED_DIR) ends the run with
// status 1 before the first frame, naming the file and the field; before,
// each of these played on: an unanimated figure, a hit without its sound,
// 100000 backdrops, an enemy that never arrives.
TEST(FightEndToEnd, BrokenAuthoredDataEndsTheRunWithStatusOneNamingFileAndField) {
    using Json = nlohmann::ordered_json;
    auto edit = [](const std::string& file, auto change) {
        Json doc = Json::parse(TempFolder::Read(file));
        change(doc);
        TempFolder::Write(file, doc.dump(2));
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& authored)> spoil;
        const char* expected;  // on stderr
    };
    const Case cases[] = {
        {"a skeleton field out of range",
         [&](const std::string& a) { edit(a + "/skeletons/boss.json", [](Json& d) { d["bones"][1]["length"] = -1; }); },
         "skeletons/boss.json: bones[1].length: -1 is outside the allowed range [0, 100]"},
        {"a skeleton that is not JSON",
         [](const std::string& a) { TempFolder::Write(a + "/skeletons/enemy_double.json", "{\"bones\": ["); },
         "skeletons/enemy_double.json: not valid JSON"},
        {"a skeleton number too large for a double (the game once aborted, exit 134)",
         [](const std::string& a) {
             std::string text = TempFolder::Read(a + "/skeletons/boss.json");
             text.replace(text.find("\"scaleX\": 1.35"), 15, "\"scaleX\": 1e400");
             TempFolder::Write(a + "/skeletons/boss.json", text);
         },
         "skeletons/boss.json: bones[0] (\"root\").scaleX: the number 1e400 is too large for a double (at most 1.8e308) "
         "at line 4, column 32"},
        {"a folder where a skeleton belongs",
         [](const std::string& a) {
             std::filesystem::remove(a + "/skeletons/hero.json");
             std::filesystem::create_directory(a + "/skeletons/hero.json");
         },
         "skeletons/hero.json: is a folder, not a file"},
        {"a sound pool of one that the fight draws from",
         [&](const std::string& a) {
             edit(a + "/audio.json", [](Json& d) {
                 Json& pool = d["CharacterSounds"][1]["damageSFX"];
                 pool = Json::array({pool[0]});
             });
         },
         "audio.json: CharacterSounds[1].damageSFX: holds 1 entry"},
        {"too many backdrops",
         [&](const std::string& a) { edit(a + "/tunables.json", [](Json& d) { d["backgroundsCount"] = 100000; }); },
         "tunables.json: backgroundsCount: 100000 is outside the allowed range [1, 64]"},
        {"an enemy that never arrives",
         [&](const std::string& a) { edit(a + "/levels.json", [](Json& d) { d[0]["enemySpeed"] = 1e-30; }); },
         "levels.json: [0] (\"Dojo Gate\").enemySpeed: 1e-30 is outside the allowed range [0.5, 20]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string authored = dir / "authored";
        std::filesystem::copy(build_paths::DataDir(), authored, std::filesystem::copy_options::recursive);
        c.spoil(authored);
        setenv("FIGHT_AUTHORED_DIR", authored.c_str(), 1);
        const GameRun r = RunGame(dir, "--level 1 --seconds 1");
        unsetenv("FIGHT_AUTHORED_DIR");
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) << r.status << "\n" << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_EQ(r.line, "") << "no run, so no summary";
    }
}

// The interstitial limits are optional: a broken file keeps the defaults and
// the run goes on, but the one error line names the file (it used to say
// "interstitial settings", which no file is called).
TEST(FightEndToEnd, ABrokenInterstitialSettingsFileIsNamedAndThePlayGoesOn) {
    TempFolder dir;
    const std::string authored = dir / "authored";
    std::filesystem::copy(build_paths::DataDir(), authored, std::filesystem::copy_options::recursive);
    TempFolder::Write(authored + "/ad_interstitial_settings.json", R"({"locations":[{"location":"x"}]})");
    setenv("FIGHT_AUTHORED_DIR", authored.c_str(), 1);
    const GameRun r = RunGame(dir, "--level 1 --seconds 1");
    unsetenv("FIGHT_AUTHORED_DIR");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(r.line.empty());
    EXPECT_EQ(Count(r.err, "ad_interstitial_settings.json: locations[0].location"), 1u) << r.err;
}
