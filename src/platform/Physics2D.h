// Box triggers and the point and ray queries, on Box2D's dynamic AABB tree
// (the tree under b2BroadPhase; no b2World: the game has no rigid bodies).
//
// There is one tree per layer in use, and the pair search is ours rather
// than b2BroadPhase's: a moved box queries only the trees of the layers its
// own layer meets, so crowds on a layer that does not meet itself (enemies)
// never search each other. b2BroadPhase, with a single tree, would report
// every enemy-enemy pair for us to drop, which made it the frame's largest cost.
//
// Each physics step (Engine::Step calls Step, then DeliverEvents):
//   1. sync: every trigger's world box is recomputed; a box that leaves its
//      fat box (the box padded by a world unit, see TriggerBoxes.h) gets a
//      new one, so a slow walker does this about once a metre;
//   2. candidates: each proxy with a new fat box searches the trees of the
//      layers its layer meets (LayerMatrix) for new candidate pairs; a tree
//      takes in its proxies' new fat boxes just before it is searched;
//   3. contacts: each candidate with a changed box is tested exactly; it is
//      dropped when the fat boxes part, and a change of its touching state
//      is buffered as an enter or exit.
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
    std::size_t candidatePairCount() const { return pairs_.size() - freePairs_.size(); }
    std::size_t touchingPairCount() const;

private:
    friend class BoxTrigger2D;
    struct PairSink;
    struct PointSink;
    struct RaySink;

    // What every step reads of a registered trigger, dense by slot (beside
    // proxies_): the sync and the pair test touch only these arrays, so a
    // pass over a thousand triggers stays in a few kilobytes.
    struct Hot {
        b2AABB box{};                 // exact world box
        b2AABB fat{};                 // its tree's fat box, tree units
        int layer = 0;
        std::int32_t proxyId = -1;    // in trees_[layer]; -1 while the layer or the box is broken
    };
    // The rest of a registered trigger, read when pairs change.
    struct Proxy {
        BoxTrigger2D* trigger = nullptr;  // null: free record
        GameObject* object = nullptr;
        bool stale = false;               // the tree node still has an older fat box
        std::uint64_t movedAt = 0;        // number of the step that must search for its new pairs
        std::uint64_t objectSerial = 0;   // sort key: the object's creation order
        std::uint64_t triggerSerial = 0;  // then the trigger's, for two on one object
        std::vector<std::int32_t> pairs;  // candidate pairs naming this proxy
    };
    // Two proxies whose fat boxes meet; `a` sorts before `b`.
    struct Pair {
        std::int32_t a = -1, b = -1;  // -1: free record
        bool touching = false;
    };
    void Add(BoxTrigger2D& t);
    // Drops the trigger's pairs (exits owed for touching ones) and its proxy.
    void Remove(BoxTrigger2D& t, bool owesExits);
    // Delivers now the owed exits that name this trigger (it is about to go).
    void HandOverExits(BoxTrigger2D& t);

    void Insert(std::int32_t slot);   // into the tree of its layer
    void Extract(std::int32_t slot);  // out of it
    void MarkMoved(std::int32_t slot);
    void FlushTrees(std::uint32_t layerMask);
    void SyncProxies();
    void FindNewPairs();
    void AddCandidate(std::int32_t s1, std::int32_t s2);
    void UpdateContacts(bool refilter);
    void TestPair(std::int32_t id, bool full);
    void MarkRegrown(std::int32_t slot);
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
    std::vector<Hot> hot_;                  // by slot, as proxies_
    // By slot, the number of the step that must re-test its pairs: `changed`
    // when its box moved, `regrown` when its fat box or layer changed too. A
    // live pair's fat boxes met and its layers collided when last tested, so
    // only a regrown proxy (or a new matrix) can part it; the others' pairs
    // need the exact test alone.
    struct Marks {
        std::uint64_t changed = 0;
        std::uint64_t regrown = 0;
    };
    std::vector<Marks> marks_;
    std::vector<BoxTrigger2D*> triggers_;   // by slot, for the sync; null: free
    std::vector<std::int32_t> freeProxies_;
    std::vector<std::int32_t> moved_;  // proxies that left their fat box since the last step
    // Per layer, proxies whose tree node lags their fat box. A tree is brought
    // up to date only before it is searched, so a crowd on a layer that no
    // moving layer meets (enemies among still zones) never pays for re-inserts.
    std::array<std::vector<std::int32_t>, LayerMatrix::kLayerCount> stale_;
    std::uint32_t staleLayers_ = 0;  // bit L set while stale_[L] is not empty
    std::vector<Pair> pairs_;
    std::vector<std::int32_t> freePairs_;
    TriggerEvents events_;
    std::uint64_t step_ = 1;           // number of the coming step
    std::uint64_t matrixVersion_ = 0;  // the layer matrix the pairs were filtered with
    bool locked_ = false;              // inside Step: the trees must not change
};

}  // namespace engine
