// The animation helpers on the engine's skeleton runtime, and their
// one-frame freeze step on the spawner's routines.
#include "SpineHelper.h"

#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace TZ::Utils {

using engine::skeleton::TrackEntry;

namespace {

// Steps 2 and 3 of every add: build on first use, optionally clear track 0
// back to the setup pose. Null when the target cannot be built.
template <typename T>
AnimationState* Prepare(T& target, bool clearTracks) {
    // Runs a second time for the UI forms, since PrepareGraphic has already built the target; the
    // call has to stay harmless when repeated.
    target.Initialize();
    AnimationState* state = target.animationState();
    if (!state) return nullptr;
    // Clearing the track removes its entries but does not undo the pose they left on the bones and
    // slots, so the skeleton is reset as well. Without clearTracks the new entry queues behind
    // whatever track 0 still holds.
    if (clearTracks) {
        state->ClearTrack(0);
        target.skeleton()->SetToSetupPose();
    }
    return state;
}

// A missing entry counts as 0 seconds, so the sums and return values built on this need no check
// of their own.
float Duration(const TrackEntry* e) { return e ? e->animationEnd() : 0.0f; }

// Moves the listeners out of the caller's variables, which must not be used afterwards; AddOne
// passes its own by-value copies. An empty function tests false and is skipped.
void AddListeners(TrackEntry* e, TrackListener& onStart, TrackListener& onComplete) {
    if (!e) return;
    if (onStart) e->onStart.Subscribe(std::move(onStart));
    if (onComplete) e->onComplete.Subscribe(std::move(onComplete));
}

// The UI forms' first steps: build, request the freeze state, then Prepare.
AnimationState* PrepareGraphic(SkeletonGraphic& target, bool clearTracks, bool freeze) {
    target.Initialize();
    // Only schedules the freeze. The flag changes a frame later, so the zero-time update that ends
    // the same call still runs under the old flag. The request also goes out when Prepare then
    // finds no animation state.
    TZ_FreezeGraphic(&target, freeze);
    return Prepare(target, clearTracks);
}

// Queues one entry with its listeners and shows its first pose; returns its
// duration, read before the update: a listener may replace the entry.
template <typename T>
float AddOne(T& target, AnimationState& state, std::string_view name, bool loop, float delay,
             TrackListener onStart = nullptr, TrackListener onComplete = nullptr) {
    TrackEntry* e = state.AddAnimation(0, name, loop, delay);
    // Subscribed before the update below, so a start raised by that update already reaches
    // onStart.
    AddListeners(e, onStart, onComplete);
    const float duration = Duration(e);
    target.Update(0.0f);
    return duration;
}

// Queues the whole list, then poses once. The delay goes to each entry but not into the sum:
// durations 0.5 and 1.0 with delay 0.2 return 1.5. An empty list returns 0, yet the target is
// still updated.
template <typename T>
float AddList(T& target, AnimationState& state, const std::vector<SpineAnimation>& animations, float delay) {
    float total = 0;
    for (const SpineAnimation& a : animations) total += Duration(state.AddAnimation(0, a.animation, a.loop, delay));
    target.Update(0.0f);
    return total;
}

// Waits one frame, then sets the graphic's freeze flag.
engine::Routine FreezeGraphicNextFrame(engine::Ref<SkeletonGraphic> target, bool freeze) {
    // The graphic may be destroyed during the wait, so the Ref is resolved only afterwards, and a
    // dead one ends the routine quietly.
    co_await engine::NextFrame{};
    if (SkeletonGraphic* g = target.get()) g->freeze = freeze;
}

// Waits one frame, then stops or resumes the world skeleton's per-frame advance.
engine::Routine FreezeAnimationNextFrame(engine::Ref<SkeletonAnimation> target, bool freeze) {
    co_await engine::NextFrame{};
    // The flag is inverted: freeze true disables the component, false enables it again.
    if (SkeletonAnimation* a = target.get()) a->SetEnabled(!freeze);
}

}  // namespace

// --- world skeleton ---

float TZ_SpineAddAnimation(SkeletonAnimation* target, const SpineAnimation& animation, bool clearTracks, float delay) {
    // The two null listeners select the listener overload below, which then adds neither, so both
    // single forms share one path.
    return TZ_SpineAddAnimation(target, animation, nullptr, nullptr, clearTracks, delay);
}

float TZ_SpineAddAnimation(SkeletonAnimation* target, const std::vector<SpineAnimation>& animations,
                           bool clearTracks, float delay) {
    if (!target) return 0;
    AnimationState* state = Prepare(*target, clearTracks);
    if (!state) return 0;
    return AddList(*target, *state, animations, delay);
}

// Both early returns give 0, the same value as an entry without duration, so a caller cannot tell
// a failed request from an empty animation by the result.
float TZ_SpineAddAnimation(SkeletonAnimation* target, const SpineAnimation& animation, TrackListener onStart,
                           TrackListener onComplete, bool clearTracks, float delay) {
    if (!target) return 0;
    AnimationState* state = Prepare(*target, clearTracks);
    if (!state) return 0;
    return AddOne(*target, *state, animation.animation, animation.loop, delay, std::move(onStart),
                  std::move(onComplete));
}

