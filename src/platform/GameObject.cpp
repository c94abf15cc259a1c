// Scene objects: components, children, activation and the transform.
#include "GameObject.h"

#include <cassert>

#include "Engine.h"

namespace engine {

// Keeps the scene tree, in which each object owns its children and components and the engine's
// `roots_` owns objects without a parent. `activeInHierarchy_` is a stored result: SetActive and
// SetParent update it through RefreshActive, which carries a change down the tree and notifies
// components. World transforms are not stored but computed by walking up the parents on each call.
GameObject::~GameObject() {
    // Children first, then components, so no Ref to a child outlives its parent's teardown.
    children_.clear();
    components_.clear();
}

void GameObject::Attach(std::unique_ptr<Component> c, std::uint8_t dispatch) {
    Component* raw = c.get();
    // Owner and list entry are set before the engine is told, so code run from Register or
    // Activate can already reach this object.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    engine_->Register(raw, dispatch);
    if (activeInHierarchy_) engine_->Activate(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this object only through this flag, so if it is unchanged the subtree
    // needs no visit.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (now) {
            engine_->Activate(c);
        } else {
            engine_->routines().StopAll(c);
            if (c->enableNotified_) {
                // Cleared before the callback, so a pass re-entered from OnDisable does not find
                // it still set.
                c->enableNotified_ = false;
                c->OnDisable();
            }
        }
    }
    // Passes the member rather than `now`, because a callback above may have changed it.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (auto* p = newParent; p; p = p->parent_) assert(p != this && "SetParent would make a cycle");
    // Must be taken before `parent_` changes, since localToWorld walks the parents.
    const Affine2 world = localToWorld();

    auto& from = parent_ ? parent_->children_ : engine_->roots_;
    std::unique_ptr<GameObject> self;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            // Holds ownership between the two lists; erasing the entry without this would delete
            // the object being moved.
            self = std::move(*it);
            from.erase(it);
            break;
        }
    assert(self && "object missing from its parent's list");
    parent_ = newParent;
    (newParent ? newParent->children_ : engine_->roots_).push_back(std::move(self));

    if (worldPositionStays) {
        // With a world x of 5 and an unrotated, unscaled new parent at x 3, the local x becomes 2.
        const Affine2 local = newParent ? newParent->localToWorld().Inverse() * world : world;
        local.Decompose(localPosition, localRotation, localScale);
    }
    // Comes last, so callbacks see the new parent and the final placement.
    RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

GameObject* GameObject::Find(std::string_view path) const {
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        const auto head = path.substr(0, slash);
        // Siblings may share a name, so the search goes on to the next match when the rest of the
        // path is not found under one.
        for (auto& ch : children_)
            if (ch->name == head)
                if (auto* r = ch->Find(path.substr(slash + 1))) return r;
        return nullptr;
    }
    // All direct children are compared before descending, so a direct child wins over a deeper
    // object of the same name.
    for (auto& ch : children_)
        if (ch->name == path) return ch.get();
    for (auto& ch : children_)
        if (auto* r = ch->Find(path)) return r;
    return nullptr;
}

Affine2 GameObject::localToWorld() const {
    const Affine2 local = Affine2::Compose(localPosition, localRotation, localScale);
    return parent_ ? parent_->localToWorld() * local : local;
}

void GameObject::SetPosition(Vec3 world) {
    // With an unrotated parent at x 10 and scale 2, world x 14 gives local x 2.
    localPosition = parent_ ? parent_->localToWorld().Inverse().Apply(world) : world;
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale;
    // Multiplies per axis and ignores rotation; scales 2 and -1 give -2.
    for (auto* p = parent_; p; p = p->parent_) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

void GameObject::MarkDestroyed() {
    destroyPending_ = true;
    for (auto& ch : children_) ch->MarkDestroyed();
}

}  // namespace engine
