// The trigger step: registration, the per-layer trees and lists, the sort
// and the sweep; and the point and ray queries.
#include "Physics2D.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "BoxTrigger2D.h"
#include "Engine.h"
#include "GameObject.h"
#include "TriggerBoxes.h"

namespace engine {

using namespace detail;

namespace {

// A free slot of `items` (the last one freed), else a new one at the end.
template <typename T>
std::int32_t TakeSlot(std::vector<T>& items, std::vector<std::int32_t>& freeSlots) {
    if (freeSlots.empty()) {
        items.emplace_back();
        return static_cast<std::int32_t>(items.size() - 1);
    }
    const std::int32_t slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
}

}  // namespace

// Keeps the oldest trigger whose exact box holds the point.
struct Physics2D::PointSink {
    Physics2D* self;
    const b2DynamicTree* tree;
    b2Vec2 p;
    const Proxy* best = nullptr;
    bool QueryCallback(std::int32_t proxyId) {
        const auto slot = static_cast<std::size_t>(ToSlot(tree->GetUserData(proxyId)));
        const Proxy& x = self->proxies_[slot];
        if (!Holds(self->boxes_[slot], p)) return true;
        if (!best || self->Before(x, *best)) best = &x;
        return true;
    }
};

// Keeps the nearest trigger along the ray, the oldest of equally near ones.
struct Physics2D::RaySink {
    Physics2D* self;
    const b2DynamicTree* tree;
    b2Vec2 origin, dir;  // world units, dir of length 1
    float length;
    const Proxy* best = nullptr;
    float bestT = 0;
    float RayCastCallback(const b2RayCastInput& input, std::int32_t proxyId) {
        const auto slot = static_cast<std::size_t>(ToSlot(tree->GetUserData(proxyId)));
        const Proxy& x = self->proxies_[slot];
        float tMin;
        if (!RayEntry(origin, dir, length, self->boxes_[slot], tMin)) return input.maxFraction;
        if (!best || tMin < bestT || (tMin == bestT && self->Before(x, *best))) {
            best = &x;
            bestT = tMin;
        }
        return input.maxFraction;  // no clipping: a tie further on must still be seen
    }
};

Physics2D::Physics2D(Engine& e) : engine_(e) {}

std::int32_t Physics2D::TakeProxySlot() {
    const std::int32_t slot = TakeSlot(proxies_, freeProxies_);
    const auto n = proxies_.size();
    hot_.resize(n);
    boxes_.resize(n);
    hints_.resize(n, -1);
    triggers_.resize(n);
    return slot;
}
Physics2D::~Physics2D() = default;

bool Physics2D::Before(const Proxy& x, const Proxy& y) const {
    if (x.objectSerial != y.objectSerial) return x.objectSerial < y.objectSerial;
    return x.triggerSerial < y.triggerSerial;
}

template <typename F>
void Physics2D::ForEachTree(std::uint32_t layerMask, F&& f) {
    for (std::uint32_t bits = layerMask & usedLayers_; bits; bits &= bits - 1) f(*trees_[std::countr_zero(bits)]);
}

// --- registration ---

void Physics2D::Insert(std::int32_t slot) {
    Hot& h = hot_[static_cast<std::size_t>(slot)];
    const b2AABB& box = boxes_[static_cast<std::size_t>(slot)];
    if (!LayerMatrix::Valid(h.layer) || !Finite(box)) return;  // meets nothing until both are sound
    const auto l = static_cast<std::size_t>(h.layer);
    if (!trees_[l]) trees_[l] = std::make_unique<b2DynamicTree>();
    h.proxyId = trees_[l]->CreateProxy(ToTree(box), ToUserData(slot));
    ++treeSizes_[l];
    usedLayers_ |= 1u << h.layer;
    spans_[l].push_back({box.lowerBound.x, box.upperBound.x, slot});  // in order by the next sort
}

void Physics2D::Extract(std::int32_t slot) {
    Hot& h = hot_[static_cast<std::size_t>(slot)];
    if (h.proxyId < 0) return;
    const auto l = static_cast<std::size_t>(h.layer);
    trees_[l]->DestroyProxy(h.proxyId);
    h.proxyId = -1;
    if (--treeSizes_[l] == 0) usedLayers_ &= ~(1u << h.layer);
    auto& spans = spans_[l];  // an erase keeps the list sorted
    spans.erase(std::find_if(spans.begin(), spans.end(), [slot](const Span& x) { return x.slot == slot; }));
}

void Physics2D::Add(BoxTrigger2D& t) {
    assert(!locked_ && "Physics2D: a trigger cannot join during the pair search");
    if (locked_ || t.slot_ >= 0) return;
    const std::int32_t slot = TakeProxySlot();
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    Hot& h = hot_[static_cast<std::size_t>(slot)];
    p.trigger = &t;
    triggers_[static_cast<std::size_t>(slot)] = &t;
    p.object = &t.gameObject();
    p.objectSerial = p.object->serial();
    p.triggerSerial = t.serial();
    h = Hot{};
    h.layer = p.object->layer;
    boxes_[static_cast<std::size_t>(slot)] = WorldBox(t);  // a broken (NaN) one keeps it out of the tree until it mends
    Insert(slot);
    t.slot_ = slot;
}

void Physics2D::Remove(BoxTrigger2D& t, bool owesExits) {
    assert(!locked_ && "Physics2D: a trigger cannot leave during the pair search");
    if (locked_ || t.slot_ < 0) return;
    const std::int32_t slot = t.slot_;
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    for (std::int32_t id : p.pairs) {
        Pair& pair = pairs_[static_cast<std::size_t>(id)];
        if (owesExits) Queue(pair.a, pair.b, false);
        auto& theirs = proxies_[static_cast<std::size_t>(pair.a == slot ? pair.b : pair.a)].pairs;
        if (auto it = std::find(theirs.begin(), theirs.end(), id); it != theirs.end()) {
            *it = theirs.back();
            theirs.pop_back();
        }
        pair = Pair{};
        freePairs_.push_back(id);
    }
    p.pairs.clear();
    Extract(slot);
    p.trigger = nullptr;
    triggers_[static_cast<std::size_t>(slot)] = nullptr;
    p.object = nullptr;
    freeProxies_.push_back(slot);
    t.slot_ = -1;
}

// --- the step ---

void Physics2D::SyncProxies() {
    // The trigger and its object are two dependent cache misses each in a
    // large scene: the trigger is fetched a few slots ahead, its object (the
    // trigger then in cache) half as far ahead.
    constexpr std::size_t kAhead = 16;
    const std::size_t n = triggers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(triggers_[i + kAhead]);
        if (i + kAhead / 2 < n)
            if (const BoxTrigger2D* ahead = triggers_[i + kAhead / 2]) __builtin_prefetch(&ahead->gameObject().localPosition);
        const BoxTrigger2D* t = triggers_[i];
        if (!t) continue;
        Hot& h = hot_[i];
        const auto slot = static_cast<std::int32_t>(i);
        const b2AABB box = WorldBox(*t);
        if (const int layer = t->gameObject().layer; layer != h.layer) {
            // Another layer is another tree: re-insert, and search for pairs afresh.
            Extract(slot);
            h.layer = layer;
            if (Finite(box)) boxes_[i] = box;
            Insert(slot);
            continue;
        }
        // NaN never equals itself, so a broken box always reaches the finite
        // test; it then keeps its last good box.
        // The tree node follows when someone searches that tree (FlushTrees).
        b2AABB& kept = boxes_[i];
        if (SameBox(box, kept) || !Finite(box)) continue;
        kept = box;
        if (h.proxyId < 0) Insert(slot);  // born broken; on a layer outside 0-31 it still waits
    }
}

