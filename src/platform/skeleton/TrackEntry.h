// One animation placed on a track of an AnimationState: playing now (the
// track's current entry) or queued behind it.
//
// Lifetime: entries belong to their AnimationState. A TrackEntry* stays valid
// while the entry is current or queued, and after it has left its track
// (replaced, cleared, ended) until the end of the first AnimationState::Update
// that begins after it left, so the caller of SetAnimation/ClearTrack and
// every listener of the frame may still read it. To keep an entry longer,
// hold a Ref<TrackEntry>: it reads null once the entry is freed.
//
// Listeners (per entry; the state has the same four for all its entries, run
// after the entry's own):
//   onStart     the entry begins to play: in the first Update after it became
//               current, once its delay has passed;
//   onEvent     an event key was crossed (once per loop for looping entries);
//   onComplete  the animation reached its end: once for a non-looping entry,
//               at every loop end for a looping one;
//   onEnd       the entry left its track, having been current (replaced,
//               cleared, or taken over by the next queued entry). Queued
//               entries discarded before they became current get no callback.
// Listeners may call any AnimationState operation, Update included.
#pragma once

#include <limits>
#include <string>

#include "Animation.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace engine::skeleton {

class TrackEntry : public Object {
public:
    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }

    bool loop = false;
    // Seconds played since the entry started (not counting its delay). Write it
    // to jump: no events or completions fire for the skipped span.
    float trackTime = 0;
    // Current entry: seconds still to wait before trackTime starts to advance.
    // Queued entry: the previous entry's trackTime at which this one takes over.
    float delay = 0;

    // The animation's duration.
    float animationEnd() const { return animation_->duration; }
    // Where trackTime stops mattering: infinity for a looping entry, the
    // duration for a non-looping one (which then holds its last frame, staying
    // current until replaced or cleared).
    float trackEnd() const { return loop ? std::numeric_limits<float>::infinity() : animation_->duration; }
    // The time within the animation that Apply poses: trackTime wrapped by the
    // duration when looping, else clamped to it. A negative or NaN trackTime
    // (0 x an infinite trackEnd) reads as 0, infinity (0.99 x an infinite
    // trackEnd) as the last frame.
    float AnimationTime() const;
    // onStart has fired (the delay is over).
    bool started() const { return started_; }
    // The entry queued right behind this one, or null.
    TrackEntry* next() const { return next_; }
    // Left its track; only readable until freed (see above).
    bool finished() const { return finished_; }

    Event<TrackEntry&> onStart, onComplete, onEnd;
    Event<TrackEntry&, const AnimationEvent&> onEvent;

private:
    friend class AnimationState;
    TrackEntry(const Animation& a, int track, bool lp) : loop(lp), animation_(&a), track_(track) {}

    const Animation* animation_;
    int track_;
    TrackEntry* next_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace engine::skeleton
