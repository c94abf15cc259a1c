// The animation helpers on a small skeleton: clear-and-queue with the first
// pose in the same frame, queuing behind, lists, listeners, the UI forms'
// results, the one-frame freeze on the spawner, slots, skins and absent targets.
#include <gtest/gtest.h>

#include <cmath>

#include "fight/EnemyController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/skeleton/SkeletonJson.h"
#include "support/SpineHelper.h"

using namespace engine;
using namespace engine::skeleton;
using namespace TZ::Utils;

namespace {
// Frame counts in the tests stand for times at this step: 15 frames are 0.25 s and 30 are 0.5 s.
constexpr float kDt = 1 / 60.0f;

// The arm is keyed by idle, strike and walk; the head bone by nothing, so a
// hand change to it only goes back through the setup pose.
constexpr const char* kJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "rotation": 10},
    {"name": "head", "parent": "root", "y": 3}
  ],
  "slots": [
    {"name": "weapon", "bone": "arm", "attachment": "sword"},
    {"name": "face", "bone": "head", "attachment": "calm"}
  ],
  "skins": {
    "default": {
      "weapon": {"sword": {"type": "rect", "width": 1, "height": 4}, "axe": {"type": "rect", "width": 2, "height": 3}},
      "face": {"calm": {"type": "ellipse", "width": 1, "height": 1}}
    },
    "gold": {"weapon": {"sword": {"type": "rect", "width": 3, "height": 4}}}
  },
  "animations": {
    "idle": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}, {"time": 1, "angle": 0}]}}},
    "strike": {"duration": 0.5, "bones": {"arm": {"rotate": [{"time": 0, "angle": 30}, {"time": 0.5, "angle": 0}]}}},
    "walk": {"duration": 0.75, "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.75, "x": 1, "y": 0}]}}},
    "death": {"duration": 1.25, "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.25, "angle": 90}]}}}
  }
})";

// Each test gets its own engine and skeleton data, and the components made in one test share that
// data. Expected arm angles are the setup rotation of 10 plus the animation's key.
struct SpineHelperTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<SkeletonData> data = SkeletonJson::ReadText(kJson, "helper.json");

    // The log is static and outlives a test, so it is emptied here to let tests compare the error
    // lines exactly.
    void SetUp() override { Debug::Clear(); }

    // Built on first use, so the helpers' own initialise step is exercised.
    template <typename T>
    T* Make(const char* initial = "", bool loop = false) {
        auto* c = engine.CreateGameObject("fighter")->AddComponent<T>();
        // The data and the initial animation are set before anything asks for the skeleton,
        // because building it reads them.
        c->skeletonData = data;
        c->initialAnimation = initial;
        c->loop = loop;
        return c;
    }
    // The freeze helpers run their delayed change on this object, found through
    // EnemyController::instance, so a test that expects a freeze has to make one first.
    EnemyController* MakeSpawner() { return engine.CreateGameObject("EnemySpawner")->AddComponent<EnemyController>(); }
    // The result of FindBone is dereferenced unchecked, so the name must exist in the JSON above.
    static Bone& B(SkeletonComponent* c, const char* name) { return *c->skeleton()->FindBone(name); }
    // Valid only while track 0 has an entry. After an empty list or an unknown animation has
    // cleared the track, this would dereference null.
    static TrackEntry& Current(SkeletonComponent* c) { return *c->animationState()->GetCurrent(0); }
};
}  // namespace

