// A scene object: name, active flag, layer, a place in the hierarchy, a
// transform and the components it owns. Objects are made by the Engine
// (CreateGameObject, Instantiate) and owned by their parent, or by the
// engine when they are roots. Destroy is deferred to the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Component.h"
#include "Math.h"
#include "Ref.h"

namespace engine {

class Engine;

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    int layer = 0;  ///< 0-31; triggers filter pairs by layer

    Engine& engine() const { return *engine_; }

    // --- activity ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy was called; the object goes at the end of the frame.
    bool destroyed() const { return destroyPending_; }

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return children_[i].get(); }
    // Moves this object under `newParent` (null: to the scene root). With
    // worldPositionStays the world placement is kept, mirrors included.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // First descendant with this name, depth first; "a/b" walks a path of direct children.
    GameObject* Find(std::string_view path) const;

    // --- transform ---
    Vec3 localPosition;
    float localRotation = 0;  ///< degrees about z
    Vec3 localScale{1, 1, 1};

    Affine2 localToWorld() const;
    Vec3 position() const { return localToWorld().Apply({}); }
    void SetPosition(Vec3 world);
    // Product of the scales up the hierarchy (sign included).
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return localToWorld().Inverse().Apply(world); }

    // --- components ---
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), detail::DispatchOf<T>());
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t i) const { return components_[i].get(); }

private:
    friend class Engine;
    explicit GameObject(Engine& e, std::string n) : name(std::move(n)), engine_(&e) {}
    void Attach(std::unique_ptr<Component> c, std::uint8_t dispatch);
    void RefreshActive(bool parentActive);
    void MarkDestroyed();

    Engine* engine_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

}  // namespace engine
