// The trigger step: registration, the per-layer trees, the pair search and
// the contact tests; and the point and ray queries.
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

// Collects the candidates of one moved proxy from one layer's tree.
struct Physics2D::PairSink {
    Physics2D* self;
    const b2DynamicTree* tree;
    std::int32_t slot;
    std::uint64_t step;
    bool QueryCallback(std::int32_t proxyId) {
        const std::int32_t other = ToSlot(tree->GetUserData(proxyId));
        if (other == slot) return true;
        // Both moved: both search, and the lower slot reports the pair.
        if (other < slot && self->proxies_[static_cast<std::size_t>(other)].movedAt == step) return true;
        self->AddCandidate(slot, other);
        return true;
    }
};

// Keeps the oldest trigger whose exact box holds the point.
struct Physics2D::PointSink {
    Physics2D* self;
    const b2DynamicTree* tree;
    b2Vec2 p;
    const Proxy* best = nullptr;
    bool QueryCallback(std::int32_t proxyId) {
        const auto slot = static_cast<std::size_t>(ToSlot(tree->GetUserData(proxyId)));
        const Proxy& x = self->proxies_[slot];
        if (!Holds(self->hot_[slot].box, p)) return true;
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
        if (!RayEntry(origin, dir, length, self->hot_[slot].box, tMin)) return input.maxFraction;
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
    marks_.resize(n);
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
    if (!LayerMatrix::Valid(h.layer) || !Finite(h.box)) return;  // meets nothing until both are sound
    const auto l = static_cast<std::size_t>(h.layer);
    if (!trees_[l]) trees_[l] = std::make_unique<b2DynamicTree>();
    h.proxyId = trees_[l]->CreateProxy(ToTree(h.box), ToUserData(slot));
    h.fat = trees_[l]->GetFatAABB(h.proxyId);
    MarkRegrown(slot);
    proxies_[static_cast<std::size_t>(slot)].stale = false;
    ++treeSizes_[l];
    usedLayers_ |= 1u << h.layer;
    MarkMoved(slot);
}

void Physics2D::Extract(std::int32_t slot) {
    Hot& h = hot_[static_cast<std::size_t>(slot)];
    if (h.proxyId < 0) return;
    const auto l = static_cast<std::size_t>(h.layer);
    trees_[l]->DestroyProxy(h.proxyId);
    h.proxyId = -1;
    if (--treeSizes_[l] == 0) usedLayers_ &= ~(1u << h.layer);
}

void Physics2D::MarkRegrown(std::int32_t slot) {
    Marks& m = marks_[static_cast<std::size_t>(slot)];
    m.changed = step_;
    m.regrown = step_;
}

void Physics2D::MarkMoved(std::int32_t slot) {
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    if (p.movedAt == step_) return;
    p.movedAt = step_;
    moved_.push_back(slot);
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
    h.box = WorldBox(t);  // a broken (NaN) one keeps it out of the tree until it mends
    MarkRegrown(slot);
    p.movedAt = 0;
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
        if (pair.touching && owesExits) Queue(pair.a, pair.b, false);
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
    p.movedAt = 0;  // a stale entry in moved_ is skipped
    freeProxies_.push_back(slot);
    t.slot_ = -1;
}

// --- the step ---

void Physics2D::SyncProxies() {
    // The trigger and its object are two dependent cache misses each in a
    // large scene: the trigger is fetched a few slots ahead, its object (the
    // trigger then in cache) half as far ahead.
    constexpr std::size_t kAhead = 8;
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
            if (Finite(box)) h.box = box;
            MarkRegrown(slot);
            Insert(slot);
            continue;
        }
        // NaN never equals itself, so a broken box always reaches the finite
        // test; it then keeps its last good box.
        if (SameBox(box, h.box) || !Finite(box)) continue;
        const b2AABB last = h.box;
        h.box = box;
        marks_[i].changed = step_;
        if (h.proxyId < 0) {
            Insert(slot);  // born broken; on a layer outside 0-31 it still waits
            continue;
        }
        const b2AABB treeBox = ToTree(box);
        if (FitsFatBox(h.fat, treeBox)) continue;
        // Out of its fat box: the tree node follows when someone searches that
        // tree (FlushTrees); the proxy searches for new pairs now.
        h.fat = FatBox(treeBox, kTreeScale * (box.GetCenter() - last.GetCenter()));
        marks_[i].regrown = step_;
        Proxy& p = proxies_[i];
        if (!p.stale) {
            p.stale = true;
            stale_[static_cast<std::size_t>(h.layer)].push_back(slot);
            staleLayers_ |= 1u << h.layer;
        }
        MarkMoved(slot);
    }
}

void Physics2D::FlushTrees(std::uint32_t layerMask) {
    for (std::uint32_t bits = layerMask & staleLayers_; bits; bits &= bits - 1) {
        const int layer = std::countr_zero(bits);
        b2DynamicTree& tree = *trees_[static_cast<std::size_t>(layer)];
        auto& list = stale_[static_cast<std::size_t>(layer)];
        for (std::int32_t slot : list) {
            Proxy& p = proxies_[static_cast<std::size_t>(slot)];
            const Hot& h = hot_[static_cast<std::size_t>(slot)];
            if (!p.stale || h.layer != layer || h.proxyId < 0) continue;  // left or re-made since
            // The node ends up holding the fat box (MoveProxy pads it once
            // more), which is all a search needs: it finds every proxy whose
            // fat box meets its own, and maybe a few more that the pair test drops.
            tree.MoveProxy(h.proxyId, h.fat, b2Vec2_zero);
            p.stale = false;
        }
        list.clear();
    }
    staleLayers_ &= ~layerMask;
}

