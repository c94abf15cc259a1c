// The frame's phase order, the component lifecycle, templates, deferred
// destruction and weak references.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Engine.h"

using namespace engine;

namespace {
// At 1/60 s a frame is shorter than the 0.02 s physics step. One frame after a fresh start
// therefore runs no FixedUpdate, and the second, with 2/60 s gathered, runs one. Several expected
// logs below depend on this.
constexpr float kDt = 1 / 60.f;

// The log the recorders write to. It is global because components are created by the engine and
// have no link to the test. While it is null, notes are dropped, so it must be reset before the
// vector it points to dies.
std::vector<std::string>* gLog = nullptr;
void Note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

// Logs each lifecycle call as "tag.Method". On an active object Awake and OnEnable run inside
// AddComponent, so a tag assigned afterwards misses them and they read "r.". Inside a template
// Awake waits, so the tag is set in time.
struct Recorder : Component {
    std::string tag = "r";
    void Awake() override { Note(tag + ".Awake"); }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    void Start() override { Note(tag + ".Start"); }
    void FixedUpdate() override { Note(tag + ".FixedUpdate"); }
    void Update() override { Note(tag + ".Update"); }
    void LateUpdate() override { Note(tag + ".LateUpdate"); }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
    // Endless on purpose: each pass covers one frame, noting first the resume between Update and
    // LateUpdate and then the one after rendering.
    Routine Waits() {
        for (;;) {
            co_await NextFrame{};
            Note(tag + ".NextFrame");
            co_await EndOfFrame{};
            Note(tag + ".EndOfFrame");
        }
    }
};

// Members die in reverse order, so the engine goes before the log. TearDown clears the global
// pointer before either, so whatever the engine's destructor triggers is not recorded.
struct EngineTest : ::testing::Test {
    std::vector<std::string> log;
    Engine e;
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
};
}  // namespace

TEST_F(EngineTest, AFrameRunsItsPhasesInTheDocumentedOrder) {
    auto* r = e.CreateGameObject("a")->AddComponent<Recorder>();
    e.onRender = [](Engine&) { Note("render"); };
    r->StartCoroutine(r->Waits());
    e.Step(kDt);  // 1/60 s: no physics step yet
    // Drops the one-time Awake, OnEnable and Start lines along with the first frame, so the
    // comparison sees a single ordinary frame.
    log.clear();
    e.Step(kDt);  // 2/60 s > 0.02: one physics step
    const std::vector<std::string> want = {"r.FixedUpdate", "r.Update",      "r.NextFrame", "r.LateUpdate",
                                           "render",        "r.EndOfFrame"};
    EXPECT_EQ(log, want);
}

TEST_F(EngineTest, PhysicsStepsAreFixedAtTwoHundredthsOfScaledTime) {
    int steps = 0;
    struct Fixed : Component {
        int* n;
        void FixedUpdate() override { ++*n; }
    };
    e.CreateGameObject("f")->AddComponent<Fixed>()->n = &steps;
    e.RunFrames(60, kDt);  // one second
    // One second divided by 0.02 s gives 50 steps.
    EXPECT_EQ(steps, 50);
    e.time().timeScale = 0.5f;
    e.RunFrames(60, kDt);  // half a second of scaled time
    // The count runs on from the first half: 0.5 s of scaled time adds 25 steps to the 50. If
    // physics followed unscaled time, it would read 100.
    EXPECT_EQ(steps, 75);
    EXPECT_FLOAT_EQ(e.time().deltaTime, kDt * 0.5f);
    EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, kDt);
}

TEST_F(EngineTest, LifecycleRunsAwakeEnableStartThenUpdatesAndEndsWithDisableDestroy) {
    auto* go = e.CreateGameObject("a");
    go->AddComponent<Recorder>();
    // Both calls have happened before any frame ran; Start is the one that waits for the first
    // Step.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    e.Step(kDt);
    EXPECT_EQ(log[2], "r.Start");
    // Update directly follows Start because 1/60 s is too short for a physics step, so no
    // FixedUpdate comes between.
    EXPECT_EQ(log[3], "r.Update");
    log.clear();
    go->SetActive(false);
    go->SetActive(true);
    e.Destroy(go);
    // Destroy adds nothing here: it only marks the object. The OnDisable and OnEnable lines come
    // from the two SetActive calls, which act at once.
    EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    e.Step(kDt);
    // Checked from the end of the log, so that whatever else the frame notes before the flush does
    // not matter.
    EXPECT_EQ(log.back(), "r.OnDestroy");
    EXPECT_EQ(log[log.size() - 2], "r.OnDisable");
}