TEST_F(SpineHelperTest, ClearingReplacesThePlayingAnimationAndPosesItsFirstFrameAtOnce) {
    auto* hero = Make<SkeletonAnimation>("idle", true);
    engine.RunFrames(15, kDt);
    // After 0.25 s idle is halfway to its key of 90 at 0.5 s, so it adds 45 to the setup rotation.
    ASSERT_NEAR(B(hero, "arm").rotation, 10 + 45, 1e-3);
    B(hero, "head").x = 7;  // a hand change no animation keys

    EXPECT_FLOAT_EQ(TZ_SpineAddAnimation(hero, SpineAnimation{"strike", false}, true, 0), 0.5f);
    EXPECT_EQ(hero->AnimationName(), "strike");
    EXPECT_TRUE(Current(hero).started());
    EXPECT_FLOAT_EQ(B(hero, "arm").rotation, 10 + 30);  // strike's first key, without a frame step
    // The world transform is current as well, not just the local pose: 10 + 30 gives 40 degrees
    // under an unrotated root.
    EXPECT_NEAR(B(hero, "arm").world.a, std::cos(40 * 3.14159265f / 180), 1e-5);
    EXPECT_FLOAT_EQ(B(hero, "head").x, 0);  // back through the setup pose

    // A non-looping strike half played is replaced at once by idle.
    engine.RunFrames(12, kDt);
    // 12 frames are 0.2 s, so strike still has 0.3 s to run when it is replaced.
    EXPECT_FLOAT_EQ(TZ_SpineAddAnimation(hero, SpineAnimation{"idle", true}, true, 0), 1.0f);
    EXPECT_EQ(hero->AnimationName(), "idle");
    // The request takes the track over and isn't chained, so nothing waits behind it.
    EXPECT_EQ(Current(hero).next(), nullptr);
    EXPECT_FLOAT_EQ(B(hero, "arm").rotation, 10);
}

TEST_F(SpineHelperTest, WithoutClearingTheRequestWaitsBehindTheCurrentAnimation) {
    auto* hero = Make<SkeletonAnimation>("strike");
    engine.Step(kDt);
    B(hero, "head").x = 7;

    // The result is walk's own duration. The time it will wait for strike to finish isn't
    // included.
    EXPECT_FLOAT_EQ(TZ_SpineAddAnimation(hero, SpineAnimation{"walk", true}, false, 0), 0.75f);
    EXPECT_EQ(hero->AnimationName(), "strike");
    ASSERT_NE(Current(hero).next(), nullptr);
    EXPECT_EQ(Current(hero).next()->animationName(), "walk");
    EXPECT_FLOAT_EQ(B(hero, "head").x, 7);  // no setup pose without clearing

    // With the first step this makes 31 frames, about 0.517 s, just past the point where walk
    // takes over.
    engine.RunFrames(30, kDt);  // past strike's 0.5 s
    EXPECT_EQ(hero->AnimationName(), "walk");
}

TEST_F(SpineHelperTest, ListFormQueuesInOrderAndReturnsTheSumOfTheDurations) {
    auto* hero = Make<SkeletonAnimation>("idle", true);
    const std::vector<SpineAnimation> list = {{"strike", false}, {"walk", true}, {"death", false}};
    // A looping animation counts for one pass, so walk adds 0.75 and the sum is 2.5.
    EXPECT_FLOAT_EQ(TZ_SpineAddAnimation(hero, list, true, 0), 0.5f + 0.75f + 1.25f);
    std::vector<std::string> order;
    // Entries of a track form a chain through next, which makes the queue order visible without
    // playing it.
    for (TrackEntry* e = &Current(hero); e; e = e->next()) order.push_back(e->animationName());
    EXPECT_EQ(order, (std::vector<std::string>{"strike", "walk", "death"}));
    EXPECT_FLOAT_EQ(B(hero, "arm").rotation, 10 + 30);

    // An empty list still clears and poses.
    B(hero, "head").x = 7;
    EXPECT_EQ(TZ_SpineAddAnimation(hero, std::vector<SpineAnimation>{}, true, 0), 0);
    EXPECT_EQ(hero->AnimationName(), "");
    EXPECT_FLOAT_EQ(B(hero, "head").x, 0);
    // No animation is left on the track, so the arm shows the bare setup rotation.
    EXPECT_FLOAT_EQ(B(hero, "arm").rotation, 10);
}

