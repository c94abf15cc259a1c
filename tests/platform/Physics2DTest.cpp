// Box triggers: enter and exit order, layer filtering, disable, destroy, the
// point and ray queries, triggers under moving parents, and a randomised run
// checked against a brute-force overlap pass.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/BoxTrigger2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"

using namespace engine;

namespace {
constexpr float kDt = 1 / 60.f;

// Logs "self enter other" / "self exit other" into the fixture's list.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::function<void(BoxTrigger2D&)> onEnter;  // optional extra work inside the callback
    void OnTriggerEnter2D(BoxTrigger2D& other) override {
        log->push_back(gameObject().name + " enter " + other.gameObject().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(BoxTrigger2D& other) override {
        log->push_back(gameObject().name + " exit " + other.gameObject().name);
    }
};

struct Physics2DTest : ::testing::Test {
    Engine e;
    std::vector<std::string> log;

    GameObject* Object(const std::string& name, Vec2 at, int layer = 0, GameObject* parent = nullptr) {
        GameObject* o = e.CreateGameObject(name, parent);
        o->localPosition = at;
        o->layer = layer;
        o->AddComponent<Recorder>()->log = &log;
        return o;
    }
    BoxTrigger2D* Box(GameObject* o, Vec2 size = {1, 1}, Vec2 offset = {}) {
        auto* t = o->AddComponent<BoxTrigger2D>();
        t->size = size;
        t->offset = offset;
        return t;
    }
    GameObject* BoxObject(const std::string& name, Vec2 at, int layer = 0, Vec2 size = {1, 1}) {
        GameObject* o = Object(name, at, layer);
        Box(o, size);
        return o;
    }
    // Frames of 1/60 s until one physics step (and its delivery) has run.
    void StepPhysics() {
        const double before = e.time().fixedTime;
        while (e.time().fixedTime == before) e.Step(kDt);
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;
}  // namespace

TEST_F(Physics2DTest, PairsFoundInOneStepAreDeliveredInCreationOrderOlderObjectFirst) {
    // Objects made m1, zone, m2, but their triggers added in the reverse order:
    // the order must come from the objects, not from the proxies.
    GameObject* m1 = Object("m1", {-10, 0});
    GameObject* zone = Object("zone", {0, 0});
    GameObject* m2 = Object("m2", {10, 0});
    Box(m2);
    Box(zone, {4, 4});
    Box(m1);
    StepPhysics();
    EXPECT_EQ(Take(), Log{});

    m2->localPosition = {1, 0};
    m1->localPosition = {-1, 0};
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"m1 enter zone", "zone enter m1", "zone enter m2", "m2 enter zone"}));
}

TEST_F(Physics2DTest, BodiesEnteringInConsecutiveStepsAreDeliveredStepByStep) {
    GameObject* zone = BoxObject("zone", {0, 0}, 0, {4, 4});
    GameObject* b = BoxObject("b", {10, 0});
    GameObject* a = BoxObject("a", {0, 0});  // inside from the start
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone enter a", "a enter zone"}));

    b->localPosition = {1, 0};
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone enter b", "b enter zone"}));
    StepPhysics();
    EXPECT_EQ(Take(), Log{}) << "a pair that stays touching gives no further callbacks";

    // b leaves as a comes back, in one step: exits come before enters even
    // though the pair (zone, b) sorts before (zone, a).
    a->localPosition = {10, 10};
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone exit a", "a exit zone"}));
    a->localPosition = {0, 0};
    b->localPosition = {10, 0};
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone exit b", "b exit zone", "zone enter a", "a enter zone"}));
    (void)zone;
}