TEST_F(EngineTest, ATemplateAwakesOnlyAfterItsWholeTreeIsBuilt) {
    struct Reader : Component {
        // The -1 separates "Awake never ran" from "Awake ran before the field was set", which
        // would leave 0.
        int configured = 0, seenInAwake = -1;
        void Awake() override { seenInAwake = configured; }
    };
    Engine::Template tpl = [](Engine& en) {
        auto* root = en.CreateGameObject("level");
        auto* child = en.CreateGameObject("hero", root);
        // Outside a template, Awake would run inside AddComponent and see 0. Instantiate holds it
        // back until the function has returned the finished root, so it sees 7.
        child->AddComponent<Reader>()->configured = 7;  // fields set after AddComponent
        return root;
    };
    auto* a = e.Instantiate(tpl);
    auto* b = e.Instantiate(tpl);
    EXPECT_NE(a, b);  // each clone is a fresh tree
    EXPECT_EQ(a->Find("hero")->GetComponent<Reader>()->seenInAwake, 7);
}

TEST_F(EngineTest, AnInactiveObjectAwakesWhenFirstActivated) {
    auto* go = e.CreateGameObject("a");
    // Must come before AddComponent, or the recorder would awake on the spot.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    e.Step(kDt);
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    e.Step(kDt);
    // FixedUpdate shows up in the recorder's very first frame because the earlier idle Step
    // already put 1/60 s on the physics clock. Start still precedes it.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(EngineTest, DestructionWaitsForTheEndOfTheFrameAndThenRefsReadNull) {
    auto* parent = e.CreateGameObject("parent");
    auto* child = e.CreateGameObject("child", parent);
    Ref<GameObject> refParent = parent, refChild = child;
    Ref<Recorder> refComp = child->AddComponent<Recorder>();
    e.Destroy(parent);
    // Only the parent was passed to Destroy; the mark reaches the child immediately.
    EXPECT_TRUE(refChild->destroyed());  // marked at once...
    EXPECT_TRUE(refComp);                // ...but still there this frame
    e.Step(kDt);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refComp);
    // The flush has freed the objects by now, and a raw pointer such as child would dangle. A Ref
    // gives null instead, which is why the test looks only through Refs after the Step.
    EXPECT_EQ(refComp.get(), nullptr);
    EXPECT_EQ(e.rootCount(), 0u);
}

// A Ref converts where a pointer would: to a base, never between unrelated
// classes or down to a derived one (that needs a cast the reader can see).
namespace {
// A sibling of Recorder: both derive from Component but not from each other, which the third check
// below needs.
struct Other : Component {};
}  // namespace
// Checked at compile time, since a forbidden conversion could not be written in a test body that
// has to build.
static_assert(std::is_constructible_v<Ref<Component>, Ref<Recorder>>);
static_assert(std::is_constructible_v<Ref<Object>, Ref<Recorder>>);
static_assert(!std::is_constructible_v<Ref<Other>, Ref<Recorder>>);
static_assert(!std::is_constructible_v<Ref<Recorder>, Ref<Component>>);

TEST_F(EngineTest, DestroyingAComponentLeavesItsObject) {
    auto* go = e.CreateGameObject("a");
    Ref<Recorder> r = go->AddComponent<Recorder>();
    e.Destroy(r.get());
    e.Step(kDt);
    // The Ref to the component is null, while the plain pointer to its object stays usable.
    EXPECT_FALSE(r);
    EXPECT_EQ(go->componentCount(), 0u);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(EngineTest, AComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without this guard each later Update would create another object, and the second
            // frame's log would no longer begin with Start of the first one.
            if (done) return;
            done = true;
            engine().Instantiate([](Engine& en) {
                auto* g = en.CreateGameObject("late");
                g->AddComponent<Recorder>()->tag = "late";
                return g;
            });
        }
    };
    e.CreateGameObject("s")->AddComponent<Spawner>();
    e.Step(kDt);
    // The new object misses this frame's Start and Update but is in time for LateUpdate. A
    // component can therefore get LateUpdate before its own Start.
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.LateUpdate"}));
    log.clear();
    e.Step(kDt);
    EXPECT_EQ(log.front(), "late.Start");
}

