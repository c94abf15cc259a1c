// Whole levels through the built binary in fresh data folders: a new player
// wins level 1 through its tutorial with the autoplay bot (and what the save
// file and the analytics files then hold); the special levels are won by the
// bot and lost by a player who never taps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/TempFolder.h"

namespace {

using testing_support::TempFolder;

struct GameRun {
    int status = -1;
    std::string line;  // the summary line on stdout
    std::string err;
};

GameRun RunGame(const TempFolder& dir, const std::string& args) {
    const std::string out = dir / "stdout.txt";
    const std::string err = dir / "stderr.txt";
    const std::string cmd = std::string("'") + FIGHTGAME_EXE + "' --headless --data-dir '" + dir.path() + "/data' " +
                            args + " >'" + out + "' 2>'" + err + "'";
    GameRun r;
    r.status = std::system(cmd.c_str());
    std::istringstream lines(TempFolder::Read(out));
    std::string l;
    while (std::getline(lines, l))
        if (l.rfind("{\"level\"", 0) == 0) r.line = l;
    r.err = TempFolder::Read(err);
    return r;
}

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
    const std::string pending = specialTutorialsPending ? "true" : "false";
    std::filesystem::create_directories(dir.path() + "/data/SaveData");
    TempFolder::Write(dir.path() + "/data/SaveData/SaveGame.qv",
                      "{\n  \"lives\": 3,\n  \"rangeDistance\": 0.0,\n  \"rageNum\": 0,\n  \"incomeUpgrade\": 0.0,\n"
                      "  \"coinsNum\": 0,\n  \"levels\": [],\n  \"levelReach\": 0,\n  \"firstTimePlay\": false,\n"
                      "  \"finalLevelComplete\": false,\n  \"lvl1Tutorial\": false,\n  \"lvl2Tutorial\": " +
                          pending + ",\n  \"lvl3Tutorial\": " + pending + ",\n  \"lvl4Tutorial\": " + pending +
                          ",\n  \"upgradeTutorial\": false\n}\n");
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
    const char* keys[] = {"lives", "rangeDistance", "rageNum", "incomeUpgrade", "coinsNum", "levels", "levelReach",
                          "firstTimePlay", "finalLevelComplete", "lvl1Tutorial", "lvl2Tutorial", "lvl3Tutorial",
                          "lvl4Tutorial", "upgradeTutorial"};
    std::size_t last = 0;
    for (const char* k : keys) {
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

TEST(FightEndToEnd, TheSameSeedAndSkillGiveTheSameLineAndASloppyBotMisses) {
    TempFolder a, b;
    WriteReturningPlayerSave(a);
    WriteReturningPlayerSave(b);
    const std::string args = "--level 3 --autoplay=0.2 --seed 1 --seconds 200";
    const GameRun ra = RunGame(a, args);
    const GameRun rb = RunGame(b, args);
    ASSERT_EQ(ra.status, 0) << ra.err;
    EXPECT_FALSE(ra.line.empty());
    EXPECT_EQ(ra.line, rb.line);
    EXPECT_LT(std::stoi(Field(ra.line, "misses")), 20) << ra.line;
}

}  // namespace
