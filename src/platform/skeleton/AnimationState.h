// Plays animations of one SkeletonData on numbered tracks and poses a
// Skeleton with them.
//
// Each track has a current entry and a queue behind it:
//   SetAnimation  replaces the current entry at once (the queue is dropped);
//   AddAnimation  queues after the last entry. Its delay is the previous
//                 entry's trackTime at which it takes over; a delay <= 0 means
//                 "when the previous entry completes" (the next loop end of a
//                 looping current entry, else the previous animation's
//                 duration), plus the delay (so -0.1 starts 0.1 s early). On
//                 an empty track the entry becomes current at once and waits
//                 `delay` seconds before it plays;
//   ClearTrack    drops the current entry and the queue; the bones it keyed
//                 return to setup at the next Apply.
// Update(dt) advances every track and fires the listeners in time order;
// Apply(skeleton) poses the bones and slots the playing entries key, tracks
// in index order (a higher track overrides the channels it keys). Mixing
// between animations is not blended: the new entry poses at once.
//
// Apply owns the bones and slots that animations key: each Apply first resets
// the bones and slots keyed now or at the previous Apply to their setup pose,
// then lays the animations on. So switching or clearing never leaves a limb
// in a stale pose, while bones and slots no animation keys keep hand changes.
//
// Failures (unknown animation name, track outside 0..kMaxTracks-1) log an
// error and return null; no entry is made and the track is left as it was.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Skeleton.h"
#include "SkeletonData.h"
#include "TrackEntry.h"

namespace engine::skeleton {

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;
    // An Update that spans more loops of one entry than this fires the events
    // and completions of the last kMaxLoopsPerUpdate loops only.
    static constexpr int kMaxLoopsPerUpdate = 1000;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    // The track's current entry (playing, or waiting out its delay), or null.
    TrackEntry* GetCurrent(int track) const;
    // One past the highest track ever used.
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by dt x timeScale seconds (a negative or NaN dt
    // counts as 0). Update(0) still starts entries that are due and fires
    // events keyed at their start time.
    void Update(float dt);
    // Poses `skeleton`, which must be built from this state's data. Call the
    // skeleton's UpdateWorldTransform afterwards.
    void Apply(Skeleton& skeleton);

    float timeScale = 1;  ///< multiplies every Update's dt
    // Fired for every entry after the entry's own listeners (see TrackEntry.h).
    Event<TrackEntry&> onStart, onComplete, onEnd;
    Event<TrackEntry&, const AnimationEvent&> onEvent;

    const SkeletonData& data() const { return *data_; }

private:
    const Animation* Resolve(int track, std::string_view name) const;
    TrackEntry* NewEntry(int track, const Animation& a, bool loop);
    void UpdateTrack(std::size_t i, float dt);
    // Fires the events and completions of `e` for track times in (from, to]
    // ([from, to] when `inclusive`). False once `e` is no longer current.
    bool FireSpan(std::size_t i, TrackEntry& e, double from, double to, bool inclusive);
    bool IsCurrent(std::size_t i, const TrackEntry* e) const { return i < tracks_.size() && tracks_[i] == e; }
    void DiscardQueue(TrackEntry* e);  // drops what is queued behind e, without callbacks
    void End(TrackEntry& e);           // e has left its track: retire it, fire onEnd
    void Retire(TrackEntry* e);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<TrackEntry*> tracks_;  // current entry per track, or null
    // Entries in use, and those that left their track (freed two Updates on).
    std::vector<std::unique_ptr<TrackEntry>> live_, retiring_, retired_;
    std::vector<std::uint8_t> bonesNow_, slotsNow_;  // Apply's scratch
    int updateDepth_ = 0;                            // listeners may call Update again
};

}  // namespace engine::skeleton