TEST(EngineTeardown, AnObjectMadeByOnDestroyHearsOnDestroyInItsTurn) {
    // Its OnDestroy makes a new root, as a death effect spawned on the way out would.
    struct Spawner : Recorder {
        // Logs through the base first, so the spawner's own line is counted too, and then creates
        // an object while the engine is in the middle of destroying.
        void OnDestroy() override {
            Recorder::OnDestroy();
            engine().Instantiate([](Engine& en) {
                auto* g = en.CreateGameObject("late");
                g->AddComponent<Recorder>()->tag = "late";
                return g;
            });
        }
    };
    const struct {
        const char* name;
        bool destroyInAFrame;  // else the engine's destructor tears the spawner down
    } cases[] = {{"end-of-frame flush", true}, {"engine destructor", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        gLog = &log;
        // Held by pointer so the test can destroy the engine while the log is still alive and
        // connected, and then inspect what the teardown wrote.
        auto e = std::make_unique<Engine>();
        e->CreateGameObject("old")->AddComponent<Recorder>()->tag = "old";
        auto* spawner = e->CreateGameObject("spawner");
        spawner->AddComponent<Spawner>()->tag = "spawner";
        if (c.destroyInAFrame) {
            e->Destroy(spawner);
            e->Step(kDt);
            // The spawner is gone and its offspring has taken a place after "old". The flush that
            // ran OnDestroy does not sweep away the object made during it.
            ASSERT_EQ(e->rootCount(), 2u);
            EXPECT_EQ(e->root(0)->name, "old");
            EXPECT_EQ(e->root(1)->name, "late");
        }
        // In the first case this destroys "old" and "late". In the second it also destroys the
        // spawner, so "late" is born during the teardown itself and must still be reached.
        e.reset();
        gLog = nullptr;
        for (const char* tag : {"old", "spawner", "late"})
            EXPECT_EQ(std::count(log.begin(), log.end(), std::string(tag) + ".OnDestroy"), 1) << tag;
        // The newest root goes first, and the object made on the way out is newer than "old".
        const auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
        // A missing line gets the index one past the end, so an absent "late.Awake" would fail
        // this comparison too.
        EXPECT_LT(at("late.Awake"), at("late.OnDestroy"));
        EXPECT_LT(at("late.OnDestroy"), at("old.OnDestroy"));
    }
}

TEST(Transform, WorldPositionComposesParentScaleRotationAndMirror) {
    Engine e;
    auto* p = e.CreateGameObject("p");
    p->localPosition = {10, 0, 0};
    p->localScale = {-2, 1, 1};
    auto* c = e.CreateGameObject("c", p);
    c->localPosition = {1, 3, 0};
    // Scale, then offset: x is 1 * -2 + 10 = 8, and y is 3 * 1 + 0 = 3.
    EXPECT_EQ(c->position(), (Vec3{8, 3, 0}));
    p->localRotation = 90;
    // Scaling gives (-2, 3), the quarter turn makes that (-3, -2), and adding the parent's (10, 0)
    // gives (7, -2). Rotating before scaling would give a different point.
    const Vec3 w = c->position();
    EXPECT_NEAR(w.x, 7, 1e-5);
    EXPECT_NEAR(w.y, -2, 1e-5);
}

TEST(Transform, ReparentingKeepsWorldPlacementUnderMirroredAndScaledParents) {
    struct Case {
        Vec3 parentPos;
        float parentRot;
        Vec3 parentScale;
    };
    const Case cases[] = {
        {{5, 1, 0}, 0, {-1, 1, 1}},    // mirrored, as a side-flipped level
        {{-3, 2, 0}, 30, {2, 2, 1}},    // rotated and scaled
        {{1, 1, 0}, 0, {2, 0.5f, 1}},   // non-uniform (a rotated one would shear the child)
        {{0, 0, 0}, 0, {-1, -1, 1}},   // both axes flipped
    };
    for (const auto& cs : cases) {
        Engine e;
        auto* parent = e.CreateGameObject("parent");
        parent->localPosition = cs.parentPos;
        parent->localRotation = cs.parentRot;
        parent->localScale = cs.parentScale;
        auto* obj = e.CreateGameObject("obj");
        obj->localPosition = {2, 3, 0};
        obj->localScale = {1.5f, 1.5f, 1};
        // A point away from the object's origin, so that a wrong rotation, scale or mirror shows
        // as well as a wrong position.
        const Vec3 probe{0.5f, 0.25f, 0};
        const Vec3 before = obj->TransformPoint(probe);
        obj->SetParent(parent);
        const Vec3 after = obj->TransformPoint(probe);
        EXPECT_NEAR(after.x, before.x, 1e-4);
        EXPECT_NEAR(after.y, before.y, 1e-4);
        const Vec3 lossy = obj->lossyScale();
        // The product is tested, not each sign, because two negative axes amount to a half turn
        // and not to a mirror. Under the parent scaled (-1, 1) the child's own scale takes a minus
        // sign that cancels the parent's.
        EXPECT_GT(lossy.x * lossy.y, 0) << "a mirror is carried by the child's own scale";
        obj->SetParent(nullptr);
        // With no parent, local and world placement coincide, so the starting values must come
        // back after the round trip.
        EXPECT_NEAR(obj->position().x, 2, 1e-4);
        EXPECT_NEAR(obj->localScale.x, 1.5f, 1e-4);
    }
}

TEST(Transform, AMirroredChildReadsAsNegativeXScaleWithNoRotation) {
    Engine e;
    auto* parent = e.CreateGameObject("parent");
    parent->localScale = {-1, 1, 1};
    auto* obj = e.CreateGameObject("obj");
    obj->SetParent(parent);
    // The same placement could also be written as a negative y scale with a half turn. These three
    // checks settle on the x form, so code reading the sign of x sees the mirror.
    EXPECT_NEAR(obj->localScale.x, -1, 1e-6);
    EXPECT_NEAR(obj->localScale.y, 1, 1e-6);
    EXPECT_NEAR(obj->localRotation, 0, 1e-4);
}
