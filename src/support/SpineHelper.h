// The animation helpers: every animation, skin and slot-attachment request of
// the game goes through these stateless operations on a skeleton component.
//
// They always work on track 0 and always finish with a zero-time update, so
// the new animation's first pose is visible in the frame of the call. Targets
// are raw pointers valid for the call (pass ref.get()); a null target makes
// every operation a no-op that returns 0 or null.
//
// Freeze requests (the UI forms' `freeze`, TZ_FreezeGraphic,
// TZ_FreezeAnimation) take hold one frame later, on a routine of the level's
// spawner (`freezeHost`); outside a fight there is no spawner and a freeze
// request does nothing. The step is lost if the spawner goes away or is made
// inactive before that frame.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "SpineAnimation.h"
#include "SpineSlotAttachment.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine::skeleton {
class AnimationState;
class Skeleton;
class SkeletonAnimation;
class SkeletonGraphic;
class TrackEntry;
}  // namespace engine::skeleton

namespace TZ::Utils {

using engine::skeleton::AnimationState;
using engine::skeleton::Skeleton;
using engine::skeleton::SkeletonAnimation;
using engine::skeleton::SkeletonGraphic;
// A per-entry start or complete listener; an empty one is not added.
using TrackListener = std::function<void(engine::skeleton::TrackEntry&)>;

// --- world skeleton ---

// With clearTracks: track 0 is cleared and the skeleton set to its setup pose
// first. Queues `animation` behind what track 0 plays (at once on an empty
// track) and applies the pose. Returns the animation's duration (delay not added).
float TZ_SpineAddAnimation(SkeletonAnimation* target, const SpineAnimation& animation, bool clearTracks, float delay);
// Queues the list in order, each with `delay`; returns the sum of the durations.
float TZ_SpineAddAnimation(SkeletonAnimation* target, const std::vector<SpineAnimation>& animations,
                           bool clearTracks, float delay);
// As the single form, with onStart then onComplete added to the new entry.
float TZ_SpineAddAnimation(SkeletonAnimation* target, const SpineAnimation& animation, TrackListener onStart,
                           TrackListener onComplete, bool clearTracks, float delay);

// --- UI skeleton (each also requests the freeze state `freeze`) ---

// Returns the sum of the durations.
float TZ_SpineAddAnimation(SkeletonGraphic* target, const std::vector<SpineAnimation>& animations, bool clearTracks,
                           bool freeze, float delay);
// Returns the duration plus `delay`.
float TZ_SpineAddAnimation(SkeletonGraphic* target, const SpineAnimation& animation, TrackListener onStart,
                           TrackListener onComplete, bool clearTracks, bool freeze, float delay);
// Returns the duration alone.
float TZ_SpineAddAnimation(SkeletonGraphic* target, std::string_view animationName, bool loop, bool clearTracks,
                           bool freeze, float delay);

// --- skins, slots, state ---

void TZ_SpineSetSkin(SkeletonAnimation* target, std::string_view skin);
void TZ_SpineSetSkin(SkeletonGraphic* target, std::string_view skin);

// Shows the attachment in the slot (empty: none), optionally resets the
// skeleton to its setup pose, then updates the world transform. A slot the
// skeleton lacks logs "Slot {<name>} is null" and changes nothing.
void TZ_SetSlotAttachment(Skeleton* skeleton, const SpineSlotAttachment& slotAttachment, bool setToSetupPose);
void TZ_SetSlotAttachment(Skeleton* skeleton, std::string_view slotName, std::string_view attachment,
                          bool setToSetupPose);

// The target's own animation state (initialising it if needed), or null.
AnimationState* TZ_SpineCurrentAnimationState(SkeletonAnimation* target);
AnimationState* TZ_SpineCurrentAnimationState(SkeletonGraphic* target);

// Sets the animation on track 0 at once and jumps to `percent` (a fraction
// of 1) of its track end, then poses.
void TZ_SetAnimationAtPercent(SkeletonGraphic* target, const SpineAnimation& animation, float percent, bool freeze);
// Jumps track 0's current entry to 0.99 of its track end and poses; no-op
// when the track is empty.
void TZ_SkipToLastFrameSpine(SkeletonGraphic* target);

// --- freeze, one frame later ---

// The host of the one-frame freeze step: the level's spawner sets itself in
// Awake; null outside a fight and once the spawner is gone.
inline engine::Ref<engine::Component> freezeHost;

// Sets the graphic's freeze flag to `freeze`.
void TZ_FreezeGraphic(SkeletonGraphic* target, bool freeze);
// Disables the world skeleton component when `freeze`, enables it otherwise.
void TZ_FreezeAnimation(SkeletonAnimation* target, bool freeze);

}  // namespace TZ::Utils
