// Touch phases frame by frame: began and ended last exactly one frame, held
// touches go stationary, and touches that begin and end between two frames
// still show both phases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"

using namespace engine;

namespace {
// One frame's touches as text, e.g. "0:began 1:stationary".
std::string Frame(Input& in) {
    in.BeginFrame();
    static const char* kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
    std::string s;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        if (!s.empty()) s += ' ';
        s += std::to_string(t.fingerId) + ':' + kNames[static_cast<int>(t.phase)];
    }
    return s;
}
}  // namespace

TEST(Input, ATouchBeginsOnceGoesStationaryMovesAndEndsForOneFrame) {
    Input in;
    in.BeginTouch(3, {10, 20});
    EXPECT_EQ(Frame(in), "3:began");
    EXPECT_EQ(Frame(in), "3:stationary");
    EXPECT_EQ(Frame(in), "3:stationary");
    in.MoveTouch(3, {15, 25});
    EXPECT_EQ(Frame(in), "3:moved");
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{15, 25}));
    EXPECT_EQ(Frame(in), "3:stationary");
    in.EndTouch(3, {16, 26});
    EXPECT_EQ(Frame(in), "3:ended");
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{16, 26}));
    EXPECT_EQ(Frame(in), "");
}

TEST(Input, ATouchThatBeginsAndEndsBetweenFramesShowsBeganThenEnded) {
    Input in;
    in.BeginTouch(0, {1, 1});
    in.MoveTouch(0, {2, 2});
    in.EndTouch(0);
    EXPECT_EQ(Frame(in), "0:began");
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{2, 2}));  // latest position, still began
    EXPECT_EQ(Frame(in), "0:ended");
    EXPECT_EQ(Frame(in), "");
}

TEST(Input, TapBeginsInTheNextFrameAndEndsInTheOneAfter) {
    Input in;
    const int id = in.Tap({100, 200});
    EXPECT_EQ(Frame(in), std::to_string(id) + ":began");
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{100, 200}));
    EXPECT_EQ(Frame(in), std::to_string(id) + ":ended");
    EXPECT_EQ(Frame(in), "");
}

TEST(Input, TapUsesAFingerThatIsNotHeld) {
    Input in;
    in.BeginTouch(0, {});
    Frame(in);
    const int tap = in.Tap({5, 5});
    EXPECT_NE(tap, 0);
    EXPECT_NE(in.Tap({6, 6}), tap);  // a second tap queued in the same gap gets its own finger
}

TEST(Input, NewTouchesJoinTheEndOfTheList) {
    Input in;
    in.BeginTouch(7, {});
    Frame(in);
    in.BeginTouch(2, {});
    EXPECT_EQ(Frame(in), "7:stationary 2:began");
    in.EndTouch(7);
    EXPECT_EQ(Frame(in), "7:ended 2:stationary");
    EXPECT_EQ(Frame(in), "2:stationary");
}

TEST(Input, AFingerLiftedAndPutDownBetweenFramesEndsThenBeginsAgain) {
    Input in;
    in.BeginTouch(0, {1, 1});
    Frame(in);
    in.EndTouch(0);
    in.BeginTouch(0, {9, 9});
    in.EndTouch(0);
    EXPECT_EQ(Frame(in), "0:ended");
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{1, 1}));
    EXPECT_EQ(Frame(in), "0:began");
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{9, 9}));
    EXPECT_EQ(Frame(in), "0:ended");
    EXPECT_EQ(Frame(in), "");
}

TEST(Input, CancelledTouchesShowCanceledForOneFrame) {
    Input in;
    in.BeginTouch(1, {});
    Frame(in);
    in.CancelTouch(1);
    EXPECT_EQ(Frame(in), "1:canceled");
    EXPECT_EQ(Frame(in), "");
}

TEST(Input, EventsForFingersThatAreNotDownAreIgnored) {
    Input in;
    in.MoveTouch(4, {1, 1});
    in.EndTouch(5);
    in.CancelTouch(6);
    EXPECT_EQ(Frame(in), "");
    EXPECT_EQ(in.FindTouch(4), nullptr);
    // A second begin without an end only moves the finger.
    in.BeginTouch(1, {1, 1});
    Frame(in);
    in.BeginTouch(1, {3, 3});
    EXPECT_EQ(Frame(in), "1:moved");
    EXPECT_EQ(in.FindTouch(1)->position, (Vec2{3, 3}));
}
