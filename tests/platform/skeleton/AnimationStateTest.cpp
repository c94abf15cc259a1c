// Tracks, queueing, delays, listeners, event timing and posing of AnimationState.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/SkeletonFixture.h"
#include "platform/Log.h"
#include "platform/skeleton/AnimationState.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

// Records every state-level callback as "kind animation" lines.
struct Recorder {
    std::vector<std::string> lines;
    // The subscriptions capture this, so a recorder must stay where it was built for as long as
    // the state can call it.
    explicit Recorder(AnimationState& s) {
        s.onStart.Subscribe([this](TrackEntry& e) { lines.push_back("start " + e.animationName()); });
        s.onComplete.Subscribe([this](TrackEntry& e) { lines.push_back("complete " + e.animationName()); });
        s.onEnd.Subscribe([this](TrackEntry& e) { lines.push_back("end " + e.animationName()); });
        s.onEvent.Subscribe([this](TrackEntry& e, const AnimationEvent& ev) {
            lines.push_back("event " + ev.name + " " + e.animationName());
        });
    }
};

struct StateTest : ::testing::Test {
    // Comes first because the members below are built from it, and the recorder comes last because
    // it subscribes to the state. The tests count on idle lasting 1 s with an event at 0.25 s,
    // punch 0.5 s with its hit at 0.2 s, and kick 0.4 s.
    std::shared_ptr<SkeletonData> data = skeleton_test::Fixture();
    AnimationState state{data};
    Skeleton skeleton{data};
    Recorder rec{state};
    using Lines = std::vector<std::string>;
};

}  // namespace

TEST_F(StateTest, SetAnimationReplacesTheCurrentEntryAtOnce) {
    state.SetAnimation(0, "idle", true);
    state.Update(0.1f);
    TrackEntry* punch = state.SetAnimation(0, "punch", false);
    EXPECT_EQ(state.GetCurrent(0), punch);
    EXPECT_EQ(rec.lines, (Lines{"start idle", "end idle"}));  // the end is told in the call
    // A zero step is enough to tell the start, which waits for an update while the old entry's end
    // does not.
    state.Update(0);
    EXPECT_EQ(rec.lines.back(), "start punch");
    EXPECT_FLOAT_EQ(punch->trackTime, 0);
}

TEST_F(StateTest, QueuedEntriesTakeOverInOrderWithTheTimeLeftOver) {
    state.SetAnimation(0, "punch", false);    // 0.5 s
    state.AddAnimation(0, "kick", false, 0);  // 0.4 s
    TrackEntry* idle = state.AddAnimation(0, "idle", true, 0);
    // Kick runs out at 0.9 s, inside the last step from 0.875 to 1.0, so the 0.1 s left over must
    // pass to idle in that same update. Steps of 0.125 are exact in binary and add no rounding.
    for (int i = 0; i < 8; ++i) state.Update(0.125f);  // 1.0 s: punch 0.5, kick 0.4, idle 0.1
    EXPECT_EQ(rec.lines, (Lines{"start punch", "event hit punch", "complete punch", "end punch", "start kick",
                                "complete kick", "end kick", "start idle"}));
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_NEAR(idle->trackTime, 0.1f, 1e-5);
}

TEST_F(StateTest, QueueDelayCountsFromThePreviousEntrysStart) {
    struct Case {
        float delay;
        float queuedAt;  // idle's trackTime when the punch is queued
        float expected;  // idle's trackTime at which the punch takes over
    };
    for (const Case c :
         {Case{0.3f, 0.0f, 0.3f},                               // a positive delay is used as is
          Case{0.0f, 0.25f, 1.0f},                              // <= 0: the looping entry's next loop end
          Case{0.0f, 1.5f, 2.0f}, Case{-0.2f, 0.25f, 0.8f}}) {  // a negative delay starts that much earlier
        // A state of its own for each case, so idle's track time starts from zero.
        AnimationState s(data);
        s.SetAnimation(0, "idle", true);
        s.Update(0);
        s.Update(c.queuedAt);
        TrackEntry* punch = s.AddAnimation(0, "punch", false, c.delay);
        // The stored delay is already worked out as a time on idle's track: queued at 0.25 with
        // -0.2, the loop end at 1.0 becomes 0.8.
        EXPECT_FLOAT_EQ(punch->delay, c.expected) << "delay " << c.delay << " at " << c.queuedAt;
        // Stops 0.01 s short of the takeover; the next step of 0.02 goes 0.01 past it, and that
        // remainder becomes the punch's track time.
        s.Update(c.expected - c.queuedAt - 0.01f);
        EXPECT_NE(s.GetCurrent(0), punch) << "too early, delay " << c.delay;
        s.Update(0.02f);
        EXPECT_EQ(s.GetCurrent(0), punch) << "delay " << c.delay;
        EXPECT_NEAR(punch->trackTime, 0.01f, 1e-4);
    }
}