TEST_F(Physics2DTest, OnlyPairsOnLayersThatMeetAreReported) {
    e.physics().layers().Set(7, 7, false);
    BoxObject("enemyA", {0, 0}, 7);
    GameObject* enemyB = BoxObject("enemyB", {0.5f, 0}, 7);
    GameObject* hero = BoxObject("hero", {20, 0}, 10);
    StepPhysics();
    EXPECT_EQ(Take(), Log{}) << "enemies do not meet enemies";

    hero->localPosition = {0.25f, 0};
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"enemyA enter hero", "hero enter enemyA", "enemyB enter hero", "hero enter enemyB"}));

    // A layer change is seen at the next step, both ways.
    enemyB->layer = 3;
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"enemyA enter enemyB", "enemyB enter enemyA"}));
    enemyB->layer = 7;
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"enemyA exit enemyB", "enemyB exit enemyA"}));

    // So is an edit of the matrix itself.
    e.physics().layers().Set(7, 10, false);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"enemyA exit hero", "hero exit enemyA", "enemyB exit hero", "hero exit enemyB"}));
    e.physics().layers().Set(7, 10, true);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"enemyA enter hero", "hero enter enemyA", "enemyB enter hero", "hero enter enemyB"}));
}

TEST_F(Physics2DTest, DisablingGivesExitsAtTheNextDeliveryAndReEnablingAFreshEnter) {
    GameObject* zone = BoxObject("zone", {0, 0});
    GameObject* a = Object("a", {0, 0});
    BoxTrigger2D* t = Box(a);
    StepPhysics();
    Take();

    t->SetEnabled(false);
    EXPECT_EQ(Take(), Log{}) << "nothing is called from inside SetEnabled";
    StepPhysics();
    // The trigger is off but a's other components still hear of it.
    EXPECT_EQ(Take(), (Log{"zone exit a", "a exit zone"}));
    StepPhysics();
    EXPECT_EQ(Take(), Log{});

    t->SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone enter a", "a enter zone"}));

    // Off and on again between two steps: the exit, then a fresh enter.
    t->SetEnabled(false);
    t->SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone exit a", "a exit zone", "zone enter a", "a enter zone"}));

    // A deactivated object hears nothing; its partner hears the exit.
    a->SetActive(false);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone exit a"}));
    a->SetActive(true);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone enter a", "a enter zone"}));
    (void)zone;
}

TEST_F(Physics2DTest, DestroyingAnObjectGivesItsPartnerTheExitAndItselfNone) {
    GameObject* zone = BoxObject("zone", {0, 0}, 0, {4, 4});
    GameObject* a = BoxObject("a", {0, 0});
    GameObject* b = BoxObject("b", {1, 0});
    StepPhysics();
    Take();

    e.Destroy(a);
    e.Step(kDt);  // the destruction happens at the end of this frame
    StepPhysics();
    // The partner can still read the destroyed body's name in its callback.
    EXPECT_EQ(Take(), (Log{"zone exit a"}));
    EXPECT_EQ(e.physics().touchingPairCount(), 1u);

    // Destroying only the trigger: its object stays and hears the exit too.
    e.Destroy(b->GetComponent<BoxTrigger2D>());
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone exit b", "b exit zone"}));

    // Both sides going together: nobody is left to tell.
    GameObject* c = BoxObject("c", {0, 0});
    StepPhysics();
    Take();
    e.Destroy(zone);
    e.Destroy(c);
    StepPhysics();
    e.Step(kDt);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(e.physics().triggerCount(), 0u);
}

TEST_F(Physics2DTest, CallbacksMayCreateDisableAndDestroyTriggers) {
    GameObject* zone = BoxObject("zone", {0, 0}, 0, {4, 4});
    GameObject* a = BoxObject("a", {10, 0});
    GameObject* b = BoxObject("b", {1.5f, 1.5f});
    StepPhysics();
    Take();
    GameObject* spawned = nullptr;
    zone->GetComponent<Recorder>()->onEnter = [&](BoxTrigger2D& other) {
        if (&other.gameObject() != a) return;
        b->GetComponent<BoxTrigger2D>()->SetEnabled(false);
        spawned = BoxObject("spawned", {-1, -1.5f});
        e.Destroy(a);
    };
    a->localPosition = {0, 0};
    StepPhysics();
    // a, destroyed by the zone's callback, hears nothing more; the zone hears
    // of a's exit when a goes at the end of the frame.
    EXPECT_EQ(Take(), (Log{"zone enter a", "zone exit a"}));
    StepPhysics();
    // The rest of what the callback did shows at the next delivery.
    EXPECT_EQ(Take(), (Log{"zone exit b", "b exit zone", "zone enter spawned", "spawned enter zone"}));
    ASSERT_NE(spawned, nullptr);
}

