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
// this makes the pad one world unit: a walker re-inserts only every metre or so.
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
    return std::isfinite(b.lowerBound.x) & std::isfinite(b.lowerBound.y) & std::isfinite(b.upperBound.x) &
           std::isfinite(b.upperBound.y);
}

// What b2DynamicTree::MoveProxy would decide without touching the tree: the
// fat box still holds the box and is not so large that the tree shrinks it.
inline bool FitsFatBox(const b2AABB& fat, const b2AABB& t) {
    constexpr float kHuge = 5 * b2_aabbExtension;
    return (fat.lowerBound.x <= t.lowerBound.x) & (fat.lowerBound.y <= t.lowerBound.y) &
           (t.upperBound.x <= fat.upperBound.x) & (t.upperBound.y <= fat.upperBound.y) &
           (t.lowerBound.x - kHuge <= fat.lowerBound.x) & (t.lowerBound.y - kHuge <= fat.lowerBound.y) &
           (fat.upperBound.x <= t.upperBound.x + kHuge) & (fat.upperBound.y <= t.upperBound.y + kHuge);
}

// A new fat box for `treeBox`, padded as Box2D pads it and widened ahead by
// `motion` (tree units) as b2DynamicTree::MoveProxy widens it. A jump (a
// teleport) would widen it absurdly: the lead stops where the box would count
// as too fat at the next move anyway.
inline b2AABB FatBox(const b2AABB& treeBox, b2Vec2 motion) {
    constexpr float kLead = 4 * b2_aabbExtension;
    const float ax = std::clamp(b2_aabbMultiplier * motion.x, -kLead, kLead);
    const float ay = std::clamp(b2_aabbMultiplier * motion.y, -kLead, kLead);
    const b2Vec2 pad(b2_aabbExtension, b2_aabbExtension);
    b2AABB fat;
    fat.lowerBound = treeBox.lowerBound - pad;
    fat.upperBound = treeBox.upperBound + pad;
    (ax < 0 ? fat.lowerBound.x : fat.upperBound.x) += ax;
    (ay < 0 ? fat.lowerBound.y : fat.upperBound.y) += ay;
    return fat;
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