TEST_F(StateTest, AnEntryAddedToAnEmptyTrackIsCurrentAtOnceButWaitsOutItsDelay) {
    TrackEntry* punch = state.AddAnimation(0, "punch", false, 0.5f);
    EXPECT_EQ(state.GetCurrent(0), punch);
    // 0.3 of the 0.5 s delay. The second step reaches 0.6, so the entry starts with the extra 0.1
    // s already played.
    state.Update(0.3f);
    state.Apply(skeleton);
    EXPECT_FALSE(punch->started());
    EXPECT_FLOAT_EQ(punch->trackTime, 0);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 1);  // not posed while waiting
    EXPECT_TRUE(rec.lines.empty());
    state.Update(0.3f);
    EXPECT_EQ(rec.lines, Lines{"start punch"});
    EXPECT_NEAR(punch->trackTime, 0.1f, 1e-5);
}

TEST_F(StateTest, EventsAndCompletionsFireOnceEachLoopInTheFrameThatCrossesThem) {
    state.SetAnimation(0, "idle", true);
    std::vector<float> stepAt;  // track time at the end of the frame that fired
    int completes = 0;
    // Reads the track time inside the callback, which gives the frame that fired and not the key's
    // own time.
    state.onEvent.Subscribe([&](TrackEntry& e, const AnimationEvent&) { stepAt.push_back(e.trackTime); });
    state.onComplete.Subscribe([&](TrackEntry&) { ++completes; });
    // Crosses the event at 0.25, 1.25 and 2.25 and the loop end at 1 and 2, hence three events but
    // two completions.
    for (int i = 0; i < 150; ++i) state.Update(1 / 60.0f);  // 2.5 s
    ASSERT_EQ(stepAt.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(stepAt[static_cast<std::size_t>(k)], 0.25f + k);
        // At most one frame late; the small extra allows for rounding built up over many added
        // steps.
        EXPECT_LT(stepAt[static_cast<std::size_t>(k)], 0.25f + k + 1 / 60.0f + 1e-4f);
    }
    EXPECT_EQ(completes, 2);
}

TEST_F(StateTest, AnEventCarriesTheKeysPayloadOverTheDeclaredDefaults) {
    std::vector<AnimationEvent> got;
    state.onEvent.Subscribe([&](TrackEntry&, const AnimationEvent& ev) { got.push_back(ev); });
    state.SetAnimation(0, "punch", false);
    state.Update(0);
    state.Update(0.25f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "hit");
    EXPECT_EQ(got[0].intValue, 3);         // from the key
    EXPECT_EQ(got[0].stringValue, "pow");  // from the declaration
    // The key's own time, though the frame that fired it ended at 0.25.
    EXPECT_FLOAT_EQ(got[0].time, 0.2f);
}

