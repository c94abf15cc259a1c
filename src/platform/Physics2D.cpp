// The trigger step, the delivery of enter and exit callbacks, and the queries.
#include "Physics2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "BoxTrigger2D.h"
#include "Engine.h"
#include "GameObject.h"

namespace engine {

namespace {

// Tree units per world unit. Box2D pads every fat box by 0.1 tree units, so
// this makes the pad one world unit: a walker re-inserts only every metre or so.
constexpr float kTreeScale = 0.1f;
// "Unlimited" ray length, world units: far beyond any level.
constexpr float kLongestRay = 1.0e6f;

void* ToUserData(std::int32_t slot) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(slot)); }
std::int32_t ToSlot(void* userData) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(userData)); }

b2AABB ToTree(const b2AABB& world) {
    b2AABB t;
    t.lowerBound = kTreeScale * world.lowerBound;
    t.upperBound = kTreeScale * world.upperBound;
    return t;
}

bool SameBox(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x == b.lowerBound.x && a.lowerBound.y == b.lowerBound.y && a.upperBound.x == b.upperBound.x &&
           a.upperBound.y == b.upperBound.y;
}

// Boxes that only share an edge do not overlap.
bool Overlap(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x < b.upperBound.x && b.lowerBound.x < a.upperBound.x && a.lowerBound.y < b.upperBound.y &&
           b.lowerBound.y < a.upperBound.y;
}

bool InMask(int layer, std::uint32_t mask) { return LayerMatrix::Valid(layer) && ((mask >> layer) & 1u); }

// False when the transform gave NaN or infinity; the proxy then keeps its last box.
bool WorldBox(const BoxTrigger2D& t, b2AABB& out) {
    const Rect r = t.worldBounds();
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return false;
    out.lowerBound.Set(r.x, r.y);
    out.upperBound.Set(r.x + r.w, r.y + r.h);
    return true;
}

}  // namespace

// Receives the broad phase's new candidate pairs.
struct Physics2D::PairSink {
    Physics2D* self;
    void AddPair(void* a, void* b) { self->AddCandidate(ToSlot(a), ToSlot(b)); }
};

// Keeps the oldest trigger whose exact box holds the point.
struct Physics2D::PointSink {
    Physics2D* self;
    b2Vec2 p;
    std::uint32_t mask;
    const Proxy* best = nullptr;
    bool QueryCallback(std::int32_t proxyId) {
        const Proxy& x = self->proxies_[static_cast<std::size_t>(ToSlot(self->broadPhase_.GetUserData(proxyId)))];
        if (!InMask(x.layer, mask)) return true;
        if (p.x < x.box.lowerBound.x || p.x > x.box.upperBound.x || p.y < x.box.lowerBound.y || p.y > x.box.upperBound.y)
            return true;
        if (!best || self->Before(x, *best)) best = &x;
        return true;
    }
};

// Keeps the nearest trigger along the ray, the oldest of equally near ones.
struct Physics2D::RaySink {
    Physics2D* self;
    b2Vec2 origin, dir;  // world units, dir of length 1
    float length;
    std::uint32_t mask;
    const Proxy* best = nullptr;
    float bestT = 0;
    float RayCastCallback(const b2RayCastInput& input, std::int32_t proxyId) {
        const Proxy& x = self->proxies_[static_cast<std::size_t>(ToSlot(self->broadPhase_.GetUserData(proxyId)))];
        if (!InMask(x.layer, mask)) return input.maxFraction;
        // Slab test on the exact box; an origin inside gives t = 0.
        float tMin = 0, tMax = length;
        const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
        const float lo[2] = {x.box.lowerBound.x, x.box.lowerBound.y}, hi[2] = {x.box.upperBound.x, x.box.upperBound.y};
        for (int i = 0; i < 2; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (o[i] < lo[i] || o[i] > hi[i]) return input.maxFraction;
                continue;
            }
            float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            tMin = std::max(tMin, t1);
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return input.maxFraction;
        }
        if (!best || tMin < bestT || (tMin == bestT && self->Before(x, *best))) {
            best = &x;
            bestT = tMin;
        }
        return input.maxFraction;  // no clipping: a tie further on must still be seen
    }
};

Physics2D::Physics2D(Engine& e) : engine_(e) {}
Physics2D::~Physics2D() = default;

bool Physics2D::Before(const Proxy& x, const Proxy& y) const {
    if (x.objectSerial != y.objectSerial) return x.objectSerial < y.objectSerial;
    return x.triggerSerial < y.triggerSerial;
}

// --- registration ---