TEST_F(Physics2DTest, PointQueryFindsTheOldestEnabledTriggerInTheMask) {
    GameObject* big = BoxObject("big", {0, 0}, 0, {10, 10});
    GameObject* small = BoxObject("small", {2, 2}, 5, {2, 2});
    GameObject* ignored = BoxObject("ignored", {-3, -3}, kIgnoreRaycastLayer, {2, 2});
    GameObject* off = BoxObject("off", {20, 0}, 0, {2, 2});
    off->GetComponent<BoxTrigger2D>()->SetEnabled(false);
    StepPhysics();

    struct Case {
        Vec2 at;
        std::uint32_t mask;
        GameObject* want;
    };
    const Case cases[] = {
        {{2, 2}, kDefaultRaycastLayers, big},      // both hold it: the older object
        {{2, 2}, 1u << 5, small},                  // the mask leaves the younger one
        {{5, 5}, kDefaultRaycastLayers, big},      // edges count
        {{5.01f, 0}, kDefaultRaycastLayers, nullptr},
        {{-3, -3}, kDefaultRaycastLayers, big},    // Ignore Raycast is skipped by default
        {{-3, -3}, 1u << kIgnoreRaycastLayer, ignored},
        {{20, 0}, kAllLayers, nullptr},            // a disabled trigger is never hit
    };
    for (const Case& c : cases) {
        BoxTrigger2D* hit = e.physics().OverlapPoint(c.at, c.mask);
        EXPECT_EQ(hit ? &hit->gameObject() : nullptr, c.want) << "at (" << c.at.x << ", " << c.at.y << ")";
    }

    // Queries see where objects are now, without waiting for a step.
    small->localPosition = {30, 30};
    BoxTrigger2D* hit = e.physics().OverlapPoint({30, 30}, kAllLayers);
    EXPECT_EQ(hit ? &hit->gameObject() : nullptr, small);
}

TEST_F(Physics2DTest, RaycastHitsTheNearestTriggerAlongTheRay) {
    GameObject* near = BoxObject("near", {5, 0}, 0, {2, 2});
    GameObject* far = BoxObject("far", {10, 0}, 0, {2, 2});
    GameObject* around = BoxObject("around", {0, 0}, 0, {1, 1});
    StepPhysics();

    struct Case {
        Vec2 origin, dir;
        float distance;
        GameObject* want;
        float wantDistance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {{1, 0}, {1, 0}, inf, near, 3},
        {{7, 0}, {1, 0}, inf, far, 2},
        {{1, 0}, {1, 0}, 2.5f, nullptr, 0},   // too short
        {{1, 0}, {-1, 0}, inf, around, 0.5f}, // behind the origin's right side
        {{0, 0}, {1, 0}, inf, around, 0},     // an origin inside is hit at once
        {{5, 0}, {0, 0}, inf, near, 0},       // no direction: what lies under the origin
        {{1, 5}, {0, -1}, inf, nullptr, 0},   // x = 1 crosses nothing
    };
    for (const Case& c : cases) {
        float d = -1;
        BoxTrigger2D* hit = e.physics().Raycast(c.origin, c.dir, c.distance, kDefaultRaycastLayers, &d);
        EXPECT_EQ(hit ? &hit->gameObject() : nullptr, c.want) << "from (" << c.origin.x << ", " << c.origin.y << ")";
        if (c.want) {
            EXPECT_FLOAT_EQ(d, c.wantDistance);
        }
    }
}

