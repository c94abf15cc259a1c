// Reading data/tunables.json: the shipped file loads, a missing file keeps
// the defaults, a bad value is refused naming the file and the key while
// what was read before stays, and every number is held to its range.
#include "paths/BuildPaths.h"
#include "game/tuning/Tunables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "fixtures/RangeCases.h"
#include "fixtures/TempFolder.h"

namespace {

using testing_support::Bounds;
using testing_support::TempFolder;

// The tests pass a file to game::Tunables::Load and check its three results: the return value, the
// error text and the struct it fills in place. To see that a refused file leaves the struct alone,
// they set maxEnemyInRow to 7 beforehand and expect 7 afterwards. The range test derives its files
// from the shipped one, so that file must itself be valid for the accepted cases to pass.
TEST(Tunables, TheShippedFileLoadsSixComboTiers) {
    game::Tunables t;
    std::string error;
    ASSERT_TRUE(game::Tunables::Load(std::string(build_paths::DataDir()) + "/tunables.json", t, error)) << error;
    EXPECT_EQ(t.comboColors.size(), 6u);
    EXPECT_EQ(t.comboScale.size(), 6u);
}

TEST(Tunables, AMissingFileKeepsEveryDefault) {
    TempFolder dir;
    game::Tunables t;
    std::string error;
    EXPECT_TRUE(game::Tunables::Load(dir / "none.json", t, error));
    // The default comes from a fresh Tunables, not a literal, so changing it needs no edit here.
    EXPECT_EQ(t.maxEnemyInRow, game::Tunables{}.maxEnemyInRow);
}

TEST(Tunables, BadValuesAreRefusedNamingTheFileAndKeyAndNothingIsTaken) {
    // Each row opens with a valid maxEnemyInRow of 2, so a loader that stored values while reading
    // would leave 2 behind. The last row is cut off after a comma; it is not valid JSON, so only
    // the file name is expected, with no key.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"maxEnemyInRow": 2, "retritSpeed": "fast"})", "tunables.json: retritSpeed"},
        {R"({"maxEnemyInRow": 2, "comboScale": [1, 2]})", "tunables.json: comboScale"},
        {R"({"maxEnemyInRow": 2, "comboColors": ["#FFFFFF","#FFFFFF","#FFFFFF","#FFFFFF","#FFFFFF","red"]})",
         "tunables.json: comboColors[5]"},
        {R"({"maxEnemyInRow": 2, "backgroundsCount": 0})", "tunables.json: backgroundsCount"},
        {R"({"maxEnemyInRow": 2, "clickZoneSize": [0, 20]})",
         "tunables.json: clickZoneSize[0]: 0 is outside the allowed range [20, 1000]"},
        {R"({"maxEnemyInRow": 2, "clickZoneSize": [40, -1.5]})", "tunables.json: clickZoneSize"},
        {R"({"maxEnemyInRow": 2, "zoneSize": [-4, 3]})", "tunables.json: zoneSize"},
        {R"({"maxEnemyInRow": 2,)", "tunables.json"},
    };
    for (auto [text, where] : cases) {
        TempFolder dir;
        TempFolder::Write(dir / "tunables.json", text);
        game::Tunables t;
        // This must differ from the 2 in the rows, or a half-applied file would go unnoticed.
        t.maxEnemyInRow = 7;
        std::string error;
        EXPECT_FALSE(game::Tunables::Load(dir / "tunables.json", t, error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << error;
        EXPECT_EQ(t.maxEnemyInRow, 7) << "a bad file must not half-apply: " << text;
    }
}

// Each number of the file at, just past and far past the ends of its range,
// written into the shipped file: a count of 2^31 backdrops or a retreat
// speed of 3.4e38 must stop the load, not the machine.
TEST(Tunables, EveryNumberIsHeldToItsRangeNamingFileFieldValueAndRange) {
    // Starting from the shipped values keeps the rest of the file valid, so a refusal can only
    // come from the one number that was swapped.
    const nlohmann::json shipped =
        nlohmann::json::parse(TempFolder::Read(std::string(build_paths::DataDir()) + "/tunables.json"));
    struct Row {
        const char* key;
        int index;  // element of an array field, or -1
        // The numbers are given as text: the field as the message names it, the lowest and highest
        // accepted values, then one value below and one above the range. The trailing true is set
        // on the two count fields only, whose outside values are whole numbers.
        Bounds bounds;
    };
    const Row rows[] = {
        {"backgroundsCount", -1, {"backgroundsCount", "1", "64", "0", "65", true}},
        {"maxEnemyInRow", -1, {"maxEnemyInRow", "1", "20", "0", "21", true}},
        {"retritSpeed", -1, {"retritSpeed", "1", "100", "0.99", "100.01"}},
        {"cameraSmoothSpeed", -1, {"cameraSmoothSpeed", "0.01", "1", "0.009", "1.001"}},
        {"heroBodyWidth", -1, {"heroBodyWidth", "0.1", "5", "0.09", "5.01"}},
        {"zoneInnerEdge", -1, {"zoneInnerEdge", "0", "10", "-0.01", "10.01"}},
        {"tutorialStopX", -1, {"tutorialStopX", "1", "20", "0.99", "20.01"}},
        {"tutorialResumeX", -1, {"tutorialResumeX", "0", "20", "-0.01", "20.01"}},
        {"bossPortalX", -1, {"bossPortalX", "1", "50", "0.99", "50.01"}},
        {"comboScale", 0, {"comboScale[0]", "0.1", "5", "0.09", "5.01"}},
        {"comboScale", 5, {"comboScale[5]", "0.1", "5", "-1", "5.01"}},
        {"cameraOffset", 0, {"cameraOffset[0]", "-1", "1", "-1.01", "1.01"}},
        {"cameraOffset", 1, {"cameraOffset[1]", "-20", "20", "-20.01", "20.01"}},
        {"cameraOffset", 2, {"cameraOffset[2]", "-100", "-1", "-100.01", "-0.99"}},
        {"zoneSize", 0, {"zoneSize[0]", "0.5", "20", "0", "20.01"}},
        {"zoneSize", 1, {"zoneSize[1]", "0.5", "20", "-3", "20.01"}},
        {"clickZoneSize", 0, {"clickZoneSize[0]", "20", "1000", "19.99", "1000.01"}},
        {"clickZoneSize", 1, {"clickZoneSize[1]", "10", "1000", "9.99", "1000.01"}},
    };
    TempFolder dir;
    // One path serves all cases, since each writes its own text there before loading.
    const std::string file = dir / "tunables.json";
    for (const Row& row : rows)
        for (const auto& c : testing_support::CasesFor(row.bounds)) {
            SCOPED_TRACE(row.bounds.field + " = " + c.value);
            // A new copy for each case keeps an earlier "@" from staying in the document. An index
            // of -1 replaces the key's whole value; otherwise one element changes, so comboScale
            // with 5 swaps the sixth scale and leaves the other five.
            nlohmann::json doc = shipped;
            (row.index < 0 ? doc[row.key] : doc[row.key][static_cast<std::size_t>(row.index)]) = "@";
            // The case's value is text, so assigning it to doc would write a quoted JSON string.
            // Instead "@" marks the place in the dumped text, and WithValue gets that text
            // together with the value.
            TempFolder::Write(file, testing_support::WithValue(doc.dump(), c.value));
            game::Tunables t;
            t.maxEnemyInRow = 7;
            std::string error;
            const bool loaded = game::Tunables::Load(file, t, error);
            if (c.accepted) {
                EXPECT_TRUE(loaded) << error;
                // The checks below are for refusals only; a file that loads may well replace the
                // 7.
                continue;
            }
            EXPECT_FALSE(loaded);
            // The whole message is compared here, not a part of it as in the table of bad values,
            // so any change of wording must be made in RangeMessage too.
            EXPECT_EQ(error, testing_support::RangeMessage("tunables.json", row.bounds, c));
            EXPECT_EQ(t.maxEnemyInRow, 7) << "nothing of a refused file is taken";
        }
}

TEST(Tunables, AFolderWhereTheFileBelongsIsSaidToBeOne) {
    TempFolder dir;
    // Something does exist under this name, so it must not be taken for a missing file, which
    // would load successfully with the defaults.
    std::filesystem::create_directory(dir / "tunables.json");
    game::Tunables t;
    std::string error;
    EXPECT_FALSE(game::Tunables::Load(dir / "tunables.json", t, error));
    // The folder's path is joined with the entire literal, so the expected message is the full
    // path of the file followed by the reason.
    EXPECT_EQ(error, dir / "tunables.json: is a folder, not a file");
}

}  // namespace
