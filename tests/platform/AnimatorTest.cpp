// Animator: triggers start clips, keys reach the object and its children,
// events fire in the frame their time is reached, and callbacks may stop or
// replace the clip safely.
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace engine;

namespace {
// At this step 15 frames are 0.25 s, 30 are 0.5 s and 60 are 1 s. A trigger uses up one more
// frame, which starts its clip at time 0, so many runs below are one frame longer.
constexpr float kDt = 1 / 60.f;

// Gives a bare clip. Tests add curves and events before moving it into the controller, since the
// local copy must not be used after that.
AnimationClip MakeClip(std::string name, float length, bool loop = false) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    return c;
}

// Builds combo with Panel below it and Icon below that, and an Animator on combo. The Animator
// shares ctrl with the fixture, so clips a test adds later reach it without assigning the
// controller again.
struct AnimatorFixture : ::testing::Test {
    Engine e;
    GameObject* obj = nullptr;
    GameObject* icon = nullptr;
    Animator* anim = nullptr;
    std::shared_ptr<AnimatorController> ctrl = std::make_shared<AnimatorController>();
    std::vector<std::pair<std::uint64_t, std::string>> fired;  // frame, event

    void SetUp() override {
        Debug::SetEcho(false);
        // Drops lines logged by earlier tests; the test of bad curves counts the error lines
        // exactly.
        Debug::Clear();
        obj = e.CreateGameObject("combo");
        // The inner call runs first and makes Panel, which then becomes the parent of Icon.
        icon = e.CreateGameObject("Icon", e.CreateGameObject("Panel", obj));
        anim = obj->AddComponent<Animator>();
        anim->controller = ctrl;
        // Records the frame in which an event arrives, so tests can check when it fired as well as
        // that it did.
        anim->onEvent.Subscribe([this](const std::string& n) { fired.emplace_back(e.time().frameCount, n); });
    }
    // The echo setting is shared by the whole process, so it has to be turned back on for the
    // tests that follow.
    void TearDown() override { Debug::SetEcho(true); }
    int Count(const std::string& n) const {
        return int(std::count_if(fired.begin(), fired.end(), [&](auto& f) { return f.second == n; }));
    }
};

// Fires a trigger from its Update, as game code does.
struct Fires : Component {
    Animator* anim = nullptr;
    std::string trigger;
    void Update() override {
        // anim must be set before trigger is: while trigger is empty the pointer is not touched.
        // Clearing the text afterwards makes the request a single one instead of one per frame.
        if (!trigger.empty()) anim->SetTrigger(trigger);
        trigger.clear();
    }
};
}  // namespace

TEST_F(AnimatorFixture, TriggerStartsItsClipAndFiresEventsAtTheirFrames) {
    AnimationClip c = MakeClip("shake", 1);
    c.events = {{0, "begin"}, {0.5f, "hit"}, {1, "end"}};
    ctrl->Add(std::move(c), "effect");

    anim->SetTrigger("effect");
    EXPECT_FALSE(anim->isPlaying());  // the trigger waits for the update
    e.Step(kDt);
    // The clip is at time 0 in this frame. An event at 0 therefore belongs to this frame, one at
    // 0.5 s comes 30 frames later and one at 1 s comes 60 later.
    const std::uint64_t start = e.time().frameCount;
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->currentClip(), "shake");
    // Starting the clip uses up the trigger; otherwise the clip would start over in the next
    // frame.
    EXPECT_FALSE(anim->IsTriggerSet("effect"));
    e.RunFrames(60, kDt);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], std::make_pair(start, std::string("begin")));
    EXPECT_EQ(fired[1], std::make_pair(start + 30, std::string("hit")));
    EXPECT_EQ(fired[2], std::make_pair(start + 60, std::string("end")));
    EXPECT_FALSE(anim->isPlaying());
    // Half a second beyond the end shows that a finished clip does not raise its last event again.
    e.RunFrames(30, kDt);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(AnimatorFixture, TriggerFromAnUpdateStartsTheClipInThatFrame) {
    AnimationClip c = MakeClip("pop", 1);
    c.events = {{0, "begin"}};
    ctrl->Add(std::move(c), "effect");
    auto* f = obj->AddComponent<Fires>();
    f->anim = anim;
    e.Step(kDt);
    f->trigger = "effect";
    // The Animator was added before Fires, yet the clip starts in the same frame. Animators must
    // therefore act after the components' Update, whatever order they were added in.
    e.Step(kDt);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].first, e.time().frameCount);
}

