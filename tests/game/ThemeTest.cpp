// Reading data/theme.json: the shipped file loads, a missing file or key
// keeps the defaults, and a bad colour, size or section is refused naming
// the file and the key, with nothing taken.
#include "game/tuning/Theme.h"

#include <gtest/gtest.h>

#include "fixtures/TempFolder.h"
#include "paths/BuildPaths.h"

namespace {

using testing_support::TempFolder;

// Each test runs a JSON file through game::Theme::Load into a newly built Theme, then looks at the
// return value, the error text and the fields. Expected defaults are read from game::TypeScale{}
// and game::Palette{} instead of being written out, so changing a default needs no edit here.
TEST(Theme, TheShippedFileLoadsAndAMissingOneKeepsTheDefaults) {
    game::Theme t;
    std::string error;
    ASSERT_TRUE(game::Theme::Load(std::string(build_paths::DataDir()) + "/theme.json", t, error)) << error;
    EXPECT_GT(t.largeTextScale, 1);
    TempFolder dir;
    game::Theme d;
    // An absent file counts as success, so the return value alone does not tell a caller whether a
    // file was read.
    EXPECT_TRUE(game::Theme::Load(dir / "none.json", d, error));
    EXPECT_EQ(d.type.body, game::TypeScale{}.body);
}

TEST(Theme, AKeyGivenReplacesOnlyItsDefault) {
    TempFolder dir;
    TempFolder::Write(dir / "theme.json", R"({"palette": {"accent": "#FF000080"}, "type": {"body": 50}})");
    game::Theme t;
    std::string error;
    ASSERT_TRUE(game::Theme::Load(dir / "theme.json", t, error)) << error;
    // The digits are red, green, blue, alpha: FF is 255 / 255 = 1, and the last pair, 80, is 128,
    // hence 128 / 255.
    EXPECT_EQ(t.palette.accent, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(t.type.body, 50);
    // Text and title sit in the same sections as the keys given, so a section has to be merged key
    // by key, not replaced whole.
    EXPECT_EQ(t.palette.text, game::Palette{}.text);
    EXPECT_EQ(t.type.title, game::TypeScale{}.title);
}

TEST(Theme, BadValuesAreRefusedNamingTheFileAndKeyAndNothingIsTaken) {
    // Every row but the last also carries a valid body of 50, which would show up in the theme if
    // values were stored before the whole file was checked.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": {"body": 50}, "palette": {"accent": "gold"}})", "theme.json: palette.accent"},
        {R"({"type": {"body": 50}, "palette": {"accent": "#12345"}})", "theme.json: palette.accent"},
        {R"({"type": {"body": 50}, "palette": {"text": "#GGGGGG"}})", "theme.json: palette.text"},
        {R"({"type": {"body": 50, "title": 5}})", "theme.json: type.title"},
        {R"({"type": {"body": 50, "caption": "big"}})", "theme.json: type.caption"},
        {R"({"type": {"body": 50}, "largeTextScale": 3})", "theme.json: largeTextScale"},
        {R"({"type": {"body": 50}, "palette": [1]})", "theme.json: palette"},
        {R"([1])", "theme.json: expected an object"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        TempFolder dir;
        TempFolder::Write(dir / "theme.json", text);
        game::Theme t;
        std::string error;
        EXPECT_FALSE(game::Theme::Load(dir / "theme.json", t, error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(t.type.body, game::TypeScale{}.body) << "a value was taken from a refused file";
    }
}

}  // namespace