void Physics2D::FlushTrees(std::uint32_t layerMask) {
    // Only the queries search the trees, and they are rare (a tap), so the
    // step leaves the trees alone and a query brings the ones it searches up
    // to date: MoveProxy keeps a node whose fat box still holds the box.
    for (std::uint32_t bits = layerMask & usedLayers_; bits; bits &= bits - 1) {
        const auto layer = static_cast<std::size_t>(std::countr_zero(bits));
        b2DynamicTree& tree = *trees_[layer];
        for (const Span& x : spans_[layer]) {
            const auto slot = static_cast<std::size_t>(x.slot);
            tree.MoveProxy(hot_[slot].proxyId, ToTree(boxes_[slot]), b2Vec2_zero);
        }
    }
}

void Physics2D::Step() {
    assert(!locked_ && !events_.delivering() && "Physics2D::Step is not re-entrant");
    SyncProxies();
    locked_ = true;
    SortSpans();
    // Every two layers that meet, each pair of them once; the matrix is read
    // afresh each step, so an edit to it shows at the next one.
    for (std::uint32_t bits = usedLayers_; bits; bits &= bits - 1) {
        const int la = std::countr_zero(bits);
        for (std::uint32_t others = layers_.Mask(la) & usedLayers_ & (~0u << la); others; others &= others - 1) {
            const int lb = std::countr_zero(others);
            if (la == lb) SweepLayer(la);
            else if (spans_[static_cast<std::size_t>(la)].size() <= spans_[static_cast<std::size_t>(lb)].size())
                SweepLayers(la, lb);
            else SweepLayers(lb, la);
        }
    }
    DropParted();
    locked_ = false;
    ++step_;
}

