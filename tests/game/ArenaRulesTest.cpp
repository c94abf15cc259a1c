// The arena's authored record, its waves, its best-ten table and the daily
// challenge's date, seed and one scored attempt, each without a scene.
#include "game/arena/ArenaRules.h"

#include <gtest/gtest.h>

#include "fixtures/TempFolder.h"
#include "game/arena/ArenaScores.h"
#include "game/arena/DailyChallenge.h"
#include "paths/BuildPaths.h"
#include "platform/MemorySettingsStore.h"

namespace {

using game::ArenaRules;
using game::ArenaScore;
using game::ArenaScores;
using game::DailyChallenge;
using testing_support::TempFolder;

// A missing file counts as success and leaves the record as the caller filled it. The 99 is set
// beforehand to tell a record left alone from one reset to its defaults.
TEST(ArenaRules, TheShippedFileLoadsAndAMissingOneKeepsTheDefaults) {
    ArenaRules shipped;
    std::string error;
    ASSERT_TRUE(ArenaRules::Load(std::string(build_paths::DataDir()) + "/arena.json", 3, shipped, error)) << error;
    TempFolder dir;
    ArenaRules none;
    none.killsPerWave = 99;
    EXPECT_TRUE(ArenaRules::Load(dir / "arena.json", 3, none, error));
    EXPECT_EQ(none.killsPerWave, 99);
}

TEST(ArenaRules, BadFieldsAreRefusedNamingTheFileAndFieldAndNothingIsTaken) {
    // Each text pairs with the part of the refusal that must appear: the file, then the field at
    // fault. The last one has an array at its root, so there is no field to name and the file
    // alone is expected.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"killsPerWave": 0})", "arena.json: killsPerWave"},
        {R"({"speedGrowth": 0.9})", "arena.json: speedGrowth"},
        {R"({"background": 3})", "arena.json: background"},
        {R"({"spawnLower": 3, "spawnUpper": 2})", "arena.json: spawnLower: must not exceed spawnUpper"},
        {R"({"coinsPerwave": 5})", "arena.json: coinsPerwave"},
        {R"({"enemySpeed": "fast"})", "arena.json: enemySpeed"},
        // One life would end in the boss branch and never reach the kill.
        {R"({"bossLives": 1})", "arena.json: bossLives"},
        {R"({"bossScale": 4})", "arena.json: bossScale"},
        {R"({"bossEveryWaves": -1})", "arena.json: bossEveryWaves"},
        {R"([1, 2])", "arena.json"},
    };
    for (auto [text, where] : cases) {
        TempFolder dir;
        // The refusals begin with the file's own name, so the text has to be written under
        // arena.json for the expected messages to match.
        TempFolder::Write(dir / "arena.json", text);
        ArenaRules r;
        // None of the texts contains 42, so finding it afterwards shows that the refused load left
        // the field alone.
        r.killsPerWave = 42;
        std::string error;
        EXPECT_FALSE(ArenaRules::Load(dir / "arena.json", 3, r, error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << error;
        EXPECT_EQ(r.killsPerWave, 42) << "a bad file must not half-apply: " << text;
    }
}

TEST(ArenaRules, EachWaveIsFasterAndSoonerUntilTheFloorsAndDoubleHitsComeWhenAuthored) {
    ArenaRules r;
    r.killsPerWave = 5;
    // Waves count from 1 and a new one begins on every fifth kill: 4 / 5 rounds down to 0, giving
    // wave 1, while 52 / 5 gives 10 and so wave 11.
    EXPECT_EQ(r.WaveFor(0), 1);
    EXPECT_EQ(r.WaveFor(4), 1);
    EXPECT_EQ(r.WaveFor(5), 2);
    EXPECT_EQ(r.WaveFor(52), 11);
    // Neighbouring waves may be equal, because speed and pause stop changing once they reach their
    // limits. What must not happen is a later wave that is slower or has a longer upper pause.
    for (int w = 2; w < 80; ++w) {
        EXPECT_GE(r.SpeedFor(w), r.SpeedFor(w - 1)) << w;
        EXPECT_LE(r.SpawnUpperFor(w), r.SpawnUpperFor(w - 1)) << w;
        EXPECT_LE(r.SpawnLowerFor(w), r.SpawnUpperFor(w)) << "the pause's bounds stay in order, wave " << w;
    }
    // The loop above would also pass with a speed that never changed; this asks for real growth.
    EXPECT_GT(r.SpeedFor(5), r.SpeedFor(1));
    // Wave 500 lies far beyond the growth, so the values must sit exactly on the authored limits.
    EXPECT_FLOAT_EQ(r.SpeedFor(500), r.maxEnemySpeed);
    EXPECT_FLOAT_EQ(r.SpawnLowerFor(500), r.minSpawnPause);
    EXPECT_FALSE(r.DoubleHitIn(r.doubleHitFromWave - 1));
    EXPECT_TRUE(r.DoubleHitIn(r.doubleHitFromWave));
    const Level l = r.FirstWaveLevel();
    EXPECT_EQ(l.level, ArenaRules::kLevelNumber) << "no campaign level's number";
    EXPECT_FALSE(l.survival || l.bossLevel || l.tutorialLevel);
    EXPECT_EQ(l.enemyNumber, ArenaRules::kEndlessQuota);
}

TEST(ArenaRules, EveryNthWaveHasABossWithMoreLivesThanTheLastUpToTheCap) {
    ArenaRules r;
    r.bossEveryWaves = 5;
    r.bossLives = 6;
    r.bossLivesGrowth = 2;
    // Lives are 6 + 2 * (wave / 5 - 1), at most 50. Wave 15 gives 6 + 2 * 2 = 10, wave 110 gives
    // 48, and wave 115 reaches 50 exactly. Wave 5000 would give 2004 and is cut to 50. Waves 0 and
    // -5 are multiples of 5 too, yet must have no boss.
    const std::pair<int, int> cases[] = {{1, 0}, {4, 0}, {5, 6}, {6, 0}, {10, 8}, {15, 10}, {100, 44}, {110, 48},
                                         {115, 50}, {5000, 50}, {2'000'000'000, 50}, {0, 0}, {-5, 0}};
    for (auto [wave, lives] : cases) {
        SCOPED_TRACE(wave);
        EXPECT_EQ(r.BossIn(wave), lives > 0);
        EXPECT_EQ(r.BossLivesFor(wave), lives);
    }
    // Zero has to be handled before any division by the spacing, as dividing an integer by zero is
    // undefined in C++.
    r.bossEveryWaves = 0;  // no bosses
    EXPECT_FALSE(r.BossIn(5));
    EXPECT_EQ(r.BossLivesFor(5), 0);
    EXPECT_FALSE(r.FirstWaveLevel().bossLevel) << "the run starts as a plain level; its bosses come later";
}

TEST(ArenaScores, TheTableKeepsTheTenBestInOrderWithTheirDatesAndEqualScoresByAge) {
    std::vector<ArenaScore> t;
    // Insert returns the place taken, counted from 1, or 0 when the score does not make the table.
    EXPECT_EQ(ArenaScores::Insert(t, {30, "2027-01-01"}), 1);
    EXPECT_EQ(ArenaScores::Insert(t, {50, "2027-01-02"}), 1);
    EXPECT_EQ(ArenaScores::Insert(t, {30, "2027-01-03"}), 3) << "after the older 30";
    EXPECT_EQ(t, (std::vector<ArenaScore>{{50, "2027-01-02"}, {30, "2027-01-01"}, {30, "2027-01-03"}}));
    // Scores 40 to 46 fill the table to ten: 50, then 46 down to 40, then the two 30s. A new 31
    // therefore lands ninth, and the newer 30 drops off the end.
    for (int i = 0; i < 7; ++i) ArenaScores::Insert(t, {40 + i, "2027-02-0" + std::to_string(i + 1)});
    ASSERT_EQ(t.size(), ArenaScores::kKept);
    EXPECT_EQ(ArenaScores::Insert(t, {30, "2027-03-01"}), 0) << "an equal last score does not push the older out";
    EXPECT_EQ(ArenaScores::Insert(t, {31, "2027-03-02"}), 9) << "above both 30s";
    ASSERT_EQ(t.size(), ArenaScores::kKept);
    EXPECT_EQ(t.back(), (ArenaScore{30, "2027-01-01"})) << "the newer 30 went, the older stays";
    EXPECT_EQ(t.front(), (ArenaScore{50, "2027-01-02"}));
    std::string problem;
    // Writing and reading must be exact inverses, order and dates included, because the table
    // lives in the settings as this one text.
    EXPECT_EQ(ArenaScores::Parse(ArenaScores::Text(t), &problem), t);
    EXPECT_EQ(problem, "");
}

TEST(ArenaScores, AnEntryThatDoesNotReadBackIsNamedAndTheOthersKept) {
    // The bad entry stands between two good ones, so a parser that stopped at the first fault
    // would lose the 7. The long number is a fault because it does not fit a 32-bit int, whose
    // largest value is 2147483647.
    const std::pair<const char*, const char*> cases[] = {
        {"12@2027-01-04;x@2027-01-05;7@2027-01-06", "x@2027-01-05"},
        {"12@2027-01-04;9@yesterday;7@2027-01-06", "9@yesterday"},
        {"12@2027-01-04;-3@2027-01-05;7@2027-01-06", "-3@2027-01-05"},
        {"12@2027-01-04;99999999999@2027-01-05;7@2027-01-06", "99999999999@2027-01-05"},
        {"12@2027-01-04;;7@2027-01-06", "\"\""},
    };
    for (auto [text, bad] : cases) {
        std::string problem;
        EXPECT_EQ(ArenaScores::Parse(text, &problem), (std::vector<ArenaScore>{{12, "2027-01-04"}, {7, "2027-01-06"}}))
            << text;
        EXPECT_NE(problem.find(bad), std::string::npos) << problem;
        EXPECT_NE(problem.find("arena_best"), std::string::npos) << problem;
    }
}

TEST(ArenaScores, AddSavesTheTableUnderItsOwnKey) {
    engine::MemorySettingsStore store;
    EXPECT_EQ(ArenaScores::Add(store, {5, "2027-01-04"}), 1);
    EXPECT_EQ(ArenaScores::Add(store, {9, "2027-01-05"}), 1);
    // The key and the layout are spelled out here because saved tables depend on them: score@date,
    // entries joined by semicolons, best first. The 9 leads although it was added second.
    EXPECT_EQ(store.GetString("arena_best"), "9@2027-01-05;5@2027-01-04");
    EXPECT_EQ(ArenaScores::Read(store).size(), 2u);
}

TEST(DailyChallenge, OnlyRealDatesWrittenYYYYMMDDAreDates) {
    // 2028 is divisible by 4 and has a 29 February; 2027 is not, so the same day is refused below.
    // The years accepted start at 1970, with 1969-12-31 refused as the day before.
    for (const char* good : {"2027-01-04", "2028-02-29", "1970-01-01", "9999-12-31"})
        EXPECT_TRUE(DailyChallenge::ValidDate(good)) << good;
    // Some are well formed but not in the calendar, such as 31 April. Others name a real day in
    // the wrong shape: a missing zero, slashes, a trailing letter, or full-width digits, which are
    // several bytes each in UTF-8.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "2027-1-04", "27-01-04",
                            "2027/01/04", "2027-01-04x", "", "1969-12-31", "２０２７-01-04", "2027-01-0a"})
        EXPECT_FALSE(DailyChallenge::ValidDate(bad)) << bad;
}

TEST(DailyChallenge, TheSeedIsTheDatesAloneAndTheFirstAttemptOfADateIsTheScoredOne) {
    EXPECT_EQ(DailyChallenge::SeedFor("2027-01-04"), DailyChallenge::SeedFor("2027-01-04"));
    EXPECT_NE(DailyChallenge::SeedFor("2027-01-04"), DailyChallenge::SeedFor("2027-01-05"));
    // Only the year differs, so a seed made from month and day alone would fail here.
    EXPECT_NE(DailyChallenge::SeedFor("2027-01-04"), DailyChallenge::SeedFor("2026-01-04"));

    engine::MemorySettingsStore store;
    EXPECT_TRUE(DailyChallenge::CanScore(store, "2027-01-04"));
    // True means both scored and a new best, so false has two causes: the date was already used,
    // or the score did not beat the best. Settling also uses up the date, as the next CanScore
    // shows.
    EXPECT_TRUE(DailyChallenge::Settle(store, "2027-01-04", 20)) << "the first is the best yet";
    EXPECT_FALSE(DailyChallenge::CanScore(store, "2027-01-04"));
    EXPECT_FALSE(DailyChallenge::Settle(store, "2027-01-04", 90)) << "a second attempt is not scored";
    // The refused 90 must leave the best at 20, otherwise the 21 further down could not become the
    // new best.
    EXPECT_EQ(store.GetInt(DailyChallenge::kBestScoreKey), 20);
    EXPECT_FALSE(DailyChallenge::Settle(store, "2027-01-05", 10)) << "scored, but not the best";
    EXPECT_FALSE(DailyChallenge::Settle(store, "2027-01-06", 0));
    EXPECT_TRUE(DailyChallenge::Settle(store, "2027-01-07", 21));
    EXPECT_EQ(store.GetString(DailyChallenge::kBestDateKey), "2027-01-07");
}

}  // namespace