void Physics2D::Step() {
    assert(!locked_ && !events_.delivering() && "Physics2D::Step is not re-entrant");
    const bool refilter = layers_.version() != matrixVersion_;
    if (refilter) {
        // Pairs the old matrix filtered out may now form: everyone searches again.
        matrixVersion_ = layers_.version();
        for (std::size_t i = 0; i < proxies_.size(); ++i)
            if (proxies_[i].trigger) MarkMoved(static_cast<std::int32_t>(i));
    }
    SyncProxies();
    locked_ = true;
    FindNewPairs();
    UpdateContacts(refilter);
    locked_ = false;
    moved_.clear();
    ++step_;
}

void Physics2D::FindNewPairs() {
    // The trees searched must hold current fat boxes.
    std::uint32_t searched = 0;
    for (std::int32_t slot : moved_) searched |= layers_.Mask(hot_[static_cast<std::size_t>(slot)].layer);
    FlushTrees(searched);
    for (std::int32_t slot : moved_) {
        const Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        const Hot& h = hot_[static_cast<std::size_t>(slot)];
        if (!p.trigger || h.proxyId < 0 || p.movedAt != step_) continue;  // removed since
        PairSink sink{this, nullptr, slot, step_};
        const b2AABB fat = h.fat;  // AddCandidate may grow proxies_' pair lists, not proxies_
        ForEachTree(layers_.Mask(h.layer), [&](const b2DynamicTree& tree) {
            sink.tree = &tree;
            tree.Query(&sink, fat);
        });
    }
}

void Physics2D::AddCandidate(std::int32_t s1, std::int32_t s2) {
    const Proxy& p1 = proxies_[static_cast<std::size_t>(s1)];
    const Proxy& p2 = proxies_[static_cast<std::size_t>(s2)];
    if (p1.object == p2.object) return;  // two boxes of one object never meet
    if (!layers_.Collides(hot_[static_cast<std::size_t>(s1)].layer, hot_[static_cast<std::size_t>(s2)].layer)) return;
    const std::int32_t a = Before(p1, p2) ? s1 : s2, b = a == s1 ? s2 : s1;
    // Already a candidate? The shorter list is the cheaper to search.
    const auto& la = proxies_[static_cast<std::size_t>(a)].pairs;
    const auto& lb = proxies_[static_cast<std::size_t>(b)].pairs;
    for (std::int32_t id : la.size() <= lb.size() ? la : lb) {
        const Pair& q = pairs_[static_cast<std::size_t>(id)];
        if (q.a == a && q.b == b) return;
    }
    const std::int32_t id = TakeSlot(pairs_, freePairs_);
    pairs_[static_cast<std::size_t>(id)] = Pair{a, b};
    proxies_[static_cast<std::size_t>(a)].pairs.push_back(id);
    proxies_[static_cast<std::size_t>(b)].pairs.push_back(id);
}

[[gnu::always_inline]] inline void Physics2D::TestPair(std::int32_t id, bool full) {
    Pair& pair = pairs_[static_cast<std::size_t>(id)];
    const Hot& a = hot_[static_cast<std::size_t>(pair.a)];
    const Hot& b = hot_[static_cast<std::size_t>(pair.b)];
    // Like a contact list: a candidate lives while the fat boxes meet. The
    // tests are bitwise rather than short-circuit: mostly unpredictable branches
    // cost more than the few compares they would save.
    const bool keep = !full || (static_cast<int>(FatOverlap(a.fat, b.fat)) &
                                static_cast<int>(layers_.Collides(a.layer, b.layer)));
    const bool touching = static_cast<int>(keep) & static_cast<int>(Overlap(a.box, b.box));
    if (touching != pair.touching) {
        pair.touching = touching;
        Queue(pair.a, pair.b, touching);
    }
    if (!keep) DestroyPair(id);
}

void Physics2D::UpdateContacts(bool refilter) {
    // Only pairs with a changed proxy can change (a new pair always has one:
    // it moved, joined or changed layer). One sequential pass over the pairs
    // beats walking each changed proxy's list: that reads two scattered
    // records per pair instead of one, and the change marks are one dense array.
    for (std::size_t id = 0; id < pairs_.size(); ++id) {
        const Pair& pair = pairs_[id];
        if (pair.a < 0) continue;
        const Marks& ma = marks_[static_cast<std::size_t>(pair.a)];
        const Marks& mb = marks_[static_cast<std::size_t>(pair.b)];
        if (!refilter && ma.changed != step_ && mb.changed != step_) continue;
        TestPair(static_cast<std::int32_t>(id), refilter || ma.regrown == step_ || mb.regrown == step_);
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

std::size_t Physics2D::touchingPairCount() const {
    return static_cast<std::size_t>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.a >= 0 && p.touching; }));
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