TEST_F(StateTest, ANonLoopingEntryCompletesOnceThenHoldsItsLastFrame) {
    TrackEntry* punch = state.SetAnimation(0, "punch", false);
    int completes = 0;
    punch->onComplete.Subscribe([&](TrackEntry&) { ++completes; });
    // Two seconds, four times the animation's length, so a completion repeated per length or per
    // frame would be counted.
    for (int i = 0; i < 120; ++i) state.Update(1 / 60.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(state.GetCurrent(0), punch);
    EXPECT_FLOAT_EQ(punch->animationEnd(), 0.5f);
    EXPECT_FLOAT_EQ(punch->trackEnd(), 0.5f);
    EXPECT_FLOAT_EQ(punch->AnimationTime(), 0.5f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 2);  // the last key: setup 1 + 1
    // A looping entry has no end of its own, so its track end is infinite.
    EXPECT_TRUE(std::isinf(state.SetAnimation(0, "idle", true)->trackEnd()));
}

TEST_F(StateTest, AZeroLengthAnimationCompletesWhenItStarts) {
    state.SetAnimation(0, "pose", false);
    state.Update(0);
    // A second update shows that the completion is not told again while the entry stays current.
    state.Update(0.1f);
    EXPECT_EQ(rec.lines, (Lines{"start pose", "complete pose"}));
}

TEST_F(StateTest, ClearTrackEndsTheCurrentEntryDropsTheQueueAndFreesTheBones) {
    state.SetAnimation(0, "punch", false);
    state.AddAnimation(0, "kick", false, 0);
    // Still inside the punch's 0.5 s, so kick is queued but has not started when the track is
    // cleared.
    state.Update(0.4f);
    state.Apply(skeleton);
    EXPECT_NE(skeleton.FindBone("arm")->x, 1);
    state.ClearTrack(0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(rec.lines.back(), "end punch");  // kick never played: no callback
    state.Update(1);
    // Clearing does not pose anything in this test until the next Apply, which puts the arm and
    // the head's attachment back to their setup values.
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 1);
    EXPECT_EQ(skeleton.FindSlot("head")->attachmentName, "face");
}

TEST_F(StateTest, ClearTracksEmptiesEveryTrack) {
    state.SetAnimation(0, "idle", true);
    state.SetAnimation(2, "kick", false);
    // No update has run, so neither entry was ever started, yet a current entry is still told its
    // end. Queued entries are not.
    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(2), nullptr);
    EXPECT_EQ(rec.lines, (Lines{"end idle", "end kick"}));
}

TEST_F(StateTest, ApplyPosesKeyedChannelsAndReturnsUnkeyedBonesToSetup) {
    state.SetAnimation(0, "idle", true);
    state.Update(0.25f);
    // Must survive each Apply: only channels that an earlier animation keyed go back to setup, so
    // values set by other code on unkeyed bones are left alone.
    skeleton.FindBone("hand")->rotation = 33;  // no animation keys the hand
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 10 + 45);  // halfway from 0 to 90, on setup 10

    state.SetAnimation(0, "punch", false);
    state.Update(0.35f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 10);  // idle keyed it, punch does not
    // 0.35 s of 0.5 s is 0.7 of the way to the punch's full offset of 1, added to the setup x of
    // 1.
    EXPECT_NEAR(skeleton.FindBone("arm")->x, 1 + 0.7f, 1e-5);
    EXPECT_EQ(skeleton.FindSlot("head")->attachmentName, "face-ko");  // keyed from 0.3
    EXPECT_FLOAT_EQ(skeleton.FindBone("hand")->rotation, 33);

    state.SetAnimation(0, "kick", false);
    state.Update(0.2f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindSlot("head")->attachmentName, "face");
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 1);  // punch moved it, kick does not key it
    EXPECT_FLOAT_EQ(skeleton.FindBone("root")->scaleX, 1.5f);
}

TEST_F(StateTest, AHigherTrackOverridesOnlyTheChannelsItKeys) {
    state.SetAnimation(0, "punch", false);  // arm translate
    state.SetAnimation(1, "idle", true);    // arm rotate
    // At 0.25 s idle turns the arm by 45 on a setup of 10, and the punch is halfway through its
    // offset of 1. Both results must show at once on the same bone.
    state.Update(0.25f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 55);
    EXPECT_NEAR(skeleton.FindBone("arm")->x, 1.5f, 1e-5);
}

