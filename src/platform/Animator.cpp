// Animator playback: triggers, clip time, property keys, events and loops.
#include "Animator.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "Log.h"
#include "Time.h"

namespace engine {

namespace {
// Event times compare accumulated float frame times, as routine waits do.
constexpr double kTolerance = 1e-5;
constexpr int kMaxPassesPerUpdate = 1000;  // a looping clip far shorter than a frame
}  // namespace

Event<std::string>::Token Animator::OnEvent(std::string name, std::function<void()> cb, const void* owner) {
    return onEvent.Subscribe(
        [name = std::move(name), cb = std::move(cb)](const std::string& e) {
            if (e == name) cb();
        },
        owner);
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger that is already set keeps its earlier place in the list, so setting it again does
    // not make it the last one, which wins in Advance.
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    for (auto& t : triggers_)
        if (t == name) return true;
    return false;
}

void Animator::ReportOnce(const std::string& line) {
    // `insert` reports true only for a line not seen before, so a fault that recurs each frame is
    // logged once per animator.
    if (reported_.insert(line).second) Debug::LogError(line);
}

bool Animator::Play(std::string_view clipName) {
    const std::string who = "Animator on \"" + gameObject().name + "\": ";
    if (!controller) {
        ReportOnce(who + "Play(\"" + std::string(clipName) + "\") without a controller");
        return false;
    }
    const AnimationClip* clip = controller->FindClip(clipName);
    if (!clip) {
        ReportOnce(who + "no clip \"" + std::string(clipName) + "\"");
        return false;
    }
    // Nothing has changed before this point, so a failed Play leaves the current clip running.
    // `clip_` is a raw pointer into the controller, which has to be held for as long as the clip
    // is used.
    playing_controller_ = controller;
    clip_ = clip;
    clipName_ = std::string(clipName);
    t_ = 0;
    playing_ = true;
    fresh_ = true;
    // Changes even when the same clip is restarted, so an Apply, Raise or Advance still on the
    // call stack sees that its run is over.
    ++serial_;
    Bind(*clip);
    return true;
}

void Animator::Stop() {
    if (!playing_) return;
    playing_ = false;
    fresh_ = false;
    ++serial_;
}

void Animator::Bind(const AnimationClip& clip) {
    AnimationProperties& reg = properties ? *properties : AnimationProperties::Default();
    // Bind fills a new vector instead of clearing the old one, because Apply may be iterating over
    // the old one when a setter calls Play.
    auto b = std::make_shared<std::vector<Binding>>();
    b->reserve(clip.curves.size());
    const std::string who = "Animator on \"" + gameObject().name + "\": clip \"" + clip.name + "\" ";
    for (const PropertyCurve& c : clip.curves) {
        const AnimationProperties::Entry* entry = reg.Find(c.property);
        if (!entry) {
            ReportOnce(who + "keys unknown property \"" + c.property + "\"");
            continue;
        }
        GameObject* target = c.target.empty() ? &gameObject() : gameObject().Find(c.target);
        if (!target) {
            ReportOnce(who + "keys \"" + c.target + "\", which is not a child of the object");
            continue;
        }
        b->push_back({Ref<GameObject>(target), *entry, &c});
    }
    bindings_ = std::move(b);
}

void Animator::Apply(double t) {
    // A setter may deactivate objects and so start or stop clips: hold this
    // clip's bindings and stop applying them once they are replaced.
    auto hold = bindings_;
    if (!hold) return;
    const std::uint64_t serial = serial_;
    const float ft = static_cast<float>(t);
    for (const Binding& b : *hold) {
        if (serial_ != serial) return;
        if (GameObject* o = b.target.get()) b.entry.set(*o, b.curve->Evaluate(ft, b.entry.stepped));
    }
}

bool Animator::Raise(double from, double to, bool fromIncluded) {
    const std::uint64_t serial = serial_;
    for (const AnimationEvent& e : clip_->events) {
        // Adjacent windows share the same tolerance, so an event near the seam is raised once: one
        // at 0.500005 s belongs to the window ending at 0.5, not to the one starting there.
        const bool after = fromIncluded ? e.time + kTolerance >= from : e.time > from + kTolerance;
        if (!after || e.time > to + kTolerance) continue;
        onEvent.Raise(e.name);
        if (serial_ != serial) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    // Triggers first, in the order they were set: the last one wins.
    if (!triggers_.empty() && controller) {
        // Works on a copy because ResetTrigger erases from `triggers_`. A mapped trigger is
        // consumed even if its clip is missing.
        auto pending = triggers_;
        for (auto& t : pending) {
            auto it = controller->triggers.find(t);
            if (it == controller->triggers.end()) continue;
            ResetTrigger(t);
            Play(it->second);
        }
    }
    if (!playing_ || !clip_) return;
    auto keep = playing_controller_;  // a handler may replace the controller
    const std::uint64_t serial = serial_;

    // This first update ignores `dt`, so a long frame cannot skip the opening keys and events.
    if (fresh_) {
        fresh_ = false;
        Apply(0);
        if (serial_ == serial) Raise(0, 0, true);
        return;
    }
    const double dur = clip_->Duration();
    const double step = std::isfinite(dt) && dt > 0 && speed > 0 ? double(dt) * speed : 0.0;
    double from = t_, to = t_ + step;
    if (step == 0) return;

    if (!clip_->loop || dur <= 0) {
        // Within the tolerance counts as the end: with a length of 1, reaching 0.999995 snaps to 1
        // instead of needing another frame.
        const bool ends = to + kTolerance >= dur;
        if (ends) to = dur;
        t_ = to;
        Apply(to);
        if (serial_ != serial || !Raise(from, to, false)) return;
        // Reached only if no handler changed the clip, so a clip started by an end event keeps
        // playing.
        if (ends) playing_ = false;
        return;
    }
    bool fromIncluded = false;
    // Each turn finishes one lap. With length 1, `t_` 0.75 and step 1.5, `to` is 2.25: the events
    // in (0.75, 1] and [0, 1] are raised here, then keys are applied at 0.25 and [0, 0.25] is
    // raised below.
    for (int pass = 0; to + kTolerance >= dur; ++pass) {
        if (pass == kMaxPassesPerUpdate) {
            to = std::fmod(to, dur);
            break;
        }
        if (!Raise(from, dur, fromIncluded)) return;
        to -= dur;
        from = 0;
        fromIncluded = true;
    }
    // A lap closed within the tolerance leaves `to` slightly below 0, for example 0.999995 - 1.
    t_ = std::max(to, 0.0);
    Apply(t_);
    if (serial_ == serial) Raise(from, t_, fromIncluded);
}

void Animator::OnEnable() {
    if (controller && !controller->defaultClip.empty()) Play(controller->defaultClip);
}

void Animator::OnDisable() { Stop(); }

void Animator::LateUpdate() {
    const Time& tm = time();
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? tm.unscaledDeltaTime : tm.deltaTime);
}

}  // namespace engine
