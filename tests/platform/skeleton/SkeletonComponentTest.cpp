// The world and UI skeleton components on the engine: building on first use,
// per-frame advance, explicit steps, freeze, and data loaded through the cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fixtures/SkeletonFixture.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonCache.h"
#include "platform/skeleton/SkeletonGraphic.h"

using namespace engine;
using namespace engine::skeleton;

namespace {
// Runs the world component, SkeletonAnimation, and the UI one, SkeletonGraphic, inside a real
// Engine and reads the outcome from track 0 and the posed bones. Make attaches a component and
// fills in its fields before anything is built; the first frame or the first call for its state
// then creates the skeleton and starts the initial animation. Time moves either through engine
// frames, which obey the time scales and the enabled flag, or through a direct Update call. The
// last test swaps the root folder of the shared SkeletonCache and has to put it back.
constexpr float kDt = 1 / 60.0f;

// GoogleTest builds this anew for each test, so every test starts with its own engine and freshly
// parsed data.
struct ComponentTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<SkeletonData> data = skeleton_test::Fixture();

    template <typename T>
    T* Make(const char* initial = "idle") {
        // The fields below can be set after the component is added because building waits for
        // first use. Setting them after that would need Initialize(true) to take effect.
        auto* c = engine.CreateGameObject("fighter")->AddComponent<T>();
        c->skeletonData = data;
        c->initialAnimation = initial;
        c->loop = true;
        return c;
    }
    // Needs an animation on track 0, since the entry is read without a null check.
    static float TrackTime(SkeletonComponent* c) { return c->animationState()->GetCurrent(0)->trackTime; }
};
}  // namespace

TEST_F(ComponentTest, AdvancesEachFrameByTheScaledFrameTimeTimesItsTimeScale) {
    auto* anim = Make<SkeletonAnimation>();
    engine.time().timeScale = 0.5f;
    anim->timeScale = 2;
    // Three frames of 0.1 s, halved by the engine's scale and doubled by the component's, give 0.3
    // s.
    engine.RunFrames(3, 0.1f);
    EXPECT_NEAR(TrackTime(anim), 0.3f, 1e-5);
    // The idle turns the arm from 0 to 90 degrees over its first 0.5 s. At 0.3 s it is 0.6 of the
    // way, 54 degrees, added to the setup rotation of 10.
    EXPECT_NEAR(anim->skeleton()->FindBone("arm")->rotation, 10 + 90 * 0.6f, 1e-3);  // posed too

    anim->unscaledTime = true;
    engine.time().timeScale = 0;
    // The engine's scale of 0 is ignored now, but the component's own 2 still counts: 0.1 s
    // becomes 0.2 and the track goes from 0.3 to 0.5.
    engine.Step(0.1f);
    EXPECT_NEAR(TrackTime(anim), 0.5f, 1e-5);
}

TEST_F(ComponentTest, ADisabledComponentDoesNotAdvanceButAnExplicitStepDoes) {
    auto* anim = Make<SkeletonAnimation>();
    engine.Step(kDt);
    anim->SetEnabled(false);
    const float before = TrackTime(anim);
    engine.RunFrames(10, kDt);
    EXPECT_FLOAT_EQ(TrackTime(anim), before);
    // The enabled flag only holds back the engine's frames; a direct call still moves the track by
    // the full 0.2 s.
    anim->Update(0.2f);
    EXPECT_NEAR(TrackTime(anim), before + 0.2f, 1e-6);
}

TEST_F(ComponentTest, InitializeBuildsOnceAndOverwriteRebuilds) {
    auto* anim = Make<SkeletonAnimation>();
    // Asking for the state is enough to build the component; no frame has run yet.
    AnimationState* state = anim->animationState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(anim->AnimationName(), "idle");
    state->SetAnimation(0, "punch", false);
    // Without the overwrite flag an already built component is left alone, so the state pointer
    // and the running punch both survive.
    anim->Initialize();
    EXPECT_EQ(anim->animationState(), state);
    EXPECT_EQ(anim->AnimationName(), "punch");
    // A Ref tests false once its entry is destroyed, so it can be checked after the rebuild, when
    // a raw pointer would dangle.
    Ref<TrackEntry> punch(state->GetCurrent(0));
    anim->Initialize(true);
    EXPECT_EQ(anim->AnimationName(), "idle");
    EXPECT_FALSE(punch);  // the old state's entries are gone
}

TEST_F(ComponentTest, AnimationNameFollowsTrackZero) {
    // An empty initial name builds the state but starts nothing, so track 0 is empty and the name
    // reads as "".
    auto* anim = Make<SkeletonAnimation>("");
    EXPECT_EQ(anim->AnimationName(), "");
    anim->SetAnimationName("punch");
    EXPECT_EQ(anim->AnimationName(), "punch");
    EXPECT_TRUE(anim->animationState()->GetCurrent(0)->loop);  // takes the `loop` field
    TrackEntry* entry = anim->animationState()->GetCurrent(0);
    anim->SetAnimationName("punch");  // already playing with that loop flag: kept
    EXPECT_EQ(anim->animationState()->GetCurrent(0), entry);
    // An empty name clears the track instead of looking up an animation.
    anim->SetAnimationName("");
    EXPECT_EQ(anim->AnimationName(), "");
}