TEST_F(AnimatorFixture, KeysReachTheObjectAndNamedChildrenLinearly) {
    AnimationClip c = MakeClip("show", 1);
    // Icon is reached both by its path, Panel/Icon, and by its bare name, although it is not a
    // direct child. An empty target is the animated object itself.
    c.curves = {
        {"Panel/Icon", "localPosition.x", {{0, 0}, {1, 10}}},
        {"", "localScale", {{0, 1}, {0.5f, 2}, {1, 1.5f}}},
        {"Icon", "active", {{0, 0}, {0.75f, 1}}},
        {"", "localRotation", {{0.5f, 90}}},
    };
    ctrl->Add(std::move(c), "show");
    anim->SetTrigger("show");
    e.Step(kDt);
    EXPECT_FLOAT_EQ(icon->localPosition.x, 0);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FLOAT_EQ(obj->localRotation, 90);  // a single key holds everywhere
    // At 0.25 s the position is a quarter of the way to 10, so 2.5, and the scale is halfway from
    // 1 to 2, so 1.5. The one localScale number sets both x and y.
    e.RunFrames(15, kDt);
    EXPECT_NEAR(icon->localPosition.x, 2.5f, 1e-4);
    EXPECT_NEAR(obj->localScale.x, 1.5f, 1e-4);
    EXPECT_NEAR(obj->localScale.y, 1.5f, 1e-4);
    // At 0.5 s the scale is on its middle key. Blending active would give 0.5 / 0.75, about 0.67,
    // but the value stays at 0 until the key at 0.75 s.
    e.RunFrames(15, kDt);
    EXPECT_NEAR(obj->localScale.x, 2, 1e-4);
    EXPECT_FALSE(icon->activeSelf());  // stepped, not blended
    e.RunFrames(15, kDt);
    EXPECT_TRUE(icon->activeSelf());
    e.RunFrames(30, kDt);  // past the end: the last values are held
    EXPECT_FLOAT_EQ(icon->localPosition.x, 10);
    EXPECT_FLOAT_EQ(obj->localScale.x, 1.5f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimatorFixture, RetriggerRestartsTheClipFromItsStart) {
    AnimationClip c = MakeClip("shake", 1);
    c.curves = {{"", "localPosition.y", {{0, 0}, {1, 60}}}};
    c.events = {{0.5f, "hit"}};
    ctrl->Add(std::move(c), "effect");
    anim->SetTrigger("effect");
    // One frame to start and 40 to advance: 40 / 60 s along a climb of 60 per second gives 40. The
    // event at 0.5 s has already fired once by now.
    e.RunFrames(41, kDt);
    EXPECT_NEAR(obj->localPosition.y, 40, 1e-3);
    anim->SetTrigger("effect");
    e.Step(kDt);
    EXPECT_FLOAT_EQ(obj->localPosition.y, 0);
    EXPECT_FLOAT_EQ(anim->clipTime(), 0);
    // Counted from the restart, 30 frames reach 0.5 s again and give the second hit.
    e.RunFrames(30, kDt);
    EXPECT_EQ(Count("hit"), 2);
}

TEST_F(AnimatorFixture, UnmappedTriggerStaysSetUntilReset) {
    ctrl->Add(MakeClip("a", 1), "mapped");
    anim->SetTrigger("other");
    e.RunFrames(3, kDt);
    // Only a trigger that has a clip is used up by the update; this one has none, so it waits
    // until it is withdrawn.
    EXPECT_TRUE(anim->IsTriggerSet("other"));
    anim->ResetTrigger("other");
    EXPECT_FALSE(anim->IsTriggerSet("other"));

    anim->SetTrigger("mapped");
    anim->ResetTrigger("mapped");  // withdrawn before the update
    e.Step(kDt);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimatorFixture, LoopingClipWrapsAndFiresEventsOnEachPass) {
    AnimationClip c = MakeClip("pulse", 0.5f, true);
    c.curves = {{"", "localPosition.x", {{0, 0}, {0.5f, 5}}}};
    c.events = {{0, "start"}, {0.25f, "mid"}};
    ctrl->Add(std::move(c), "pulse");
    anim->SetTrigger("pulse");
    e.Step(kDt);
    // The mid event falls at 0.25, 0.75 and 1.25 s, three times in all. After two full passes 1.25
    // - 1.0 = 0.25 s remains, halfway through the clip, where the position is 2.5.
    e.RunFrames(75, kDt);  // 1.25 s: passes start at 0, 0.5 and 1.0
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(Count("start"), 3);
    EXPECT_EQ(Count("mid"), 3);
    EXPECT_NEAR(anim->clipTime(), 0.25f, 1e-4);
    EXPECT_NEAR(obj->localPosition.x, 2.5f, 1e-3);
}

TEST_F(AnimatorFixture, SpeedAndUpdateModeChooseTheClock) {
    AnimationClip c = MakeClip("a", 1);
    c.events = {{0.5f, "hit"}};
    ctrl->Add(std::move(c), "go");
    anim->speed = 2;
    anim->SetTrigger("go");
    // The first frame only starts the clip, so 14 frames have advanced it: 14 / 60 * 2 is about
    // 0.47 s, just short of the event. One more frame reaches 0.5 s.
    e.RunFrames(15, kDt);
    EXPECT_EQ(Count("hit"), 0);
    e.Step(kDt);
    EXPECT_EQ(Count("hit"), 1);

    e.time().timeScale = 0;
    anim->speed = 1;
    // Play starts the clip without a trigger and from its beginning, so the next hit needs a fresh
    // 0.5 s of whichever clock is in use.
    anim->Play("a");
    e.RunFrames(60, kDt);
    EXPECT_EQ(Count("hit"), 1);  // scaled time stands still
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    // The clip began while time stood still and is still at 0, so all 30 frames count and bring it
    // to the event.
    e.RunFrames(30, kDt);
    EXPECT_EQ(Count("hit"), 2);
}

TEST_F(AnimatorFixture, RegisteredPropertiesLetOtherLayersKeyTheirOwnFields) {
    AnimationProperties reg;
    std::vector<std::pair<std::string, float>> alpha;
    reg.Register("color.a", [&](GameObject& o, float v) { alpha.emplace_back(o.name, v); });
    // The registry is a local whose address is handed over, so the frames must be run while this
    // test is still in scope. The same goes for the list its callback writes to.
    anim->properties = &reg;
    AnimationClip c = MakeClip("fade", 0.5f);
    c.curves = {{"Icon", "color.a", {{0, 1}, {0.5f, 0}}}};
    ctrl->Add(std::move(c), "fade");
    anim->SetTrigger("fade");
    e.RunFrames(31, kDt);
    ASSERT_FALSE(alpha.empty());
    EXPECT_EQ(alpha.front(), std::make_pair(std::string("Icon"), 1.0f));
    EXPECT_EQ(alpha.back().second, 0);
    // The setter is called once per frame, starting at time 0, so entry 15 belongs to 0.25 s,
    // halfway from 1 to 0.
    EXPECT_NEAR(alpha[15].second, 0.5f, 1e-4);
}

TEST_F(AnimatorFixture, BadCurvesAreReportedOnceAndTheRestStillPlays) {
    AnimationClip c = MakeClip("broken", 1);
    c.curves = {{"Nope", "localPosition.x", {{0, 3}}},
                {"", "colour.a", {{0, 1}}},
                {"Icon", "localPosition.y", {{0, 7}}}};
    ctrl->Add(std::move(c), "go");
    // The second pass plays the same broken clip again and must add no lines: two bad curves still
    // make two errors.
    for (int i = 0; i < 2; ++i) {
        anim->SetTrigger("go");
        e.Step(kDt);
    }
    // The good curve comes last in the list, after both bad ones, so this fails if a bad curve
    // stops the others from being applied.
    EXPECT_FLOAT_EQ(icon->localPosition.y, 7);
    ASSERT_EQ(Debug::ErrorLines().size(), 2u);
    EXPECT_EQ(Debug::ErrorLines()[0],
              "Animator on \"combo\": clip \"broken\" keys \"Nope\", which is not a child of the object");
    EXPECT_EQ(Debug::ErrorLines()[1], "Animator on \"combo\": clip \"broken\" keys unknown property \"colour.a\"");
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(Debug::Contains("no clip \"missing\""));
}

TEST_F(AnimatorFixture, HandlersMayReplaceTheClipOrHideTheObject) {
    AnimationClip a = MakeClip("a", 1);
    // Both events fall at the same time and are raised in the order listed, so swap can replace
    // the clip before late has its turn.
    a.events = {{0.5f, "swap"}, {0.5f, "late"}};
    AnimationClip b = MakeClip("b", 1);
    b.curves = {{"", "active", {{0, 1}, {0.5f, 0}}}};
    b.events = {{0.5f, "never"}};
    ctrl->Add(std::move(a), "a");
    ctrl->Add(std::move(b), "b");
    anim->OnEvent("swap", [&] {
        anim->controller = nullptr;  // the running clip must survive its controller going
        anim->controller = ctrl;
        anim->Play("b");
    });
    anim->SetTrigger("a");
    e.RunFrames(31, kDt);
    EXPECT_EQ(Count("late"), 0);  // the replaced clip raises nothing more
    EXPECT_EQ(anim->currentClip(), "b");
    e.RunFrames(31, kDt);
    EXPECT_FALSE(obj->activeSelf());  // b hid its own object, which stops it
    EXPECT_FALSE(anim->isPlaying());
    // The key that hides the object and this event share the time 0.5 s. Keys are applied before
    // events are raised, so the stopped clip does not get to this one.
    EXPECT_EQ(Count("never"), 0);
}

TEST_F(AnimatorFixture, DefaultClipPlaysEachTimeTheAnimatorIsEnabled) {
    AnimationClip idle = MakeClip("idle", 1, true);
    idle.events = {{0, "idle"}};
    // Added without a trigger, so it can start only by name or as the default clip.
    ctrl->Add(std::move(idle));
    ctrl->defaultClip = "idle";
    // The Animator was already enabled before it had a default clip, so the object is turned off
    // and on to enable it again. No trigger is set, and a single event shows that the clip started
    // once.
    obj->SetActive(false);
    obj->SetActive(true);
    e.Step(kDt);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(Count("idle"), 1);
}
