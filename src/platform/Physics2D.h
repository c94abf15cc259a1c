// Box triggers and the point and ray queries. The queries search Box2D's
// dynamic AABB tree (the tree under b2BroadPhase; no b2World: the game has no
// rigid bodies), one tree per layer in use; the step finds touching pairs by
// sort and sweep on x, over one list per layer.
//
// Each physics step (Engine::Step calls Step, then DeliverEvents):
//   1. sync: every trigger's world box is recomputed (its tree takes it in
//      when a query next searches that tree);
//   2. sort: each layer's list of x extents is refreshed and insertion-sorted
//      (boxes move little between steps, so it is nearly sorted already);
//   3. sweep: for each two layers that meet (LayerMatrix), the boxes of the
//      shorter list look up the ones of the longer list that may overlap on
//      x (a binary search, bounded by the widest box there) and test them
//      exactly. Crowds on a layer that does not meet itself (enemies) never
//      look at each other. A pair that starts touching is buffered as an
//      enter; a touching pair the sweep no longer finds, as an exit.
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

#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "LayerMatrix.h"
#include "Math.h"
#include "TriggerEvents.h"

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
    // Pairs the step tracks: the touching ones.
    std::size_t candidatePairCount() const { return pairs_.size() - freePairs_.size(); }
    std::size_t touchingPairCount() const { return candidatePairCount(); }

private:
    friend class BoxTrigger2D;
    struct PointSink;
    struct RaySink;

    // What the sync reads of a registered trigger besides its box, dense by
    // slot (beside proxies_), so a pass over a thousand triggers stays in a
    // few kilobytes.
    struct Hot {
        int layer = 0;
        std::int32_t proxyId = -1;    // in trees_[layer]; -1 while the layer or the box is broken
    };
    // The rest of a registered trigger, read when pairs change.
    struct Proxy {
        BoxTrigger2D* trigger = nullptr;  // null: free record
        GameObject* object = nullptr;
        std::uint64_t objectSerial = 0;   // sort key: the object's creation order
        std::uint64_t triggerSerial = 0;  // then the trigger's, for two on one object
        std::vector<std::int32_t> pairs;  // touching pairs naming this proxy
    };
    // Two touching proxies; `a` sorts before `b`.
    struct Pair {
        std::int32_t a = -1, b = -1;  // -1: free record
        std::uint64_t seen = 0;       // number of the last step that found them touching
    };
    // A proxy's x extent in its layer's list.
    struct Span {
        float lo = 0, hi = 0;
        std::int32_t slot = -1;
    };
    void Add(BoxTrigger2D& t);
    // Drops the trigger's pairs (exits owed for them) and its proxy.
    void Remove(BoxTrigger2D& t, bool owesExits);
    // Delivers now the owed exits that name this trigger (it is about to go).
    void HandOverExits(BoxTrigger2D& t);

    void Insert(std::int32_t slot);   // into the tree and the list of its layer
    void Extract(std::int32_t slot);  // out of them
    void FlushTrees(std::uint32_t layerMask);
    void SyncProxies();
    void SortSpans();
    void SweepLayer(int layer);                  // a layer that meets itself
    void SweepLayers(int small, int large);      // two layers that meet
    void Touch(std::int32_t s1, std::int32_t s2);  // found touching this step
    void DropParted();                           // exits for the pairs not found
    void DestroyPair(std::int32_t id);
    std::int32_t TakeProxySlot();
    void Queue(std::int32_t a, std::int32_t b, bool enter);
    bool Before(const Proxy& x, const Proxy& y) const;
    template <typename F>
    void ForEachTree(std::uint32_t layerMask, F&& f);

    Engine& engine_;
    LayerMatrix layers_;
    std::array<std::unique_ptr<b2DynamicTree>, LayerMatrix::kLayerCount> trees_;  // made on first use
    std::array<std::int32_t, LayerMatrix::kLayerCount> treeSizes_{};
    std::uint32_t usedLayers_ = 0;  // bit L set while trees_[L] holds a proxy
    std::vector<Proxy> proxies_;
    std::vector<Hot> hot_;                 // by slot, as proxies_
    std::vector<b2AABB> boxes_;            // by slot: exact world boxes, all the sort and sweep read
    std::vector<BoxTrigger2D*> triggers_;  // by slot, for the sync; null: free
    std::vector<std::int32_t> hints_;      // by slot: the pair it was last found in, maybe gone since
    std::vector<std::int32_t> freeProxies_;
    // Per layer, the x extents of the proxies in its tree, sorted by `lo` at
    // each step, and the widest of them then.
    std::array<std::vector<Span>, LayerMatrix::kLayerCount> spans_;
    std::array<float, LayerMatrix::kLayerCount> widest_{};
    std::vector<Pair> pairs_;
    std::vector<std::int32_t> freePairs_;
    TriggerEvents events_;
    std::uint64_t step_ = 1;  // number of the coming step
    bool locked_ = false;     // inside Step: the lists must not change
};

}  // namespace engine
