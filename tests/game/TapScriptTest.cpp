// Parsing of scripted taps: the sides' fixed points, point taps, ordering by
// time, and errors that name the bad item.
#include <gtest/gtest.h>

#include "game/run/TapScript.h"

using game::TapKind;
using game::TapScript;

// Each test hands one script string to TapScript::Parse and inspects the value it returns: ok()
// and error tell the outcome, taps holds the parsed items. The tests share no state, so they can
// run in any order. Before a test reads single taps it asserts ok(), so a failed parse ends the
// test instead of reading from an empty list.
TEST(TapScript, ParsesSidesAndPointsIntoReferencePixels) {
    const TapScript s = TapScript::Parse("L@1.6,R@2.1,P@3.0:960:540");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.taps.size(), 3u);
    EXPECT_EQ(s.taps[0].kind, TapKind::Left);
    EXPECT_DOUBLE_EQ(s.taps[0].time, 1.6);
    // A side tap has no coordinates in the script, so its point is fixed. In a frame 1920 wide the
    // left quarter spans 0 to 480, middle 240, and the right one 1440 to 1920, middle 1680.
    EXPECT_FLOAT_EQ(s.taps[0].position.x, 240);  // middle of the left quarter
    EXPECT_FLOAT_EQ(s.taps[0].position.y, 540);
    EXPECT_EQ(s.taps[1].kind, TapKind::Right);
    EXPECT_FLOAT_EQ(s.taps[1].position.x, 1680);  // middle of the right quarter
    EXPECT_EQ(s.taps[2].kind, TapKind::Point);
    EXPECT_DOUBLE_EQ(s.taps[2].time, 3.0);
    EXPECT_FLOAT_EQ(s.taps[2].position.x, 960);
    EXPECT_FLOAT_EQ(s.taps[2].position.y, 540);
}

TEST(TapScript, SortsByTimeAndKeepsScriptOrderForEqualTimes) {
    // The stray spaces are part of the input and must be skipped. The sorted times are 0, 1, 1, 2;
    // L@1 and P@1 tie, so an unstable sort could swap them.
    const TapScript s = TapScript::Parse("R@2, L@1 , P@1:10:20, L@0");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.taps.size(), 4u);
    EXPECT_DOUBLE_EQ(s.taps[0].time, 0);
    EXPECT_EQ(s.taps[1].kind, TapKind::Left);
    EXPECT_EQ(s.taps[2].kind, TapKind::Point);
    EXPECT_EQ(s.taps[3].kind, TapKind::Right);
}

TEST(TapScript, AcceptsEmptyScriptsAndEdgesOfTheFrame) {
    EXPECT_TRUE(TapScript::Parse("").ok());
    EXPECT_TRUE(TapScript::Parse("  ").taps.empty());
    // The low edge is inside the frame and the high edge is not: 1919.5 and 1079 pass here, while
    // 1920 and 1080 are refused below. 1e1 is 10, the latest time, so it sorts last.
    const TapScript s = TapScript::Parse("P@0:0:0,P@.5:1919.5:1079,L@1e1");
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_DOUBLE_EQ(s.taps.back().time, 10);
}

TEST(TapScript, RejectsBadItemsNamingThemAndKeepsNoTaps) {
    struct Case {
        const char* script;
        const char* error;  // expected in the message
    } cases[] = {
        {"L1.6", "tap 1 \"L1.6\": missing '@'"},
        {"L@1,X@2", "tap 2 \"X@2\": unknown side \"X\""},
        {"l@1", "unknown side \"l\""},
        {"L@1,,R@2", "tap 2 \"\": empty item"},
        {"L@1,", "tap 2 \"\": empty item"},
        {"L@abc", "time \"abc\" is not a number"},
        {"L@", "time \"\" is not a number"},
        {"L@-1", "time -1 is before the start"},
        {"L@+1", "time \"+1\" is not a number"},
        {"L@1.5.2", "time \"1.5.2\""},
        {"L@nan", "time \"nan\""},
        {"R@inf", "time \"inf\""},
        {"L@1e999", "time \"1e999\""},
        {"L@1:5:5", "only P taps take a point"},
        {"P@1", "a point tap needs x and y"},
        {"P@1:960", "needs both x and y"},
        {"P@1:a:5", "x \"a\" is not a number"},
        {"P@1:5:", "y \"\" is not a number"},
        {"P@1:1920:5", "x 1920 is outside 0..1920"},
        {"P@1:-1:5", "x -1 is outside"},
        {"P@1:5:1080", "y 1080 is outside 0..1080"},
        {"P@x:5:5", "time \"x\""},
    };
    for (const Case& c : cases) {
        const TapScript s = TapScript::Parse(c.script);
        EXPECT_FALSE(s.ok()) << c.script;
        // One bad item voids the whole script: in "L@1,X@2" the first tap is good, yet it must not
        // be left in the list.
        EXPECT_TRUE(s.taps.empty()) << c.script;
        EXPECT_NE(s.error.find(c.error), std::string::npos) << c.script << " gave: " << s.error;
    }
}
