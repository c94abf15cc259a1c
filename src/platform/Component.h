// Base class of everything attached to a scene object.
//
// Contract (all calls on the main loop):
//   Awake      once, when the component first exists in an active hierarchy
//              (for a template, after the whole tree is built);
//   OnEnable / OnDisable  when it starts or stops being enabled and active;
//   Start      once, before its first Update;
//   Update / LateUpdate   each frame, with the engine's scaled frame time;
//   FixedUpdate           each physics step (time().deltaTime is the step);
//   OnTriggerEnter2D / OnTriggerExit2D  after the step that found the change;
//   OnDestroy  at the end of the frame in which it or its object was destroyed.
// Only the callbacks a subclass overrides are dispatched each frame.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "Ref.h"
#include "Routine.h"

namespace engine {

class Engine;
class GameObject;
class BoxTrigger2D;
struct Time;

class Component : public Object {
public:
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts `r` at once, up to its first wait. It ends when this component is
    // destroyed or its object made inactive, or when stopped through the handle.
    Coroutine StartCoroutine(Routine r);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(BoxTrigger2D& /*other*/) {}
    virtual void OnTriggerExit2D(BoxTrigger2D& /*other*/) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    GameObject* owner_ = nullptr;
    detail::RoutineState* routines_ = nullptr;  // the routines it hosts, newest first
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered and OnDisable still owed
    bool destroying_ = false;
    std::uint8_t dispatch_ = 0;  // which per-frame callbacks the subclass overrides
};

namespace detail {
enum Dispatch : std::uint8_t { kUpdate = 1, kFixed = 2, kLate = 4 };
// A subclass that overloads a callback's name (Update() beside an explicit
// Update(float dt)) makes &T::Update ambiguous; that counts as overriding.
template <typename T>
concept InheritsUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <typename T>
concept InheritsFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <typename T>
concept InheritsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
template <typename T>
constexpr std::uint8_t DispatchOf() {
    std::uint8_t d = 0;
    if (!InheritsUpdate<T>) d |= kUpdate;
    if (!InheritsFixedUpdate<T>) d |= kFixed;
    if (!InheritsLateUpdate<T>) d |= kLate;
    return d;
}
}  // namespace detail

}  // namespace engine