TEST_F(StateTest, WritingTrackTimeJumpsWithoutFiringTheSkippedEvents) {
    TrackEntry* idle = state.SetAnimation(0, "idle", true);
    state.Update(0);
    // Jumps over the event at 0.25. The next step runs from 0.9 to 1.1 and crosses only the loop
    // end, so a completion is heard but no event.
    idle->trackTime = 0.9f;
    state.Update(0.2f);
    EXPECT_EQ(rec.lines, (Lines{"start idle", "complete idle"}));
    // An infinite trackTime (0.99 x a looping entry's trackEnd) shows the last frame.
    idle->trackTime = 0.99f * idle->trackEnd();
    EXPECT_FLOAT_EQ(idle->AnimationTime(), 1);
    state.Update(0);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 10, 1e-3);
    // The update has to replace the infinity with a finite time, or the track could never advance
    // again.
    EXPECT_TRUE(std::isfinite(idle->trackTime));
    // Zero times infinity is NaN in floating point. It reads as time 0, and the update after it
    // counts on from there.
    idle->trackTime = 0 * idle->trackEnd();  // NaN: the first frame
    EXPECT_FLOAT_EQ(idle->AnimationTime(), 0);
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(idle->trackTime, 0.25f);
}

TEST_F(StateTest, ListenersMayReplaceClearAndUpdateFromInsideAnUpdate) {
    TrackEntry* punch = state.SetAnimation(0, "punch", false);
    punch->onComplete.Subscribe([&](TrackEntry&) {
        // Runs inside the outer Update that is still handling the punch, so the state has to cope
        // with its current entry changing under it.
        state.SetAnimation(0, "idle", true);
        state.Update(0);  // as the animation helpers do
    });
    // Queues a kick at the hit, 0.2 s in. The replacement made on completion drops it again, so
    // the recorder never hears of a kick.
    punch->onEvent.Subscribe([&](TrackEntry&, const AnimationEvent&) { state.AddAnimation(0, "kick", false, 0); });
    state.Update(0);
    // One step crosses both the hit at 0.2 and the end at 0.5, so both listeners run within a
    // single update.
    state.Update(0.6f);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
    // The entry's own complete listener runs before the state's, so the
    // replacement it made is heard first.
    EXPECT_EQ(rec.lines, (Lines{"start punch", "event hit punch", "end punch", "start idle", "complete punch"}));

    // Clears the very entry whose callback is running; the step below passes idle's event at 0.25
    // and must return normally.
    state.GetCurrent(0)->onEvent.Subscribe([&](TrackEntry&, const AnimationEvent&) { state.ClearTracks(); });
    state.Update(0.5f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(StateTest, AnEntryStaysReadableForAnUpdateAfterItLeavesAndARefThenReadsNull) {
    TrackEntry* punch = state.SetAnimation(0, "punch", false);
    Ref<TrackEntry> ref(punch);
    state.SetAnimation(0, "kick", false);
    EXPECT_TRUE(punch->finished());
    EXPECT_EQ(punch->animationName(), "punch");
    // The first update after the replacement keeps the old entry and the second lets it go. From
    // then on the raw punch pointer must not be used; the Ref reads null instead.
    state.Update(0);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->animationName(), "punch");
    state.Update(0);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<TrackEntry>(state.GetCurrent(0)));
}

TEST_F(StateTest, UnknownAnimationsAndTracksAreRefusedWithAnError) {
    TrackEntry* idle = state.SetAnimation(0, "idle", true);
    // Leaves only lines logged from here on for the Contains checks.
    Debug::Clear();
    EXPECT_EQ(state.SetAnimation(0, "nope", false), nullptr);
    EXPECT_TRUE(Debug::Contains("no animation \"nope\""));
    EXPECT_EQ(state.AddAnimation(-1, "idle", true, 0), nullptr);
    // kMaxTracks is 16 and tracks count from 0, so this is the first index out of range.
    EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "idle", true), nullptr);
    EXPECT_TRUE(Debug::Contains("track 16 is outside 0..15"));
    // A refused call must leave the track as it was, not empty it.
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_EQ(state.GetCurrent(-3), nullptr);
    EXPECT_EQ(state.GetCurrent(99), nullptr);
}

TEST_F(StateTest, TimeScaleAndBadFrameTimesAreHandled) {
    TrackEntry* idle = state.SetAnimation(0, "idle", true);
    state.timeScale = 2;
    state.Update(0.1f);
    EXPECT_NEAR(idle->trackTime, 0.2f, 1e-6);
    // Negative and NaN steps must leave the track time where it was; one NaN added in would spoil
    // every later sum.
    state.Update(-1);
    state.Update(std::nanf(""));
    EXPECT_NEAR(idle->trackTime, 0.2f, 1e-6);
}