void Physics2D::SortSpans() {
    for (std::uint32_t bits = usedLayers_; bits; bits &= bits - 1) {
        const auto l = static_cast<std::size_t>(std::countr_zero(bits));
        auto& spans = spans_[l];
        float widest = 0;
        for (Span& x : spans) {
            const b2AABB& box = boxes_[static_cast<std::size_t>(x.slot)];
            x.lo = box.lowerBound.x;
            x.hi = box.upperBound.x;
            widest = std::max(widest, x.hi - x.lo);
        }
        widest_[l] = widest;
        // Insertion sort: linear while the boxes keep their order, as they
        // mostly do between two steps.
        for (std::size_t i = 1; i < spans.size(); ++i) {
            if (!(spans[i].lo < spans[i - 1].lo)) continue;
            const Span x = spans[i];
            std::size_t j = i;
            for (; j > 0 && x.lo < spans[j - 1].lo; --j) spans[j] = spans[j - 1];
            spans[j] = x;
        }
    }
}

void Physics2D::SweepLayer(int layer) {
    const auto& spans = spans_[static_cast<std::size_t>(layer)];
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Span& x = spans[i];
        for (std::size_t j = i + 1; j < spans.size() && spans[j].lo < x.hi; ++j) {
            const Span& y = spans[j];
            if (Overlap(boxes_[static_cast<std::size_t>(x.slot)], boxes_[static_cast<std::size_t>(y.slot)]))
                Touch(x.slot, y.slot);
        }
    }
}

void Physics2D::SweepLayers(int small, int large) {
    const auto& few = spans_[static_cast<std::size_t>(small)];
    const auto& many = spans_[static_cast<std::size_t>(large)];
    const float widest = widest_[static_cast<std::size_t>(large)];
    for (const Span& x : few) {
        const b2AABB& box = boxes_[static_cast<std::size_t>(x.slot)];
        // A box of `many` that reaches past x.lo starts after x.lo - widest;
        // the bound is widened by a little more than the rounding of the
        // subtraction, since the exact test below drops any extra.
        const float from = (x.lo - widest) - (std::fabs(x.lo) + widest) * 1e-6f;
        auto it = std::lower_bound(many.begin(), many.end(), from,
                                   [](const Span& y, float v) { return y.lo < v; });
        for (; it != many.end() && it->lo < x.hi; ++it)
            if (Overlap(box, boxes_[static_cast<std::size_t>(it->slot)])) Touch(x.slot, it->slot);
    }
}

