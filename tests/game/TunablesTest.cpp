// Reading data/tunables.json: the shipped file loads, a missing file keeps
// the defaults, and a bad value is refused naming the file and the key while
// what was read before stays.
#include "game/Tunables.h"

#include <gtest/gtest.h>

#include "fixtures/TempFolder.h"

namespace {

using testing_support::TempFolder;

TEST(Tunables, TheShippedFileLoadsSixComboTiers) {
    game::Tunables t;
    std::string error;
    ASSERT_TRUE(game::Tunables::Load(std::string(FIGHT_DATA_DIR) + "/tunables.json", t, error)) << error;
    EXPECT_EQ(t.comboColors.size(), 6u);
    EXPECT_EQ(t.comboScale.size(), 6u);
}

TEST(Tunables, AMissingFileKeepsEveryDefault) {
    TempFolder dir;
    game::Tunables t;
    std::string error;
    EXPECT_TRUE(game::Tunables::Load(dir / "none.json", t, error));
    EXPECT_EQ(t.maxEnemyInRow, game::Tunables{}.maxEnemyInRow);
}

TEST(Tunables, BadValuesAreRefusedNamingTheFileAndKeyAndNothingIsTaken) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"maxEnemyInRow": 2, "retritSpeed": "fast"})", "tunables.json: retritSpeed"},
        {R"({"maxEnemyInRow": 2, "comboScale": [1, 2]})", "tunables.json: comboScale"},
        {R"({"maxEnemyInRow": 2, "comboColors": ["#FFFFFF","#FFFFFF","#FFFFFF","#FFFFFF","#FFFFFF","red"]})",
         "tunables.json: comboColors[5]"},
        {R"({"maxEnemyInRow": 2, "backgroundsCount": 0})", "tunables.json: backgroundsCount"},
        {R"({"maxEnemyInRow": 2,)", "tunables.json"},
    };
    for (auto [text, where] : cases) {
        TempFolder dir;
        TempFolder::Write(dir / "tunables.json", text);
        game::Tunables t;
        t.maxEnemyInRow = 7;
        std::string error;
        EXPECT_FALSE(game::Tunables::Load(dir / "tunables.json", t, error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << error;
        EXPECT_EQ(t.maxEnemyInRow, 7) << "a bad file must not half-apply: " << text;
    }
}

}  // namespace
