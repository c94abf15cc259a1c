// The four authored characters in data/skeletons/: every animation and event
// the game asks for, seamless loops, and figures that stand, face and fall
// the way the fight places them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonCache.h"
#include "platform/skeleton/SkeletonGeometry.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

// Checks the four figure files against what the fight needs from them. Characters() lists each
// file with its animation names and its facing, and each test either walks that table or loads the
// hero alone. Load goes through SkeletonCache and records a failure itself, so the loops only skip
// a null result and go on to the next figure. Poses come either straight from a new Skeleton or
// from an AnimationState, where Update moves the time, Apply writes the bones and
// UpdateWorldTransform must run before anything is measured.
struct Character {
    const char* file;
    std::vector<std::string> animations;
    bool facesRight;  // hero and boss face +x; enemies face -x (the game mirrors left-side ones)
};

// Gives fifteen names: the four fixed ones, then "hit-1" to "hit-11". The strike test counts to
// the same 11, so a new hit has to be added in both places.
std::vector<std::string> HeroAnimations() {
    std::vector<std::string> v{"idle", "damage", "death", "upgrade"};
    for (int i = 1; i <= 11; ++i) v.push_back("hit-" + std::to_string(i));
    return v;
}
const std::vector<std::string> kEnemy{"idle", "dash", "hit-1", "hit-2", "death", "idle2"};

std::vector<Character> Characters() {
    // A copy, so adding "teleport" leaves the list that the two enemies use as it is.
    std::vector<std::string> boss = kEnemy;
    boss.push_back("teleport");
    return {{"skeletons/hero.json", HeroAnimations(), true},
            {"skeletons/enemy.json", kEnemy, false},
            {"skeletons/enemy_double.json", kEnemy, false},
            {"skeletons/boss.json", boss, true}};
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed load
// therefore comes back as null and the caller has to check for it.
std::shared_ptr<const SkeletonData> Load(const char* file) {
    std::string error;
    auto d = SkeletonCache::TryLoad(file, &error);
    EXPECT_NE(d, nullptr) << error;
    return d;
}

// Centre of a slot's rect or ellipse attachment, skeleton space.
Vec2 Centre(Skeleton& s, const char* slot) {
    const Slot* sl = s.FindSlot(slot);
    EXPECT_TRUE(sl && sl->attachment) << slot;
    // EXPECT does not stop the function, so this keeps a missing slot from being dereferenced; the
    // caller then gets the origin and a test already marked as failed.
    if (!sl || !sl->attachment) return {};
    // The attachment's x and y are offsets in its bone's frame, so the bone's world transform
    // carries them into skeleton space. That transform is as old as the last UpdateWorldTransform.
    return s.bones[static_cast<std::size_t>(sl->data->bone)]
        .world.Apply({sl->attachment->x, sl->attachment->y, 0})
        .xy();
}

// Poses a fresh skeleton t seconds into an animation and measures it. The animation does not loop,
// so a t past its end gives the final pose, which is what the death check wants.
Rect PoseBounds(const std::shared_ptr<const SkeletonData>& d, const std::string& anim, float t) {
    Skeleton s(d);
    AnimationState st(d);
    st.SetAnimation(0, anim, false);
    st.Update(t);
    st.Apply(s);
    s.UpdateWorldTransform();
    return SkeletonGeometry::Bounds(s);
}

}  // namespace

TEST(CharacterSkeletons, HaveEveryAnimationTheGameRequests) {
    for (const auto& c : Characters()) {
        auto d = Load(c.file);
        if (!d) continue;
        for (const auto& name : c.animations) {
            const Animation* a = d->FindAnimation(name);
            // Has to be fatal because the next check reads through the pointer.
            ASSERT_NE(a, nullptr) << c.file << " lacks " << name;
            // An animation with no keys and no duration would load with a length of 0, so finding
            // the name alone is not enough.
            EXPECT_GT(a->duration, 0) << c.file << " " << name;
        }
    }
}

TEST(CharacterSkeletons, EveryHeroStrikeKeysAStrikeEvent) {
    auto d = Load("skeletons/hero.json");
    ASSERT_NE(d, nullptr);
    const std::set<std::string> strikes{"rp", "lp", "rk", "lk"};
    std::set<std::string> used;
    for (int i = 1; i <= 11; ++i) {
        const Animation* a = d->FindAnimation("hit-" + std::to_string(i));
        ASSERT_NE(a, nullptr);
        int n = 0;
        for (const auto& ev : a->events) {
            n += strikes.count(ev.name) > 0;
            // Takes in every event name, not just strikes, so an event outside the four also
            // breaks the equality check after the loop.
            used.insert(ev.name);
        }
        EXPECT_GT(n, 0) << a->name << " has no strike event";
    }
    EXPECT_EQ(used, strikes);  // all four particle events are reachable
    // The upgrade celebration is followed by "idle" 0.6 s after it starts.
    EXPECT_LE(d->FindAnimation("upgrade")->duration, 0.6f + 1e-4f);
}