TEST_F(ComponentTest, UpdateZeroStartsAndPosesANewAnimationInTheSameFrame) {
    auto* anim = Make<SkeletonAnimation>();
    engine.RunFrames(5, kDt);
    // What the helpers do: clear, setup pose, set at a time, step by 0.
    AnimationState* state = anim->animationState();
    state->ClearTrack(0);
    anim->skeleton()->SetToSetupPose();
    TrackEntry* e = state->SetAnimation(0, "punch", false);
    bool started = false;
    // Subscribing after SetAnimation is in time, because the start is raised by the step that
    // follows and not by SetAnimation itself.
    e->onStart.Subscribe([&](TrackEntry&) { started = true; });
    // Half of the punch's 0.5 s is 0.25 s, where the arm has moved 0.5 of its 1 unit; with the
    // setup x of 1 that gives the 1.5 checked below.
    e->trackTime = 0.5f * e->trackEnd();
    anim->Update(0);
    EXPECT_TRUE(started);
    EXPECT_NEAR(anim->skeleton()->FindBone("arm")->x, 1.5f, 1e-5);
    EXPECT_EQ(anim->skeleton()->FindSlot("head")->attachmentName, "face");  // keyed from 0.3 only
}

TEST_F(ComponentTest, AFrozenGraphicDoesNotAdvanceButStillPosesWhatIsSet) {
    auto* ui = Make<SkeletonGraphic>();
    engine.Step(kDt);
    ui->freeze = true;
    const float before = TrackTime(ui);
    engine.RunFrames(10, kDt);
    // Freezing stops direct steps as well as engine frames, unlike disabling the component.
    ui->Update(0.3f);
    EXPECT_FLOAT_EQ(TrackTime(ui), before);
    TrackEntry* e = ui->animationState()->SetAnimation(0, "idle", true);
    e->trackTime = 0.25f;
    // At 0.25 s the idle is halfway to 90 degrees, so the arm stands at 45 plus its setup 10. A
    // step of 0 poses this even while frozen.
    ui->Update(0);
    EXPECT_FLOAT_EQ(ui->skeleton()->FindBone("arm")->rotation, 55);
    ui->freeze = false;
    // Time goes on from the 0.25 set by hand; the frames spent frozen are not made up.
    engine.Step(0.1f);
    EXPECT_NEAR(TrackTime(ui), 0.35f, 1e-5);
}

TEST_F(ComponentTest, DataComesFromTheCacheByPathAndAFailureIsLoggedOnce) {
    const auto dir = std::filesystem::temp_directory_path() / "skeleton_component_test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // cache reads it.
    std::ofstream(dir / "fig.json") << skeleton_test::kFixtureJson;
    const std::string oldRoot = SkeletonCache::root();
    // The root belongs to the whole process, which is why the old one is kept and restored at the
    // end.
    SkeletonCache::SetRoot(dir.string());

    auto* a = engine.CreateGameObject("a")->AddComponent<SkeletonAnimation>();
    auto* b = engine.CreateGameObject("b")->AddComponent<SkeletonGraphic>();
    a->dataPath = b->dataPath = "fig.json";
    ASSERT_NE(a->animationState(), nullptr);
    // Calling skeleton() makes the second component load. Had it failed, the comparison would be
    // with null and fail too.
    EXPECT_EQ(a->skeletonData, b->skeleton() ? b->skeletonData : nullptr);  // one shared copy

    // Data already cached is kept even when the file goes bad.
    std::ofstream(dir / "fig.json") << "{ broken";
    EXPECT_EQ(SkeletonCache::Load("fig.json"), a->skeletonData);

    Debug::Clear();
    auto* bad = engine.CreateGameObject("bad")->AddComponent<SkeletonAnimation>();
    bad->dataPath = "nope.json";
    // Three frames and the two calls below all find the component without data, yet the error may
    // appear only once in the log.
    engine.RunFrames(3, kDt);
    EXPECT_EQ(bad->animationState(), nullptr);
    EXPECT_EQ(bad->AnimationName(), "");
    int told = 0;
    for (const auto& line : Debug::ErrorLines())
        told += line.find("nope.json: cannot open the file") != std::string::npos;
    EXPECT_EQ(told, 1);

    // Forgets the good copy, so the next request has to read the file that was spoiled above.
    SkeletonCache::Clear();
    std::string error;
    EXPECT_EQ(SkeletonCache::TryLoad("fig.json", &error), nullptr);
    EXPECT_NE(error.find("fig.json: not valid JSON"), std::string::npos);
    SkeletonCache::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);
}