// --- UI skeleton ---

float TZ_SpineAddAnimation(SkeletonGraphic* target, const std::vector<SpineAnimation>& animations, bool clearTracks,
                           bool freeze, float delay) {
    if (!target) return 0;
    AnimationState* state = PrepareGraphic(*target, clearTracks, freeze);
    if (!state) return 0;
    return AddList(*target, *state, animations, delay);
}

// Unlike the world form and the name form below, this one adds the delay to its result: a 1.2 s
// animation with delay 0.3 returns 1.5 here and 1.2 there. Callers that time something by the
// result depend on the difference.
float TZ_SpineAddAnimation(SkeletonGraphic* target, const SpineAnimation& animation, TrackListener onStart,
                           TrackListener onComplete, bool clearTracks, bool freeze, float delay) {
    if (!target) return 0;
    AnimationState* state = PrepareGraphic(*target, clearTracks, freeze);
    if (!state) return 0;
    return AddOne(*target, *state, animation.animation, animation.loop, delay, std::move(onStart),
                  std::move(onComplete)) +
           delay;
}

// Takes a bare name and no listeners; a caller that needs the moment the animation ends has to
// account for `delay` itself.
float TZ_SpineAddAnimation(SkeletonGraphic* target, std::string_view animationName, bool loop, bool clearTracks,
                           bool freeze, float delay) {
    if (!target) return 0;
    AnimationState* state = PrepareGraphic(*target, clearTracks, freeze);
    if (!state) return 0;
    return AddOne(*target, *state, animationName, loop, delay);
}

// --- skins, slots, state ---

void TZ_SpineSetSkin(SkeletonAnimation* target, std::string_view skin) {
    if (Skeleton* s = target ? target->skeleton() : nullptr) s->SetSkin(skin);
}

void TZ_SpineSetSkin(SkeletonGraphic* target, std::string_view skin) {
    if (Skeleton* s = target ? target->skeleton() : nullptr) s->SetSkin(skin);
}

void TZ_SetSlotAttachment(Skeleton* skeleton, const SpineSlotAttachment& slotAttachment, bool setToSetupPose) {
    TZ_SetSlotAttachment(skeleton, slotAttachment.slotName, slotAttachment.attachment, setToSetupPose);
}

void TZ_SetSlotAttachment(Skeleton* skeleton, std::string_view slotName, std::string_view attachment,
                          bool setToSetupPose) {
    if (!skeleton) return;
    // Checked before anything is written, so an unknown slot leaves the attachment, the pose and
    // the transforms as they were.
    if (!skeleton->FindSlot(slotName)) {
        engine::Debug::LogError("Slot {" + std::string(slotName) + "} is null");
        return;
    }
    // An empty name clears the slot; an attachment the skin lacks is logged by the runtime.
    skeleton->SetAttachment(slotName, attachment);
    if (setToSetupPose) skeleton->SetToSetupPose();
    skeleton->UpdateWorldTransform();
}

AnimationState* TZ_SpineCurrentAnimationState(SkeletonAnimation* target) {
    return target ? target->animationState() : nullptr;
}

AnimationState* TZ_SpineCurrentAnimationState(SkeletonGraphic* target) {
    return target ? target->animationState() : nullptr;
}

// Replaces the current entry instead of queuing behind it. `percent` is not clamped: with a track
// end of 2 s, 0.25 puts the track time at 0.5 s. The freeze lands a frame later, after the update
// here has posed the skeleton at that time.
void TZ_SetAnimationAtPercent(SkeletonGraphic* target, const SpineAnimation& animation, float percent, bool freeze) {
    if (!target) return;
    target->Initialize();
    TZ_FreezeGraphic(target, freeze);
    AnimationState* state = target->animationState();
    if (!state) return;
    if (TrackEntry* e = state->SetAnimation(0, animation.animation, animation.loop))
        e->trackTime = percent * e->trackEnd();
    target->Update(0.0f);
}

void TZ_SkipToLastFrameSpine(SkeletonGraphic* target) {
    AnimationState* state = target ? target->animationState() : nullptr;
    TrackEntry* e = state ? state->GetCurrent(0) : nullptr;
    if (!e) return;
    // With a track end of 2 s the entry lands at 1.98 s, just short of the end.
    e->trackTime = 0.99f * e->trackEnd();
    target->Update(0.0f);
}

// --- freeze ---

void TZ_FreezeGraphic(SkeletonGraphic* target, bool freeze) {
    // The routine runs on the spawner and not on the target, so without a spawner a request to
    // unfreeze is dropped just like one to freeze.
    engine::Component* spawner = freezeHost.get();
    if (!target || !spawner) return;
    spawner->StartCoroutine(FreezeGraphicNextFrame(target, freeze));
}

// Same hosting rule as TZ_FreezeGraphic, but the routine switches the whole component off or on
// instead of setting a flag.
void TZ_FreezeAnimation(SkeletonAnimation* target, bool freeze) {
    engine::Component* spawner = freezeHost.get();
    if (!target || !spawner) return;
    spawner->StartCoroutine(FreezeAnimationNextFrame(target, freeze));
}

}  // namespace TZ::Utils
