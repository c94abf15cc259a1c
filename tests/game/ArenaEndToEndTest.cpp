// The arena and the daily challenge through the built binary in fresh data
// folders: the same seed gives the same summary line, with the arena's
// fields; the same date gives the same daily run and another date another;
// the best-ten table and the daily's one scored attempt outlive the process,
// and the best daily run is kept as a replay that plays back as it ended;
// bad dates and clashing flags exit 64 naming the flag.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "fixtures/TempFolder.h"
#include "game/arena/ArenaScores.h"
#include "game/arena/DailyChallenge.h"
#include "platform/DiskFiles.h"
#include "platform/FileSettingsStore.h"

namespace {

using testing_support::TempFolder;

struct GameRun {
    int status = -1;
    std::string line;  // the summary line
    std::string err;
};

// fightgame --headless with `args` in the data folder `data`.
GameRun Game(const TempFolder& dir, const std::string& data, const std::string& args) {
    const std::string out = dir / "out.txt", err = dir / "err.txt";
    const std::string cmd = std::string("'") + FIGHTGAME_EXE + "' --headless --data-dir '" + data + "' " + args +
                            " >'" + out + "' 2>'" + err + "'";
    GameRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(TempFolder::Read(out));
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("{\"level\"", 0) == 0) r.line = l;
    r.err = TempFolder::Read(err);
    return r;
}

// The integer after "key": in a flat JSON line; -1 when absent.
int Number(const std::string& line, const std::string& key) {
    const auto at = line.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 3);
}

engine::FileSettingsStore Settings(const std::string& data) {
    return engine::FileSettingsStore(std::make_shared<engine::DiskFiles>(), data + "/settings.json");
}

TEST(ArenaEndToEnd, TheSameSeedGivesTheSameArenaLineAndTheLineEndsWithTheArenasFields) {
    TempFolder dir;
    const GameRun a = Game(dir, dir / "a", "--arena --autoplay=0.8 --seed 5");
    const GameRun b = Game(dir, dir / "b", "--arena --autoplay=0.8 --seed 5");
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.line, b.line);
    EXPECT_NE(a.line.find("\"result\":\"lost\""), std::string::npos) << "the arena ends when the hero falls: " << a.line;
    EXPECT_NE(a.line.find("},\"mode\":\"arena\",\"score\":"), std::string::npos) << a.line;
    const int score = Number(a.line, "score"), wave = Number(a.line, "wave");
    EXPECT_GT(score, 8) << a.line;
    EXPECT_EQ(wave, 1 + score / 8) << "waves of data/arena.json's 8 kills: " << a.line;
    EXPECT_GE(Number(a.line, "coins"), score + 5 * (wave - 1)) << "a coin a strike and each wave's pay: " << a.line;
    const GameRun other = Game(dir, dir / "c", "--arena --autoplay=0.8 --seed 6");
    EXPECT_NE(other.line, a.line) << "another seed, another run";
    const GameRun level = Game(dir, dir / "d", "--level 2 --autoplay --seed 5");
    EXPECT_EQ(level.line.find("mode"), std::string::npos) << "other runs keep the plain line: " << level.line;
}

// A fresh save has level 1's tutorial to do; the arena hosts none, or its
// first enemy would wait for a tap for good and the run end by the clock.
TEST(ArenaEndToEnd, OnAFreshSaveNobodyTappingFallsInTheArenaInsteadOfWaitingInATutorial) {
    TempFolder dir;
    const GameRun r = Game(dir, dir / "a", "--arena --seconds 120");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.line.find("\"result\":\"lost\""), std::string::npos) << r.line;
    EXPECT_EQ(Number(r.line, "score"), 0) << r.line;
}

TEST(ArenaEndToEnd, TheDailyIsTheSameRunOnTheSameDateAndAnotherOnAnother) {
    TempFolder dir;
    const GameRun a = Game(dir, dir / "a", "--daily 2027-03-14 --autoplay=0.8");
    const GameRun b = Game(dir, dir / "b", "--daily 2027-03-14 --autoplay=0.8");
    const GameRun c = Game(dir, dir / "c", "--daily 2027-03-15 --autoplay=0.8");
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.line, b.line);
    EXPECT_NE(a.line, c.line);
    EXPECT_NE(a.line.find("\"mode\":\"daily\""), std::string::npos) << a.line;
}

TEST(ArenaEndToEnd, TheBestTenAndTheDailysScoredAttemptOutliveTheProcess) {
    TempFolder dir;
    const std::string data = dir / "data";
    std::vector<int> scores;
    for (int seed : {1, 2, 3}) {
        const GameRun r = Game(dir, data, "--arena --autoplay=0.7 --seed " + std::to_string(seed));
        ASSERT_EQ(r.status, 0) << r.err;
        scores.push_back(Number(r.line, "score"));
    }
    auto store = Settings(data);
    const auto table = game::ArenaScores::Read(store);
    ASSERT_EQ(table.size(), 3u);
    std::sort(scores.rbegin(), scores.rend());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].score, scores[i]) << i;
        EXPECT_TRUE(game::DailyChallenge::ValidDate(table[i].date)) << table[i].date;
    }

    const GameRun first = Game(dir, data, "--daily 2027-03-14 --autoplay=0.7");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string kept = data + "/" + game::DailyChallenge::kReplayFile;
    ASSERT_TRUE(std::filesystem::exists(kept)) << "the best daily run is kept";
    const auto keptAt = std::filesystem::last_write_time(kept);
    const GameRun again = Game(dir, data, "--daily 2027-03-14 --autoplay=1");
    ASSERT_EQ(again.status, 0) << again.err;
    auto after = Settings(data);
    EXPECT_EQ(after.GetString(game::DailyChallenge::kPlayedKey), "2027-03-14");
    EXPECT_EQ(after.GetInt(game::DailyChallenge::kBestScoreKey), Number(first.line, "score"))
        << "the date's second attempt is not scored";
    EXPECT_EQ(std::filesystem::last_write_time(kept), keptAt) << "nor kept";
    EXPECT_EQ(game::ArenaScores::Read(after).size(), 5u) << "every run counts in the best ten";

    // The kept run plays back as it ended.
    const std::string out = dir / "replay.txt";
    const std::string cmd = std::string("'") + FIGHTGAME_EXE + "' --replay '" + kept + "' >'" + out + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << TempFolder::Read(out);
    EXPECT_NE(TempFolder::Read(out).find(first.line), std::string::npos) << TempFolder::Read(out);
}

TEST(ArenaEndToEnd, BadDatesAndClashingFlagsExit64NamingTheFlag) {
    TempFolder dir;
    const std::pair<const char*, const char*> cases[] = {
        {"--daily 2027-02-29", "--daily: \"2027-02-29\" is not a date"},
        {"--daily 14.03.2027", "--daily: \"14.03.2027\" is not a date"},
        {"--daily 2027-03-14 --seed 4", "--daily takes its seed from the date"},
        {"--daily 2027-03-14 --level 2", "--daily is a fight of its own"},
        {"--daily 2027-03-14 --arena", "--daily is an arena run already"},
        {"--arena --level 2", "--arena is a fight of its own"},
    };
    for (auto [args, message] : cases) {
        const GameRun r = Game(dir, dir / "data", args);
        EXPECT_EQ(r.status, 64) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
    }
}

}  // namespace