TEST_F(Physics2DTest, ATriggerFollowsItsParentsPositionAndMirroredScale) {
    GameObject* zone = BoxObject("zone", {0, 0}, 0, {1, 1});
    GameObject* parent = e.CreateGameObject("parent");
    parent->localPosition = {10, 0};
    parent->localScale = {-2, 1, 1};  // mirrored and doubled
    GameObject* child = Object("child", {1, 0}, 0, parent);
    BoxTrigger2D* t = Box(child, {1, 2}, {0.5f, 0});
    // Centre: 10 + (-2) * (1 + 0.5) = 7; size |(-2, 1)| * (1, 2) = (2, 2).
    const Rect r = t->worldBounds();
    EXPECT_FLOAT_EQ(r.x, 6);
    EXPECT_FLOAT_EQ(r.y, -1);
    EXPECT_FLOAT_EQ(r.w, 2);
    EXPECT_FLOAT_EQ(r.h, 2);
    StepPhysics();
    EXPECT_EQ(Take(), Log{});

    // Step the parent left; the child's box reaches the zone ([-0.5, 0.5]) once
    // its left edge passes 0.5, i.e. when the parent is below 4.5.
    bool entered = false;
    while (!entered && parent->localPosition.x > 0) {
        parent->localPosition.x -= 0.05f;
        StepPhysics();
        entered = !log.empty();
        const float left = parent->localPosition.x - 4;
        EXPECT_EQ(entered, left < 0.5f) << "parent at " << parent->localPosition.x;
    }
    EXPECT_EQ(Take(), (Log{"zone enter child", "child enter zone"}));

    parent->localRotation = 180;  // turned and moved far away
    parent->localPosition = {-20, 0};
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone exit child", "child exit zone"}));
    (void)zone;
}

TEST_F(Physics2DTest, ABrokenTransformOrLayerMeetsNothingAndRecovers) {
    BoxObject("zone", {0, 0}, 0, {4, 4});
    GameObject* a = BoxObject("a", {0, 0});
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone enter a", "a enter zone"}));

    // A NaN position keeps the last good box rather than poisoning the tree.
    a->localPosition.x = std::numeric_limits<float>::quiet_NaN();
    StepPhysics();
    EXPECT_EQ(Take(), Log{});
    EXPECT_NE(e.physics().OverlapPoint({0, 0}, 1u << 0), nullptr);
    a->localPosition = {10, 0};
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone exit a", "a exit zone"}));

    // A layer outside 0-31 meets nothing until it is valid again.
    a->localPosition = {0, 0};
    a->layer = 40;
    StepPhysics();
    EXPECT_EQ(Take(), Log{});
    a->layer = 0;
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone enter a", "a enter zone"}));

    // Born broken: the trigger stays out until its object is mended.
    GameObject* b = Object("b", {std::numeric_limits<float>::infinity(), 0});
    Box(b);
    StepPhysics();
    EXPECT_EQ(Take(), Log{});
    b->localPosition = {0.5f, 0.5f};
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"zone enter b", "b enter zone", "a enter b", "b enter a"}));
}