void Physics2D::Add(BoxTrigger2D& t) {
    assert(!locked_ && "Physics2D: a trigger cannot join during the broad-phase update");
    if (locked_ || t.slot_ >= 0) return;
    std::int32_t slot;
    if (!freeProxies_.empty()) {
        slot = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        slot = static_cast<std::int32_t>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    p.trigger = &t;
    p.object = &t.gameObject();
    p.objectSerial = p.object->serial();
    p.triggerSerial = t.serial();
    p.layer = p.object->layer;
    p.box = b2AABB{};
    WorldBox(t, p.box);
    p.changedAt = step_;
    p.proxyId = broadPhase_.CreateProxy(ToTree(p.box), ToUserData(slot));
    t.slot_ = slot;
}

void Physics2D::Remove(BoxTrigger2D& t, bool owesExits) {
    assert(!locked_ && "Physics2D: a trigger cannot leave during the broad-phase update");
    if (locked_ || t.slot_ < 0) return;
    const std::int32_t slot = t.slot_;
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    for (std::int32_t id : p.pairs) {
        Pair& pair = pairs_[static_cast<std::size_t>(id)];
        if (pair.touching && owesExits)
            Queue(proxies_[static_cast<std::size_t>(pair.a)], proxies_[static_cast<std::size_t>(pair.b)], false);
        auto& theirs = proxies_[static_cast<std::size_t>(pair.a == slot ? pair.b : pair.a)].pairs;
        if (auto it = std::find(theirs.begin(), theirs.end(), id); it != theirs.end()) {
            *it = theirs.back();
            theirs.pop_back();
        }
        pair = Pair{};
        freePairs_.push_back(id);
    }
    p.pairs.clear();
    broadPhase_.DestroyProxy(p.proxyId);
    p.proxyId = b2BroadPhase::e_nullProxy;
    p.trigger = nullptr;
    p.object = nullptr;
    freeProxies_.push_back(slot);
    t.slot_ = -1;
}

void Physics2D::HandOverExits(BoxTrigger2D& t) {
    if (engine_.tearingDown()) return;
    auto names = [&t](const Event& e) { return e.a.get() == &t || e.b.get() == &t; };
    if (std::none_of(events_.begin(), events_.end(), names)) return;
    // Rare (a destruction): a local list, since this can run inside another delivery.
    std::vector<Event> now;
    auto keep = std::stable_partition(events_.begin(), events_.end(), [&](const Event& e) { return !names(e); });
    std::move(keep, events_.end(), std::back_inserter(now));
    events_.erase(keep, events_.end());
    const bool outer = inDelivery_;
    inDelivery_ = true;
    Deliver(now);
    inDelivery_ = outer;
}

// --- the step ---

void Physics2D::SyncProxies() {
    for (Proxy& p : proxies_) {
        if (!p.trigger) continue;
        const int layer = p.object->layer;
        if (layer != p.layer) {
            p.layer = layer;
            p.changedAt = step_;
            broadPhase_.TouchProxy(p.proxyId);  // pairs the old layer filtered out may now form
        }
        b2AABB box;
        if (!WorldBox(*p.trigger, box) || SameBox(box, p.box)) continue;
        const b2Vec2 moved = kTreeScale * (box.GetCenter() - p.box.GetCenter());
        p.box = box;
        p.changedAt = step_;
        broadPhase_.MoveProxy(p.proxyId, ToTree(box), moved);
    }
}

void Physics2D::Step() {
    assert(!locked_ && !inDelivery_ && "Physics2D::Step is not re-entrant");
    const bool refilter = layers_.version() != matrixVersion_;
    if (refilter) {
        matrixVersion_ = layers_.version();
        for (Proxy& p : proxies_)
            if (p.trigger) broadPhase_.TouchProxy(p.proxyId);
    }
    SyncProxies();
    locked_ = true;
    PairSink sink{this};
    broadPhase_.UpdatePairs(&sink);
    UpdateContacts(refilter);
    locked_ = false;
    ++step_;
}

void Physics2D::AddCandidate(std::int32_t s1, std::int32_t s2) {
    const Proxy& p1 = proxies_[static_cast<std::size_t>(s1)];
    const Proxy& p2 = proxies_[static_cast<std::size_t>(s2)];
    if (p1.object == p2.object) return;  // two boxes of one object never meet
    if (!layers_.Collides(p1.layer, p2.layer)) return;
    const std::int32_t a = Before(p1, p2) ? s1 : s2, b = a == s1 ? s2 : s1;
    // Already a candidate? The shorter list is the cheaper to search.
    const auto& la = proxies_[static_cast<std::size_t>(a)].pairs;
    const auto& lb = proxies_[static_cast<std::size_t>(b)].pairs;
    for (std::int32_t id : la.size() <= lb.size() ? la : lb) {
        const Pair& q = pairs_[static_cast<std::size_t>(id)];
        if (q.a == a && q.b == b) return;
    }
    std::int32_t id;
    if (!freePairs_.empty()) {
        id = freePairs_.back();
        freePairs_.pop_back();
    } else {
        id = static_cast<std::int32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    pairs_[static_cast<std::size_t>(id)] = Pair{a, b, false};
    proxies_[static_cast<std::size_t>(a)].pairs.push_back(id);
    proxies_[static_cast<std::size_t>(b)].pairs.push_back(id);
}

void Physics2D::UpdateContacts(bool refilter) {
    for (std::size_t id = 0; id < pairs_.size(); ++id) {
        Pair& pair = pairs_[id];
        if (pair.a < 0) continue;
        const Proxy& a = proxies_[static_cast<std::size_t>(pair.a)];
        const Proxy& b = proxies_[static_cast<std::size_t>(pair.b)];
        // A new pair always has a proxy that changed (it moved, joined or changed layer).
        if (!refilter && a.changedAt != step_ && b.changedAt != step_) continue;
        // Like a contact list: a candidate lives while the fat boxes meet.
        const bool keep = broadPhase_.TestOverlap(a.proxyId, b.proxyId) && layers_.Collides(a.layer, b.layer);
        const bool touching = keep && Overlap(a.box, b.box);
        if (touching != pair.touching) {
            pair.touching = touching;
            Queue(a, b, touching);
        }
        if (!keep) DestroyPair(static_cast<std::int32_t>(id));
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

void Physics2D::Queue(const Proxy& a, const Proxy& b, bool enter) {
    Event e;
    e.a = a.trigger;
    e.b = b.trigger;
    e.keyA = a.objectSerial;
    e.keyB = b.objectSerial;
    e.subA = a.triggerSerial;
    e.subB = b.triggerSerial;
    e.seq = seq_++;
    e.enter = enter;
    events_.push_back(std::move(e));
}

void Physics2D::DeliverEvents() {
    if (events_.empty()) return;
    // Events raised by the callbacks collect in events_ for the next delivery.
    std::swap(events_, delivering_);
    inDelivery_ = true;
    Deliver(delivering_);
    inDelivery_ = false;
    delivering_.clear();
}

void Physics2D::Deliver(std::vector<Event>& events) {
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        if (x.enter != y.enter) return !x.enter;  // exits first
        if (x.keyA != y.keyA) return x.keyA < y.keyA;
        if (x.keyB != y.keyB) return x.keyB < y.keyB;
        if (x.subA != y.subA) return x.subA < y.subA;
        if (x.subB != y.subB) return x.subB < y.subB;
        return x.seq < y.seq;
    });
    for (const Event& e : events) {
        BoxTrigger2D* a = e.a.get();
        BoxTrigger2D* b = e.b.get();
        if (!a || !b) continue;  // cannot happen while destruction is deferred; cheap to check
        Notify(*a, *b, e.enter);  // the older object first
        Notify(*b, *a, e.enter);
    }
}

void Physics2D::Notify(BoxTrigger2D& self, BoxTrigger2D& other, bool enter) {
    GameObject& obj = self.gameObject();
    // Index loop over the count at the start: a component added by a callback waits.
    const std::size_t n = obj.componentCount();
    for (std::size_t i = 0; i < n && i < obj.componentCount(); ++i) {
        if (obj.destroyed()) return;
        Component* c = obj.component(i);
        if (!c->isActiveAndEnabled()) continue;
        if (enter) c->OnTriggerEnter2D(other);
        else c->OnTriggerExit2D(other);
    }
}

// --- queries ---

BoxTrigger2D* Physics2D::OverlapPoint(Vec2 world, std::uint32_t layerMask) {
    if (!locked_) SyncProxies();
    PointSink sink{this, b2Vec2(world.x, world.y), layerMask};
    b2AABB q;
    q.lowerBound = kTreeScale * sink.p;
    q.upperBound = q.lowerBound;
    broadPhase_.Query(&sink, q);
    return sink.best ? sink.best->trigger : nullptr;
}

BoxTrigger2D* Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                 float* hitDistance) {
    const float len = std::hypot(direction.x, direction.y);
    if (!(len > 1e-12f) || !(distance > 0)) {
        // No direction or no length: the ray meets what lies under its origin.
        BoxTrigger2D* hit = OverlapPoint(origin, layerMask);
        if (hit && hitDistance) *hitDistance = 0;
        return hit;
    }
    if (!locked_) SyncProxies();
    RaySink sink{this, b2Vec2(origin.x, origin.y), b2Vec2(direction.x / len, direction.y / len),
                 std::isfinite(distance) ? distance : kLongestRay, layerMask};
    b2RayCastInput input;
    input.p1 = kTreeScale * sink.origin;
    input.p2 = kTreeScale * (sink.origin + sink.length * sink.dir);
    input.maxFraction = 1;
    broadPhase_.RayCast(&sink, input);
    if (!sink.best) return nullptr;
    if (hitDistance) *hitDistance = sink.bestT;
    return sink.best->trigger;
}

}  // namespace engine
