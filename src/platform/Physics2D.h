// Box triggers and the point and ray queries, on Box2D's broad phase alone
// (no b2World: the game has no rigid bodies).
//
// Each physics step (Engine::Step calls Step, then DeliverEvents):
//   1. sync: every trigger's world box is recomputed; boxes that changed move
//      their proxy (the tree keeps fat boxes, so slow movers rarely re-insert);
//   2. candidates: the broad phase reports new pairs of proxies whose fat
//      boxes meet; pairs on layers that do not meet (LayerMatrix) are dropped;
//   3. contacts: each candidate whose boxes changed is tested exactly, and a
//      change of its touching state is buffered as an enter or exit.
// DeliverEvents then calls OnTriggerExit2D, then OnTriggerEnter2D, on every
// enabled component of both objects, pairs in the objects' creation order and
// the older object first.
//
// Callbacks may create, enable, disable or destroy triggers: proxies made
// during a delivery meet others from the next step, and exits owed by a
// disabled trigger go out with the next delivery. A trigger being destroyed
// hands its owed exits to its partners at once, while it can still be named;
// a destroyed object receives none.
//
// Queries see the current placement of every trigger, not the last step's.
#pragma once

#include <box2d/b2_broad_phase.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "LayerMatrix.h"
#include "Math.h"
#include "Ref.h"

namespace engine {

class Engine;
class GameObject;
class BoxTrigger2D;

// Layer 2 ("Ignore Raycast") is skipped by queries unless asked for.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kAllLayers = ~0u;
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

class Physics2D {
public:
    explicit Physics2D(Engine& e);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // One physics step: sync boxes, find candidates, buffer enters and exits.
    void Step();
    // Calls the buffered callbacks; those they cause wait for the next delivery.
    void DeliverEvents();

    LayerMatrix& layers() { return layers_; }
    const LayerMatrix& layers() const { return layers_; }

    // The enabled trigger whose box holds the point (edges included) and whose
    // layer is in the mask; of several, the one on the oldest object.
    BoxTrigger2D* OverlapPoint(Vec2 world, std::uint32_t layerMask = kDefaultRaycastLayers);
    // The first trigger along the ray; one holding the origin is hit at distance 0.
    // A zero direction asks for the trigger under the origin (what a ray
    // straight into the screen of an orthographic camera meets).
    BoxTrigger2D* Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                          std::uint32_t layerMask = kDefaultRaycastLayers, float* hitDistance = nullptr);

    // --- counts, for tests and benchmarks ---
    std::size_t triggerCount() const { return proxies_.size() - freeProxies_.size(); }
    std::size_t candidatePairCount() const { return pairs_.size() - freePairs_.size(); }
    std::size_t touchingPairCount() const;

private:
    friend class BoxTrigger2D;
    struct PairSink;
    struct PointSink;
    struct RaySink;

    // One registered trigger.
    struct Proxy {
        BoxTrigger2D* trigger = nullptr;  // null: free record
        GameObject* object = nullptr;
        b2AABB box{};                     // exact world box
        std::uint64_t objectSerial = 0;   // sort key: the object's creation order
        std::uint64_t triggerSerial = 0;  // then the trigger's, for two on one object
        std::int32_t proxyId = b2BroadPhase::e_nullProxy;
        int layer = 0;
        std::uint64_t changedAt = 0;      // number of the step that must re-test its pairs
        std::vector<std::int32_t> pairs;  // candidate pairs naming this proxy
    };
    // Two proxies whose fat boxes meet; `a` sorts before `b`.
    struct Pair {
        std::int32_t a = -1, b = -1;  // -1: free record
        bool touching = false;
    };
    struct Event {
        Ref<BoxTrigger2D> a, b;  // a on the older object
        std::uint64_t keyA = 0, keyB = 0, subA = 0, subB = 0, seq = 0;
        bool enter = false;
    };

    void Add(BoxTrigger2D& t);
    // Drops the trigger's pairs (exits owed for touching ones) and its proxy.
    void Remove(BoxTrigger2D& t, bool owesExits);
    // Delivers now the owed exits that name this trigger (it is about to go).
    void HandOverExits(BoxTrigger2D& t);

    void SyncProxies();
    void AddCandidate(std::int32_t s1, std::int32_t s2);
    void UpdateContacts(bool refilter);
    void Notify(BoxTrigger2D& self, BoxTrigger2D& other, bool enter);
    void DestroyPair(std::int32_t id);
    void Queue(const Proxy& a, const Proxy& b, bool enter);
    void Deliver(std::vector<Event>& events);
    bool Before(const Proxy& x, const Proxy& y) const;

    Engine& engine_;
    LayerMatrix layers_;
    b2BroadPhase broadPhase_;
    std::vector<Proxy> proxies_;
    std::vector<std::int32_t> freeProxies_;
    std::vector<Pair> pairs_;
    std::vector<std::int32_t> freePairs_;
    std::vector<Event> events_;      // buffered for the next delivery
    std::vector<Event> delivering_;  // the delivery in progress (kept for its capacity)
    std::uint64_t seq_ = 0;            // order of buffering, the last sort key
    std::uint64_t step_ = 1;           // number of the coming step
    std::uint64_t matrixVersion_ = 0;  // the layer matrix the pairs were filtered with
    bool locked_ = false;              // inside Step: the tree must not change
    bool inDelivery_ = false;          // callbacks are running
};

}  // namespace engine