TEST_F(SpineHelperTest, ListenerFormAddsStartAndCompleteToTheNewEntry) {
    auto* hero = Make<SkeletonAnimation>("idle", true);
    std::vector<std::string> calls;
    // The listeners have to be attached to the entry before the zero-time update that follows.
    // Otherwise the start event would fire during this call with nobody listening.
    const float d = TZ_SpineAddAnimation(
        hero, SpineAnimation{"strike", false}, [&](TrackEntry& e) { calls.push_back("start " + e.animationName()); },
        [&](TrackEntry& e) { calls.push_back("complete " + e.animationName()); }, true, 0);
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"start strike"});  // the zero-time update started it
    // 31 frames are about 0.517 s, one frame more than strike's 0.5 s, so complete has fired once.
    engine.RunFrames(31, kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"start strike", "complete strike"}));
}

TEST_F(SpineHelperTest, UiFormsReturnDurationPlusDelayOnlyForTheListenerForm) {
    auto* graphic = Make<SkeletonGraphic>("idle", true);
    // Strike's 0.5 s plus the delay of 0.25 s gives 0.75. Null is accepted for either listener.
    EXPECT_FLOAT_EQ(TZ_SpineAddAnimation(graphic, SpineAnimation{"strike", false}, nullptr, nullptr, true, false, 0.25f),
                    0.75f);
    // The same delay is passed to the form without listeners, yet the result is the bare 0.5.
    // Callers that time something by the result must add the delay themselves here.
    EXPECT_FLOAT_EQ(TZ_SpineAddAnimation(graphic, "strike", false, true, false, 0.25f), 0.5f);
    EXPECT_EQ(graphic->AnimationName(), "strike");

    const std::vector<SpineAnimation> list = {{"strike", false}, {"walk", true}};
    EXPECT_FLOAT_EQ(TZ_SpineAddAnimation(graphic, list, true, false, 0), 1.25f);
    EXPECT_FLOAT_EQ(B(graphic, "arm").rotation, 10 + 30);
}

TEST_F(SpineHelperTest, FreezeTakesHoldOneFrameLaterOnTheSpawner) {
    MakeSpawner();
    auto* graphic = Make<SkeletonGraphic>("idle", true);
    // The last flag asks for a freeze. The new animation is posed within this call, and the freeze
    // itself only follows with the next step.
    TZ_SpineAddAnimation(graphic, "strike", false, true, true, 0);
    EXPECT_FALSE(graphic->freeze);
    engine.Step(kDt);
    EXPECT_TRUE(graphic->freeze);
    // The track time must stay put over a further step, which shows that the flag really stops
    // playback.
    const float held = Current(graphic).trackTime;
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(Current(graphic).trackTime, held);

    // Unfreezing takes the same one-frame route, so the graphic is still frozen right after the
    // call.
    TZ_FreezeGraphic(graphic, false);
    EXPECT_TRUE(graphic->freeze);
    engine.Step(kDt);
    EXPECT_FALSE(graphic->freeze);

    auto* hero = Make<SkeletonAnimation>("idle", true);
    // A world skeleton is frozen by disabling its component, where the UI form sets a freeze flag.
    TZ_FreezeAnimation(hero, true);
    EXPECT_TRUE(hero->enabled());
    engine.Step(kDt);
    EXPECT_FALSE(hero->enabled());
    TZ_FreezeAnimation(hero, false);
    engine.Step(kDt);
    EXPECT_TRUE(hero->enabled());
}

TEST_F(SpineHelperTest, FreezeDoesNothingWithoutASpawner) {
    EnemyController* spawner = MakeSpawner();
    // Making a spawner and destroying it shows that instance is cleared with its object. A step is
    // run before the check so the destruction has taken effect.
    engine.Destroy(&spawner->gameObject());
    engine.Step(kDt);
    ASSERT_FALSE(EnemyController::instance);

    auto* graphic = Make<SkeletonGraphic>("idle", true);
    // Starting frozen makes a lost unfreeze request visible: the next call asks for no freeze, and
    // the flag must still be true at the end.
    graphic->freeze = true;
    TZ_SpineAddAnimation(graphic, "strike", false, true, false, 0);
    auto* hero = Make<SkeletonAnimation>("idle", true);
    TZ_FreezeAnimation(hero, true);
    // Three frames are more than the single frame a freeze takes, so a late change would have
    // shown up.
    engine.RunFrames(3, kDt);
    EXPECT_TRUE(graphic->freeze);
    EXPECT_TRUE(hero->enabled());
}