TEST(CharacterSkeletons, PlayingEveryAnimationFiresEachEventOnceAndLogsNothing) {
    // Empties the log first, so that the check at the end sees only errors raised while these
    // figures load and play.
    Debug::Clear();
    for (const auto& c : Characters()) {
        auto d = Load(c.file);
        if (!d) continue;
        for (const auto& anim : d->animations) {
            AnimationState st(d);
            Skeleton s(d);
            std::size_t events = 0;
            int completes = 0;
            st.onEvent.Subscribe([&](TrackEntry&, const AnimationEvent&) { ++events; });
            st.onComplete.Subscribe([&](TrackEntry&) { ++completes; });
            st.SetAnimation(0, anim.name, false);
            // Runs a tenth of a second past the end, about six more frames, so that an event on
            // the last key and the completion have time to fire, and a wrong second firing would
            // be counted. A 0.5 s animation gets about 36 steps.
            for (float t = 0; t < anim.duration + 0.1f; t += 1 / 60.0f) {
                st.Update(1 / 60.0f);
                st.Apply(s);
                s.UpdateWorldTransform();
            }
            // Compares with the authored count, so an event lost between two frames and one raised
            // twice both fail.
            EXPECT_EQ(events, anim.events.size()) << c.file << " " << anim.name;
            EXPECT_EQ(completes, 1) << c.file << " " << anim.name;
        }
    }
    EXPECT_TRUE(Debug::ErrorLines().empty());
}

TEST(CharacterSkeletons, IdleLoopsWithoutAJump) {
    for (const auto& c : Characters()) {
        auto d = Load(c.file);
        if (!d) continue;
        Skeleton first(d), last(d);
        AnimationState a(d), b(d);
        a.SetAnimation(0, "idle", true);
        // Not looped on purpose: a looping entry set to its full duration could wrap to time 0,
        // and the test would compare the first pose with itself.
        b.SetAnimation(0, "idle", false);
        b.GetCurrent(0)->trackTime = d->FindAnimation("idle")->duration;
        // No Update is needed before this; Apply poses from the track time as it stands, 0 for one
        // state and the full duration for the other.
        a.Apply(first);
        b.Apply(last);
        for (std::size_t i = 0; i < first.bones.size(); ++i) {
            EXPECT_NEAR(first.bones[i].rotation, last.bones[i].rotation, 1e-3)
                << c.file << " " << first.bones[i].data->name;
            EXPECT_NEAR(first.bones[i].y, last.bones[i].y, 1e-4) << c.file << " " << first.bones[i].data->name;
        }
    }
}

TEST(CharacterSkeletons, FiguresStandUprightFaceTheirWayAndTheBossIsLarger) {
    float enemyHeight = 0, bossHeight = 0;
    for (const auto& c : Characters()) {
        auto d = Load(c.file);
        if (!d) continue;
        Skeleton s(d);
        // Measures the setup pose, as no animation has been applied to this skeleton.
        const Rect b = SkeletonGeometry::Bounds(s);
        EXPECT_NEAR(b.y, 0, 0.1) << c.file << ": feet on the ground";
        EXPECT_GT(b.h, 2.5f) << c.file;
        // A figure 3 units tall has to be less than 1.5 wide.
        EXPECT_GT(b.h, 2 * b.w) << c.file << ": taller than wide";
        const Vec2 head = Centre(s, "head"), torso = {0, Centre(s, "belt").y}, eye = Centre(s, "eye");
        EXPECT_GT(head.y, torso.y + 1) << c.file;
        // Compares two booleans, so the eye must lie right of the head's centre for the hero and
        // boss and must not for the enemies.
        EXPECT_EQ(eye.x > head.x, c.facesRight) << c.file << ": facing";
        if (std::string(c.file) == "skeletons/enemy.json") enemyHeight = b.h;
        if (std::string(c.file) == "skeletons/boss.json") bossHeight = b.h;
        // Dead means lying down: wider than tall, still on the ground.
        const Rect dead = PoseBounds(d, "death", 5);
        EXPECT_GT(dead.w, dead.h) << c.file;
        // Allows more than the 0.1 of the standing pose, since a fallen body need not touch the
        // ground as exactly.
        EXPECT_NEAR(dead.y, 0, 0.25) << c.file;
    }
    // With an enemy 3 units tall the boss must stand above 3.6. A boss that failed to load leaves
    // 0 here and fails too.
    EXPECT_GT(bossHeight, 1.2f * enemyHeight);
}
