// The authored level list: the shipped file keeps its authoring rules, and
// malformed records end with a message naming the file, record and field.
#include "paths/BuildPaths.h"
#include "fight/LevelData.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

const int kBackgrounds = 3;

nlohmann::json Record(int n) {
    return {{"name", "L" + std::to_string(n)}, {"level", n}, {"background", 0}, {"requiresStars", 0},
            {"enemyNumber", 5}, {"enemySpawnLowerLimit", 1.0}, {"enemySpawnUpperLimit", 2.0}, {"enemySpeed", 3.0},
            {"doubleHitEnemies", false}, {"doubleHitEnemyPercent", 0}, {"tutorialLevel", false},
            {"tutorialLevel2", false}, {"tutorialLevelTimer", false}, {"tutorialBossLevel", false},
            {"survival", false}, {"timerDuration", 0.0}, {"bossLevel", false}, {"bossLives", 0}, {"bossScale", 1.0}};
}

std::string ErrorOf(const nlohmann::json& doc) {
    try {
        LevelData::Parse(doc.dump(), "levels.json", kBackgrounds);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(LevelData, ShippedLevelsKeepTheirAuthoringRules) {
    const auto levels = LevelData::LoadFile(std::string(build_paths::DataDir()) + "/levels.json", kBackgrounds);
    ASSERT_GE(levels.size(), 30u);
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
    EXPECT_TRUE(dh->tutorialLevel2);
    EXPECT_TRUE(sv->tutorialLevelTimer);
    EXPECT_TRUE(bs->tutorialBossLevel);
    int tutorials = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        SCOPED_TRACE(l.name);
        tutorials += l.tutorialLevel + l.tutorialLevel2 + l.tutorialLevelTimer + l.tutorialBossLevel;
        if (l.bossLevel) {
            EXPECT_GE(l.bossLives, 2);
        }
        if (i == 0) continue;
        const Level& p = levels[i - 1];
        // A careful player (two stars a level) opens the next level; requirements never fall.
        EXPECT_LE(l.requiresStars, 2 * static_cast<int>(i));
        EXPECT_GE(l.requiresStars, p.requiresStars);
        EXPECT_GE(l.enemySpeed, p.enemySpeed);
        EXPECT_LE(l.enemySpawnLowerLimit, p.enemySpawnLowerLimit);
    }
    EXPECT_EQ(tutorials, 4);
}

TEST(LevelData, BadRecordsNameFileRecordAndField) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown field", [](auto& r) { r["enemySped"] = 2; }, "levels.json: [1] (\"L2\").enemySped: unknown field"},
        {"missing field", [](auto& r) { r.erase("bossScale"); }, "levels.json: [1] (\"L2\").bossScale: missing field"},
        {"background outside the list", [](auto& r) { r["background"] = 3; },
         "levels.json: [1] (\"L2\").background: 3 is outside the 3 backgrounds"},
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
        nlohmann::json doc = nlohmann::json::array({Record(1), Record(2)});
        c.spoil(doc[1]);
        const std::string error = ErrorOf(doc);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(LevelData, NotAListOrNotJsonIsRefusedWithTheFileName) {
    EXPECT_NE(ErrorOf(nlohmann::json::object()).find("levels.json: expected an array"), std::string::npos);
    try {
        LevelData::Parse("[{", "levels.json", kBackgrounds);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("levels.json"), std::string::npos);
    }
    EXPECT_EQ(ErrorOf(nlohmann::json::array({Record(1), Record(2)})), "");
}