void Physics2D::Touch(std::int32_t s1, std::int32_t s2) {
    // Touching since an earlier step, as most are? Each slot remembers the
    // last pair it was found in (a mover mostly touches one zone at a time),
    // which saves reading both proxies' records.
    for (const std::int32_t s : {s2, s1}) {
        const std::int32_t id = hints_[static_cast<std::size_t>(s)];
        if (id < 0 || static_cast<std::size_t>(id) >= pairs_.size()) continue;
        Pair& q = pairs_[static_cast<std::size_t>(id)];
        if ((q.a == s1 && q.b == s2) || (q.a == s2 && q.b == s1)) {
            q.seen = step_;
            return;
        }
    }
    const Proxy& p1 = proxies_[static_cast<std::size_t>(s1)];
    const Proxy& p2 = proxies_[static_cast<std::size_t>(s2)];
    if (p1.object == p2.object) return;  // two boxes of one object never meet
    const std::int32_t a = Before(p1, p2) ? s1 : s2, b = a == s1 ? s2 : s1;
    // Touching since an earlier step, as most are? The shorter list is the
    // cheaper to search.
    const auto& la = p1.pairs.size() <= p2.pairs.size() ? p1.pairs : p2.pairs;
    for (std::int32_t id : la) {
        Pair& q = pairs_[static_cast<std::size_t>(id)];
        if (q.a == a && q.b == b) {
            q.seen = step_;
            hints_[static_cast<std::size_t>(a)] = hints_[static_cast<std::size_t>(b)] = id;
            return;
        }
    }
    const std::int32_t id = TakeSlot(pairs_, freePairs_);
    pairs_[static_cast<std::size_t>(id)] = Pair{a, b, step_};
    proxies_[static_cast<std::size_t>(a)].pairs.push_back(id);
    proxies_[static_cast<std::size_t>(b)].pairs.push_back(id);
    hints_[static_cast<std::size_t>(a)] = hints_[static_cast<std::size_t>(b)] = id;
    Queue(a, b, true);
}

void Physics2D::DropParted() {
    for (std::size_t id = 0; id < pairs_.size(); ++id) {
        const Pair& pair = pairs_[id];
        if (pair.a < 0 || pair.seen == step_) continue;
        Queue(pair.a, pair.b, false);
        DestroyPair(static_cast<std::int32_t>(id));
    }
}

void Physics2D::DestroyPair(std::int32_t id) {
    Pair& pair = pairs_[static_cast<std::size_t>(id)];
    for (std::int32_t s : {pair.a, pair.b}) {
        auto& list = proxies_[static_cast<std::size_t>(s)].pairs;
        if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }
    pair = Pair{};
    freePairs_.push_back(id);
}

// --- delivery ---

void Physics2D::Queue(std::int32_t sa, std::int32_t sb, bool enter) {
    const Proxy& a = proxies_[static_cast<std::size_t>(sa)];
    const Proxy& b = proxies_[static_cast<std::size_t>(sb)];
    events_.Push(*a.trigger, {a.objectSerial, a.triggerSerial}, *b.trigger, {b.objectSerial, b.triggerSerial}, enter);
}

void Physics2D::DeliverEvents() { events_.Deliver(); }

void Physics2D::HandOverExits(BoxTrigger2D& t) {
    if (!engine_.tearingDown()) events_.HandOver(t);
}

// --- queries ---

BoxTrigger2D* Physics2D::OverlapPoint(Vec2 world, std::uint32_t layerMask) {
    if (!locked_) SyncProxies();
    FlushTrees(layerMask);
    PointSink sink{this, nullptr, b2Vec2(world.x, world.y)};
    b2AABB q;
    q.lowerBound = kTreeScale * sink.p;
    q.upperBound = q.lowerBound;
    ForEachTree(layerMask, [&](const b2DynamicTree& tree) {
        sink.tree = &tree;
        tree.Query(&sink, q);
    });
    return sink.best ? sink.best->trigger : nullptr;
}

BoxTrigger2D* Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                 float* hitDistance) {
    const float len = std::hypot(direction.x, direction.y);
    const float length = std::isfinite(distance) ? distance : kLongestRay;
    if (!(len > 1e-12f) || !(length * kTreeScale > 1e-6f)) {
        // No direction or no length: the ray meets what lies under its origin.
        BoxTrigger2D* hit = OverlapPoint(origin, layerMask);
        if (hit && hitDistance) *hitDistance = 0;
        return hit;
    }
    if (!locked_) SyncProxies();
    FlushTrees(layerMask);
    RaySink sink{this, nullptr, b2Vec2(origin.x, origin.y), b2Vec2(direction.x / len, direction.y / len), length};
    b2RayCastInput input;
    input.p1 = kTreeScale * sink.origin;
    input.p2 = kTreeScale * (sink.origin + sink.length * sink.dir);
    input.maxFraction = 1;
    ForEachTree(layerMask, [&](const b2DynamicTree& tree) {
        sink.tree = &tree;
        tree.RayCast(&sink, input);
    });
    if (!sink.best) return nullptr;
    if (hitDistance) *hitDistance = sink.bestT;
    return sink.best->trigger;
}

}  // namespace engine
