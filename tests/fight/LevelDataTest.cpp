// The authored level list: the shipped file keeps its authoring rules, and
// malformed records end with a message naming the file, record and field.
#include "paths/BuildPaths.h"
#include "fight/LevelData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "fixtures/RangeCases.h"
#include "fixtures/TempFolder.h"

namespace {

// Passed to the parser as the size of the background list, so valid indices are 0 to 2. The case
// that sets background 3 is the first index past the end and depends on this number.
const int kBackgrounds = 3;

// Builds a record that passes on its own at position n of the list, counted from 1: its level
// equals n and its name is unique. Tests put Record(1) and Record(2) in an array and damage one
// field, so any message comes from that field alone.
nlohmann::json Record(int n) {
    return {{"name", "L" + std::to_string(n)}, {"level", n}, {"background", 0}, {"requiresStars", 0},
            {"enemyNumber", 5}, {"enemySpawnLowerLimit", 1.0}, {"enemySpawnUpperLimit", 2.0}, {"enemySpeed", 3.0},
            {"doubleHitEnemies", false}, {"doubleHitEnemyPercent", 0}, {"tutorialLevel", false},
            {"tutorialLevel2", false}, {"tutorialLevelTimer", false}, {"tutorialBossLevel", false},
            {"survival", false}, {"timerDuration", 0.0}, {"bossLevel", false}, {"bossLives", 0}, {"bossScale", 1.0}};
}

// Turns the outcome of a parse into a string: the exception's message on refusal, an empty string
// on success. Only std::runtime_error is caught; any other exception type leaves the helper and
// fails the calling test.
std::string ErrorOfText(const std::string& text) {
    try {
        LevelData::Parse(text, "levels.json", kBackgrounds);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// Goes through text rather than handing over the json object, so the parser reads the same kind of
// input as it would from a file.
std::string ErrorOf(const nlohmann::json& doc) { return ErrorOfText(doc.dump()); }

}  // namespace

TEST(LevelData, ShippedLevelsKeepTheirAuthoringRules) {
    const auto levels = LevelData::LoadFile(std::string(build_paths::DataDir()) + "/levels.json", kBackgrounds);
    ASSERT_GE(levels.size(), 30u);
    // Returns a pointer into levels, which stays valid because the vector is const and outlives
    // it. It is null when no level matches, hence the ASSERT before the pointers are used.
    auto first = [&](auto pred) -> const Level* {
        for (const auto& l : levels)
            if (pred(l)) return &l;
        return nullptr;
    };
    EXPECT_TRUE(levels[0].tutorialLevel);
    const Level* dh = first([](const Level& l) { return l.doubleHitEnemies; });
    const Level* sv = first([](const Level& l) { return l.survival; });
    const Level* bs = first([](const Level& l) { return l.bossLevel; });
    ASSERT_TRUE(dh && sv && bs);
    // The first level to use a mechanic must be the one that carries the tutorial flag for it.
    EXPECT_TRUE(dh->tutorialLevel2);
    EXPECT_TRUE(sv->tutorialLevelTimer);
    EXPECT_TRUE(bs->tutorialBossLevel);
    int tutorials = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        SCOPED_TRACE(l.name);
        // Each bool adds 0 or 1. The four expectations above already place each flag on one level,
        // so a total of 4 at the end proves that no flag appears a second time.
        tutorials += l.tutorialLevel + l.tutorialLevel2 + l.tutorialLevelTimer + l.tutorialBossLevel;
        if (l.bossLevel) {
            EXPECT_GE(l.bossLives, 2);
        }
        if (i == 0) continue;
        // The rules from here on compare a level with the one before it, which is why index 0 is
        // skipped. Index i is also the number of levels before this one: the fourth level has i =
        // 3 and may ask for at most 6 stars.
        const Level& p = levels[i - 1];
        // A careful player (two stars a level) opens the next level; requirements never fall.
        EXPECT_LE(l.requiresStars, 2 * static_cast<int>(i));
        EXPECT_GE(l.requiresStars, p.requiresStars);
        EXPECT_GE(l.enemySpeed, p.enemySpeed);
        // The shortest spawn delay may only stay or shrink from level to level. The upper limit is
        // not held to such an order here.
        EXPECT_LE(l.enemySpawnLowerLimit, p.enemySpawnLowerLimit);
    }
    EXPECT_EQ(tutorials, 4);
}

TEST(LevelData, BadRecordsNameFileRecordAndField) {
    // The label goes into the failure trace, spoil damages one good record in place, and expected
    // is a piece of the message, not always the whole of it.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* expected;
    };
    // The index in brackets counts from 0, so [1] is the second record, and the quoted name is the
    // one the record holds after the damage: the duplicate-name case therefore reports "L1". The
    // star limit of 3 comes from the single level before it, at three stars a level.
    const Case cases[] = {
        {"unknown field", [](auto& r) { r["enemySped"] = 2; }, "levels.json: [1] (\"L2\").enemySped: unknown field"},
        {"missing field", [](auto& r) { r.erase("bossScale"); }, "levels.json: [1] (\"L2\").bossScale: missing field"},
        {"background outside the list", [](auto& r) { r["background"] = 3; },
         "levels.json: [1] (\"L2\").background: 3 is outside the 3 backgrounds: the allowed range is [0, 2]"},
        {"more stars than the levels before can give", [](auto& r) { r["requiresStars"] = 4; },
         "levels.json: [1] (\"L2\").requiresStars: 4 is outside the allowed range [0, 3]"},
        {"boss with one life", [](auto& r) { r["bossLevel"] = true; r["bossLives"] = 1; },
         "levels.json: [1] (\"L2\").bossLives: a boss level needs at least 2 lives"},
        {"wrong type", [](auto& r) { r["enemyNumber"] = "ten"; }, "levels.json: [1] (\"L2\").enemyNumber: expected"},
        {"bool as number", [](auto& r) { r["survival"] = 1; }, "levels.json: [1] (\"L2\").survival: expected"},
        {"level out of place", [](auto& r) { r["level"] = 5; }, "levels.json: [1] (\"L2\").level: must be 2"},
        {"duplicate name", [](auto& r) { r["name"] = "L1"; }, "levels.json: [1] (\"L1\").name: \"L1\" is already"},
        {"survival without time", [](auto& r) { r["survival"] = true; }, ".timerDuration: must be above 0"},
        {"double hit divisor 0", [](auto& r) { r["doubleHitEnemies"] = true; }, ".doubleHitEnemyPercent: must be at least 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document for each case keeps one case's damage out of the next. The first record
        // stays good, so an error must be about the second.
        nlohmann::json doc = nlohmann::json::array({Record(1), Record(2)});
        c.spoil(doc[1]);
        const std::string error = ErrorOf(doc);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(LevelData, NotAListOrNotJsonIsRefusedWithTheFileName) {
    EXPECT_NE(ErrorOf(nlohmann::json::object()).find("levels.json: expected an array"), std::string::npos);
    try {
        // The text breaks off inside an object. Only the file name is looked for, because the rest
        // of the message may be the JSON library's own wording.
        LevelData::Parse("[{", "levels.json", kBackgrounds);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("levels.json"), std::string::npos);
    }
    // The control for the tests here: two undamaged records give no error, so the refusals
    // elsewhere come from the damage and not from Record.
    EXPECT_EQ(ErrorOf(nlohmann::json::array({Record(1), Record(2)})), "");
}

// Each number of a record at, just past and far past the ends of its range:
// an enemy speed of 1e-30 or 1e6, a countdown of 1e30 minutes or a boss of
// 2^31 lives would leave the level unwinnable or endless.
TEST(LevelData, EveryNumberIsHeldToItsRangeNamingFileRecordFieldValueAndRange) {
    using testing_support::Bounds;
    struct Row {
        const char* key;
        Bounds bounds;
        std::function<void(nlohmann::json&)> context;  // makes the ends themselves valid records
    };
    const char* const at = "[1] (\"L2\").";
    // Gives the place as messages spell it, such as [1] ("L2").enemySpeed, without the file name,
    // which RangeMessage receives separately.
    auto field = [&](const char* key) { return std::string(at) + key; };
    // A survival level needs a timer above 0, so the flag and the duration have to be set
    // together.
    const auto survival = [](nlohmann::json& r) {
        r["survival"] = true;
        r["timerDuration"] = 1.0;
    };
    // Each spawn limit row moves the other limit to the far end, so the lower never exceeds the
    // upper: a lower limit of 30 meets an upper one of 30, where Record's 2.0 would be below it.
    const Row rows[] = {
        {"enemyNumber", {field("enemyNumber"), "0", "500", "-1", "501", true}, survival},
        {"doubleHitEnemyPercent", {field("doubleHitEnemyPercent"), "0", "100", "-1", "101", true}, nullptr},
        {"bossLives", {field("bossLives"), "0", "50", "-1", "51", true}, nullptr},
        {"enemySpawnLowerLimit", {field("enemySpawnLowerLimit"), "0.1", "30", "0.09", "30.01"},
         [](nlohmann::json& r) { r["enemySpawnUpperLimit"] = 30.0; }},
        {"enemySpawnUpperLimit", {field("enemySpawnUpperLimit"), "0.1", "30", "0.09", "30.01"},
         [](nlohmann::json& r) { r["enemySpawnLowerLimit"] = 0.1; }},
        {"enemySpeed", {field("enemySpeed"), "0.5", "20", "0.49", "20.01"}, nullptr},
        {"timerDuration", {field("timerDuration"), "0", "10", "-0.01", "10.01"}, nullptr},
        {"bossScale", {field("bossScale"), "0.5", "3", "0.49", "3.01"}, nullptr},
    };
    for (const Row& row : rows)
        for (const auto& c : testing_support::CasesFor(row.bounds)) {
            SCOPED_TRACE(row.bounds.field + " = " + c.value);
            nlohmann::json doc = nlohmann::json::array({Record(1), Record(2)});
            // A nullptr context becomes an empty std::function, and calling that would throw, so
            // it is tested first.
            if (row.context) row.context(doc[1]);
            // The "@" marks the spot in the dumped text where the case's number goes. Writing the
            // number as text keeps its spelling, instead of passing it through a json value first.
            doc[1][row.key] = "@";
            const std::string error = ErrorOfText(testing_support::WithValue(doc.dump(), c.value));
            EXPECT_EQ(error, c.accepted ? "" : testing_support::RangeMessage("levels.json", row.bounds, c));
        }
}

TEST(LevelData, AFolderWhereTheFileBelongsIsSaidToBeOne) {
    testing_support::TempFolder dir;
    std::filesystem::create_directory(dir / "levels.json");
    try {
        LevelData::LoadFile(dir / "levels.json", kBackgrounds);
        FAIL();
    } catch (const std::runtime_error& e) {
        // The join puts the folder in front of the file name and the message text together, so the
        // expected string is the full path followed by the complaint.
        EXPECT_EQ(std::string(e.what()), dir / "levels.json: is a folder, not a file");
    }
}
