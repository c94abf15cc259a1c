// Box arithmetic of the trigger step (Physics2D): world boxes, tree units
// and the overlap tests, inline because they run for every trigger and pair.
#pragma once

#include <box2d/b2_collision.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "BoxTrigger2D.h"

namespace engine::detail {

// Tree units per world unit. Box2D pads every fat box by 0.1 tree units, so
// this makes the pad one world unit: a walker's node moves only every metre or so.
inline constexpr float kTreeScale = 0.1f;
// "Unlimited" ray length, world units: far beyond any level.
inline constexpr float kLongestRay = 1.0e6f;

// A tree proxy's user data is the index of its record in Physics2D.
inline void* ToUserData(std::int32_t slot) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(slot)); }
inline std::int32_t ToSlot(void* userData) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(userData)); }

inline b2AABB ToTree(const b2AABB& world) {
    b2AABB t;
    t.lowerBound = kTreeScale * world.lowerBound;
    t.upperBound = kTreeScale * world.upperBound;
    return t;
}

// Bitwise rather than short-circuit, as the tests below: one branch, not four.
inline bool SameBox(const b2AABB& a, const b2AABB& b) {
    return (a.lowerBound.x == b.lowerBound.x) & (a.lowerBound.y == b.lowerBound.y) &
           (a.upperBound.x == b.upperBound.x) & (a.upperBound.y == b.upperBound.y);
}

// Boxes that only share an edge do not overlap.
inline bool Overlap(const b2AABB& a, const b2AABB& b) {
    return (a.lowerBound.x < b.upperBound.x) & (b.lowerBound.x < a.upperBound.x) & (a.lowerBound.y < b.upperBound.y) &
           (b.lowerBound.y < a.upperBound.y);
}
// Fat boxes that share an edge still meet, as in b2TestOverlap.
inline bool FatOverlap(const b2AABB& a, const b2AABB& b) {
    return (a.lowerBound.x <= b.upperBound.x) & (b.lowerBound.x <= a.upperBound.x) &
           (a.lowerBound.y <= b.upperBound.y) & (b.lowerBound.y <= a.upperBound.y);
}

inline b2AABB WorldBox(const BoxTrigger2D& t) {
    const BoxTrigger2D::Box w = t.worldBox();
    b2AABB out;
    out.lowerBound.Set(w.min.x, w.min.y);
    out.upperBound.Set(w.max.x, w.max.y);
    return out;
}

// False for a box with NaN or infinity in it (a broken transform).
inline bool Finite(const b2AABB& b) {
    // Summed as ints: one branch for the four tests, and no clang warning for '&' on bools.
    return int{std::isfinite(b.lowerBound.x)} + int{std::isfinite(b.lowerBound.y)} +
               int{std::isfinite(b.upperBound.x)} + int{std::isfinite(b.upperBound.y)} ==
           4;
}

// The point is in the box, edges included.
inline bool Holds(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

// Where a ray (unit `dir`, up to `length`) enters the box; an origin inside
// enters at 0. False when it misses.
inline bool RayEntry(b2Vec2 origin, b2Vec2 dir, float length, const b2AABB& box, float& entry) {
    float tMin = 0, tMax = length;
    const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
    const float lo[2] = {box.lowerBound.x, box.lowerBound.y}, hi[2] = {box.upperBound.x, box.upperBound.y};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    entry = tMin;
    return true;
}

}  // namespace engine::detail