TEST_F(SpineHelperTest, AtPercentJumpsIntoTheNewAnimationAndSkipGoesNearItsEnd) {
    auto* graphic = Make<SkeletonGraphic>("idle", true);
    engine.RunFrames(10, kDt);
    // Half of strike's 0.5 s is 0.25 s, where the arm is halfway from 30 to 0. The pose is checked
    // without a frame step, so the helper has to apply it itself.
    TZ_SetAnimationAtPercent(graphic, SpineAnimation{"strike", false}, 0.5f, false);
    EXPECT_EQ(graphic->AnimationName(), "strike");
    EXPECT_FLOAT_EQ(Current(graphic).trackTime, 0.25f);
    EXPECT_NEAR(B(graphic, "arm").rotation, 10 + 15, 1e-4);

    TZ_SkipToLastFrameSpine(graphic);
    // The skip stops at 99% of the duration, 0.495 s, and not at the end. That leaves 1% of the 30
    // degrees, or 0.3, on the arm.
    EXPECT_FLOAT_EQ(Current(graphic).trackTime, 0.99f * 0.5f);
    EXPECT_NEAR(B(graphic, "arm").rotation, 10 + 30 * 0.01f, 1e-3);

    auto* empty = Make<SkeletonGraphic>();
    TZ_SkipToLastFrameSpine(empty);  // no current entry: nothing to skip
    EXPECT_EQ(empty->AnimationName(), "");
}

TEST_F(SpineHelperTest, SlotAttachmentsAreSetClearedAndThePoseUpdated) {
    auto* hero = Make<SkeletonAnimation>();
    Skeleton* s = hero->skeleton();
    Slot& weapon = *s->FindSlot("weapon");

    // The axe isn't the slot's setup attachment, so finding it shows a lookup by name in the skin.
    TZ_SetSlotAttachment(s, SpineSlotAttachment{"weapon", "axe"}, false);
    EXPECT_EQ(weapon.attachmentName, "axe");
    ASSERT_NE(weapon.attachment, nullptr);
    EXPECT_EQ(weapon.attachment->name, "axe");

    B(hero, "head").x = 5;
    // An empty attachment name clears the slot instead of being looked up.
    TZ_SetSlotAttachment(s, "weapon", "", false);
    EXPECT_EQ(weapon.attachmentName, "");
    EXPECT_EQ(weapon.attachment, nullptr);
    EXPECT_FLOAT_EQ(B(hero, "head").world.tx, 5);  // world transform brought up to date

    // The last flag puts the bones back to the setup pose, so the x of 5 set by hand is lost. The
    // call before passed false and kept it.
    TZ_SetSlotAttachment(s, "face", "calm", true);
    EXPECT_FLOAT_EQ(B(hero, "head").x, 0);
    EXPECT_FLOAT_EQ(B(hero, "head").world.tx, 0);

    // The weapon slot was emptied above. Setting the skin also returns the slots to their setup
    // attachments, so the sword is back, with the gold skin's width of 3 and not the default 1.
    TZ_SpineSetSkin(hero, "gold");
    ASSERT_NE(s->skin(), nullptr);
    EXPECT_EQ(s->skin()->name, "gold");
    ASSERT_NE(weapon.attachment, nullptr);
    EXPECT_FLOAT_EQ(weapon.attachment->width, 3);  // the setup sword, now from the gold skin
}

TEST_F(SpineHelperTest, AMissingSlotLogsItsNameAndLeavesTheSkeletonUnchanged) {
    auto* hero = Make<SkeletonAnimation>();
    Skeleton* s = hero->skeleton();
    B(hero, "head").x = 5;  // world transform not yet updated
    // The setup pose is requested, but the missing slot ends the call first: neither the hand-set
    // x nor the outdated world transform is touched.
    TZ_SetSlotAttachment(s, "shield", "axe", true);
    EXPECT_EQ(Debug::ErrorLines(), std::vector<std::string>{"Slot {shield} is null"});
    EXPECT_FLOAT_EQ(B(hero, "head").x, 5);
    EXPECT_FLOAT_EQ(B(hero, "head").world.tx, 0);
    EXPECT_EQ(s->FindSlot("weapon")->attachmentName, "sword");
}

