// Touch phases frame by frame: began and ended last exactly one frame, held
// touches go stationary, and touches that begin and end between two frames
// still show both phases. Taps take the lowest free finger id, checked
// against a plain scan of the list and the queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

TEST(Input, ThousandsOfTapsAtOneInstantTakeIdsFromZeroUpAndAllBeginAndEndTogether) {
    Input in;
    in.BeginTouch(2, {});  // a finger held down: its id is skipped
    in.BeginFrame();
    constexpr int kTaps = 20000;
    for (int i = 0; i < kTaps; ++i) ASSERT_EQ(in.Tap({1, 1}), i < 2 ? i : i + 1);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), kTaps + 1);
    for (int i = 1; i <= kTaps; ++i) ASSERT_EQ(in.GetTouch(i).phase, TouchPhase::Began) << i;
    in.BeginFrame();
    for (int i = 1; i <= kTaps; ++i) ASSERT_EQ(in.GetTouch(i).phase, TouchPhase::Ended) << i;
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.Tap({1, 1}), 0);
    EXPECT_EQ(in.Tap({1, 1}), 1);
    EXPECT_EQ(in.Tap({1, 1}), 3);
}

namespace {

// The plain rule for a tap's finger: the lowest id >= 0 that no touch still
// down and no queued event uses. The model keeps its own copy of the list and
// the queue, updated by the same rules the touch phases above pin down.
struct TapModel {
    struct Event {
        char kind;  // b(egin) m(ove) e(nd) c(ancel)
        int id;
    };
    struct Down {
        int id;
        TouchPhase phase;
        bool fresh;
    };
    std::vector<Down> list;
    std::vector<Event> queue;

    int Tap() {
        auto used = [&](int id) {
            for (auto& d : list)
                if (d.id == id && d.phase != TouchPhase::Ended && d.phase != TouchPhase::Canceled) return true;
            for (auto& e : queue)
                if (e.id == id) return true;
            return false;
        };
        int id = 0;
        while (used(id)) ++id;
        queue.push_back({'b', id});
        queue.push_back({'e', id});
        return id;
    }
    void Frame() {
        auto over = [](const Down& d) { return d.phase == TouchPhase::Ended || d.phase == TouchPhase::Canceled; };
        std::erase_if(list, over);
        for (auto& d : list) d = {d.id, TouchPhase::Stationary, false};
        std::vector<Event> later;
        std::vector<int> held;
        for (const Event& e : queue) {
            if (std::count(held.begin(), held.end(), e.id)) {
                later.push_back(e);
                continue;
            }
            auto d = std::find_if(list.begin(), list.end(), [&](const Down& x) { return x.id == e.id; });
            const bool found = d != list.end();
            if (e.kind == 'b' && found && over(*d)) {
                later.push_back(e);
                held.push_back(e.id);
            } else if (e.kind == 'b' && found) {
                if (!d->fresh) d->phase = TouchPhase::Moved;
            } else if (e.kind == 'b') {
                list.push_back({e.id, TouchPhase::Began, true});
            } else if (e.kind == 'm' && found && !over(*d)) {
                if (!d->fresh) d->phase = TouchPhase::Moved;
            } else if ((e.kind == 'e' || e.kind == 'c') && found && !over(*d)) {
                if (d->fresh) {
                    later.push_back(e);
                    held.push_back(e.id);
                } else {
                    d->phase = e.kind == 'e' ? TouchPhase::Ended : TouchPhase::Canceled;
                }
            }
        }
        queue = std::move(later);
    }
};

}  // namespace

TEST(Input, TapsTakeTheIdThePlainScanWouldAmongHostFingersOfAnyId) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        Input in;
        TapModel model;
        // Host fingers among and beyond the taps' ids, and one below 0.
        const int hostIds[] = {-1, 0, 1, 2, 3, 5, 8, 40};
        for (int step = 0; step < 600; ++step) {
            const int id = hostIds[rng() % std::size(hostIds)];
            switch (rng() % 7) {
                case 0: in.BeginTouch(id, {}); model.queue.push_back({'b', id}); break;
                case 1: in.MoveTouch(id, {}); model.queue.push_back({'m', id}); break;
                case 2: in.EndTouch(id); model.queue.push_back({'e', id}); break;
                case 3: in.CancelTouch(id); model.queue.push_back({'c', id}); break;
                case 4:
                case 5: ASSERT_EQ(in.Tap({}), model.Tap()) << "seed " << seed << " step " << step; break;
                default: {
                    in.BeginFrame();
                    model.Frame();
                    ASSERT_EQ(in.touchCount(), static_cast<int>(model.list.size())) << "seed " << seed << " step " << step;
                    for (int i = 0; i < in.touchCount(); ++i) {
                        ASSERT_EQ(in.GetTouch(i).fingerId, model.list[static_cast<std::size_t>(i)].id);
                        ASSERT_EQ(in.GetTouch(i).phase, model.list[static_cast<std::size_t>(i)].phase);
                    }
                }
            }
        }
    }
}

// A recorder sees each frame's list at the end of BeginFrame; a replay puts
// a recorded list in its place, exactly, and the host's events are dropped.
TEST(Input, OnFrameSeesTheListAndReplaceFrameMakesItExactly) {
    Input in;
    std::vector<std::string> seen;
    in.onFrame = [&](Input& i) { seen.push_back(std::to_string(i.touchCount())); };
    in.Tap({10, 20});
    EXPECT_EQ(Frame(in), "0:began");
    EXPECT_EQ(seen, (std::vector<std::string>{"1"}));

    in.BeginTouch(5, {1, 1});  // a host event the replay must not hear
    in.onFrame = [](Input& i) { i.ReplaceFrame({{3, {7, 8}, TouchPhase::Moved}, {1, {9, 9}, TouchPhase::Ended}}); };
    EXPECT_EQ(Frame(in), "3:moved 1:ended");
    ASSERT_NE(in.FindTouch(3), nullptr);
    EXPECT_EQ(in.FindTouch(3)->position.x, 7);
    EXPECT_EQ(in.FindTouch(0), nullptr);
    EXPECT_EQ(in.FindTouch(5), nullptr);
    in.onFrame = nullptr;
    EXPECT_EQ(Frame(in), "3:stationary") << "the replaced list goes on as the host's would";
    EXPECT_NE(in.Tap({0, 0}), 3) << "a held finger's id stays taken";
}