TEST_F(Physics2DTest, RandomMoversAlwaysMatchABruteForceOverlapPass) {
    // Three crowds: zones on layer 9 that drift slowly, enemies on layer 7
    // (which do not meet each other) at mixed speeds with a jump now and then,
    // and roamers on layer 3 that meet everyone, themselves included. After
    // every step the touching pairs must be exactly the overlapping ones on
    // layers that meet, reached through balanced enter and exit callbacks,
    // and the point query must agree with a brute-force search.
    e.physics().layers().Set(7, 7, false);
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> pos(-20, 20), speed(-0.6f, 0.6f), chance(0, 1);
    struct Body {
        GameObject* obj;
        BoxTrigger2D* box;
        float vx, vy;
    };
    std::vector<Body> bodies;
    auto add = [&](const std::string& name, Vec2 at, int layer, Vec2 size, float vx, float vy) {
        GameObject* o = BoxObject(name, at, layer, size);
        bodies.push_back({o, o->GetComponent<BoxTrigger2D>(), vx, vy});
    };
    for (int i = 0; i < 8; ++i) add("z" + std::to_string(i), {-17.5f + 5 * i, 0}, 9, {2, 30}, speed(rng) * 0.05f, 0);
    for (int i = 0; i < 40; ++i)
        add("m" + std::to_string(i), {pos(rng), pos(rng) * 0.5f}, 7, {0.5f + chance(rng), 1}, speed(rng), 0);
    for (int i = 0; i < 6; ++i)
        add("r" + std::to_string(i), {pos(rng), pos(rng) * 0.5f}, 3, {1, 1 + chance(rng)}, speed(rng) * 0.3f, speed(rng) * 0.3f);

    auto overlaps = [](const BoxTrigger2D::Box& a, const BoxTrigger2D::Box& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    std::set<std::pair<std::string, std::string>> touching;  // (self, other) from the callbacks
    for (int step = 0; step < 400; ++step) {
        for (Body& b : bodies) {
            Vec3& p = b.obj->localPosition;
            p.x += b.vx;
            p.y += b.vy;
            if (p.x < -22 || p.x > 22) b.vx = -b.vx;
            if (p.y < -12 || p.y > 12) b.vy = -b.vy;
            if (b.obj->layer == 7 && chance(rng) < 0.01f) p.x = pos(rng);  // a jump now and then
        }
        StepPhysics();
        for (const std::string& line : Take()) {
            const auto s1 = line.find(' '), s2 = line.rfind(' ');
            const std::string self = line.substr(0, s1), what = line.substr(s1 + 1, s2 - s1 - 1), other = line.substr(s2 + 1);
            if (what == "enter") {
                EXPECT_TRUE(touching.insert({self, other}).second) << "double enter " << line;
            } else {
                EXPECT_EQ(touching.erase({self, other}), 1u) << "exit without enter " << line;
            }
        }
        std::set<std::pair<std::string, std::string>> want;
        for (const Body& x : bodies)
            for (const Body& y : bodies)
                if (&x != &y && e.physics().layers().Collides(x.obj->layer, y.obj->layer) &&
                    overlaps(x.box->worldBox(), y.box->worldBox()))
                    want.insert({x.obj->name, y.obj->name});
        ASSERT_EQ(touching, want) << "after step " << step;

        const Vec2 probe{pos(rng), pos(rng) * 0.5f};
        GameObject* first = nullptr;  // bodies are in creation order
        for (const Body& b : bodies) {
            const BoxTrigger2D::Box r = b.box->worldBox();
            if (probe.x >= r.min.x && probe.x <= r.max.x && probe.y >= r.min.y && probe.y <= r.max.y) {
                first = b.obj;
                break;
            }
        }
        BoxTrigger2D* hit = e.physics().OverlapPoint(probe, kAllLayers);
        ASSERT_EQ(hit ? &hit->gameObject() : nullptr, first) << "probe after step " << step;
    }
    // Candidates live only while the fat boxes meet, like a contact list.
    for (Body& b : bodies) b.obj->localPosition = {1000.0f * static_cast<float>(&b - bodies.data()), 0};
    StepPhysics();
    EXPECT_EQ(e.physics().candidatePairCount(), 0u);
}

TEST_F(Physics2DTest, HairlineOverlapsFarFromTheOriginAndWideBoxesInACrowdAreFound) {
    // Enemies on layer 7 far out on x (where a float step is 1/128), a few of
    // them wide, and one probe on layer 10 (the shorter list, which looks up
    // the longer one) placed against each in turn: overlapping by one float
    // step is touching, sharing an edge is not.
    e.physics().layers().Set(7, 7, false);
    constexpr float kFar = 100000;
    const float step = std::nextafter(kFar, 2 * kFar) - kFar;
    struct Case {
        const char* what;
        float width;  // of the enemy whose right edge sits at kFar
        float gap;    // probe's left edge minus that right edge, in float steps
        bool touching;
    };
    const Case cases[] = {
        {"narrow, one step in", 1, -1, true},
        {"narrow, edge to edge", 1, 0, false},
        {"wide, one step in", 37.5f, -1, true},
        {"wide, edge to edge", 37.5f, 0, false},
        {"wide, a little apart", 37.5f, 2, false},
    };
    // A crowd of narrow enemies left of the one tested, so the wide one's
    // left edge sorts far before the probe's.
    for (int i = 0; i < 30; ++i) BoxObject("crowd" + std::to_string(i), {kFar - 200 - 2.0f * i, 0}, 7);
    GameObject* probe = BoxObject("probe", {kFar + 1000, 0}, 10);
    StepPhysics();
    ASSERT_EQ(Take(), Log{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* enemy = BoxObject("enemy", {kFar - c.width / 2, 0}, 7, {c.width, 1});
        probe->localPosition = {kFar + c.gap * step + 0.5f, 0};
        StepPhysics();
        const Log want = c.touching ? Log{"probe enter enemy", "enemy enter probe"} : Log{};  // the older first
        EXPECT_EQ(Take(), want);
        e.Destroy(enemy);
        probe->localPosition = {kFar + 1000, 0};
        StepPhysics();
        Take();
    }
}
