// Animator: plays authored clips of property keys and named events on its
// object and the object's children. A trigger (SetTrigger) stays set until
// the animator's next update, which starts the clip the controller maps it
// to from its start; a trigger the controller does not map stays set until
// ResetTrigger. Updates run in LateUpdate, after the frame's Update and
// routines, in scaled time unless told otherwise.
//
// Timing: the update of the frame in which a clip starts evaluates it at
// time 0 (keys at 0 applied, events at 0 raised); each later update moves it
// by the frame time x speed and raises the events passed, end included. A
// clip that does not loop stops at its end, holding its last values.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AnimationClip.h"
#include "AnimationProperties.h"
#include "Component.h"
#include "Event.h"

namespace engine {

enum class AnimatorUpdateMode : std::int32_t { Normal = 0, UnscaledTime = 1 };

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;    ///< clips and triggers; set before use
    float speed = 1;                                          ///< multiplies the frame time (0 or more)
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  ///< UnscaledTime for menus shown at time scale 0
    AnimationProperties* properties = nullptr;                ///< setters; null: AnimationProperties::Default()
    Event<std::string> onEvent;                               ///< a clip event was reached, with its name

    // Subscribes `cb` to the events named `name` only.
    Event<std::string>::Token OnEvent(std::string name, std::function<void()> cb, const void* owner = nullptr);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Starts the clip from its start at the next update; false (and an error
    // line) when the controller has no such clip.
    bool Play(std::string_view clipName);
    // Stops where it is; the object keeps the values last applied.
    void Stop();
    // Consumes the set triggers and moves the clip by dt x speed, now.
    void Advance(float dt);

    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return clipName_; }  ///< playing or last played
    float clipTime() const { return static_cast<float>(t_); }    ///< seconds into the current clip

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Binding {
        Ref<GameObject> target;
        AnimationProperties::Entry entry;
        const PropertyCurve* curve = nullptr;
    };
    void Bind(const AnimationClip& clip);
    void Apply(double t);
    // Raises the events in (from, to], or [from, to] when fromIncluded; false
    // when a handler stopped or replaced the clip.
    bool Raise(double from, double to, bool fromIncluded);
    void ReportOnce(const std::string& line);

    std::shared_ptr<const AnimatorController> playing_controller_;  // keeps clip_ alive while it plays
    const AnimationClip* clip_ = nullptr;
    std::string clipName_;
    double t_ = 0;
    bool playing_ = false;
    bool fresh_ = false;  // started; not yet evaluated at time 0
    std::uint64_t serial_ = 0;  // bumped by each Play and Stop, so callbacks can tell
    std::shared_ptr<std::vector<Binding>> bindings_;
    std::vector<std::string> triggers_;  // set and not yet consumed, in the order set
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