TEST_F(SpineHelperTest, AbsentTargetsReturnZeroOrNone) {
    // Typed null pointers are needed to choose between the overloads for world and UI skeletons.
    SkeletonAnimation* noWorld = nullptr;
    SkeletonGraphic* noUi = nullptr;
    const std::vector<SpineAnimation> list = {{"strike", false}};
    EXPECT_EQ(TZ_SpineAddAnimation(noWorld, SpineAnimation{"strike"}, true, 0), 0);
    EXPECT_EQ(TZ_SpineAddAnimation(noWorld, list, true, 0), 0);
    EXPECT_EQ(TZ_SpineAddAnimation(noWorld, SpineAnimation{"strike"}, nullptr, nullptr, true, 0), 0);
    EXPECT_EQ(TZ_SpineAddAnimation(noUi, list, true, true, 0), 0);
    // The delay isn't returned either: without a target this form gives 0, not 0.5.
    EXPECT_EQ(TZ_SpineAddAnimation(noUi, SpineAnimation{"strike"}, nullptr, nullptr, true, true, 0.5f), 0);
    EXPECT_EQ(TZ_SpineAddAnimation(noUi, "strike", false, true, true, 0.5f), 0);
    EXPECT_EQ(TZ_SpineCurrentAnimationState(noWorld), nullptr);
    EXPECT_EQ(TZ_SpineCurrentAnimationState(noUi), nullptr);
    TZ_SpineSetSkin(noWorld, "gold");
    TZ_SpineSetSkin(noUi, "gold");
    TZ_SetSlotAttachment(nullptr, "weapon", "axe", true);
    TZ_SetAnimationAtPercent(noUi, SpineAnimation{"strike"}, 0.5f, true);
    TZ_SkipToLastFrameSpine(noUi);
    TZ_FreezeGraphic(noUi, true);
    TZ_FreezeAnimation(noWorld, true);
    // An absent target is passed over silently, unlike a missing slot, which logs an error. The
    // check stands before the unbuilt component so that it covers only the null targets.
    EXPECT_TRUE(Debug::ErrorLines().empty());

    // A component whose data cannot be built counts as absent too.
    auto* unbuilt = engine.CreateGameObject("no data")->AddComponent<SkeletonAnimation>();
    EXPECT_EQ(TZ_SpineAddAnimation(unbuilt, SpineAnimation{"strike"}, true, 0), 0);
    EXPECT_EQ(TZ_SpineCurrentAnimationState(unbuilt), nullptr);
}

TEST_F(SpineHelperTest, CurrentAnimationStateBuildsTheTargetAndReturnsItsOwnState) {
    auto* hero = Make<SkeletonAnimation>("idle", true);
    // Confirms that nothing has built the component yet, so the state returned below must come
    // from the helper's own initialise step.
    ASSERT_FALSE(hero->valid());
    AnimationState* state = TZ_SpineCurrentAnimationState(hero);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state, hero->animationState());
    // Building also starts the initial animation, so a caller gets a state that is already
    // playing.
    EXPECT_EQ(hero->AnimationName(), "idle");
}

TEST_F(SpineHelperTest, AnUnknownAnimationNameQueuesNothingAndCountsNoDuration) {
    auto* hero = Make<SkeletonAnimation>("idle", true);
    // The track is cleared before the name is looked up in vain, so idle is gone and nothing
    // replaces it. A caller can recognise this by the result of 0.
    EXPECT_EQ(TZ_SpineAddAnimation(hero, SpineAnimation{"fly"}, true, 0), 0);
    EXPECT_EQ(hero->AnimationName(), "");
    EXPECT_FALSE(Debug::ErrorLines().empty());  // the runtime's own complaint
}
