// Tracks, queues, timing and listeners of the animation state; posing.
#include "AnimationState.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace engine::skeleton {

namespace {

// Writes a trackTime that cannot be advanced back into range: negative or
// NaN -> 0, infinite -> the last frame (as TrackEntry::AnimationTime reads them).
void Sanitize(TrackEntry& e) {
    // NaN fails every comparison, so it needs its own test beside the negative one.
    if (std::isnan(e.trackTime) || e.trackTime < 0) {
        e.trackTime = 0;
    } else if (std::isinf(e.trackTime)) {
        const float d = e.animationEnd();
        // A loop stops just below d, because d itself already counts as the start of the next
        // loop.
        e.trackTime = e.loop && d > 0 ? std::nextafter(d, 0.0f) : d;
    }
}
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    assert(data_ && "an animation state needs skeleton data");
}

AnimationState::~AnimationState() = default;

const Animation* AnimationState::Resolve(int track, std::string_view name) const {
    if (track < 0 || track >= kMaxTracks) {
        Debug::LogError("skeleton \"" + data_->name + "\": track " + std::to_string(track) + " is outside 0.." +
                        std::to_string(kMaxTracks - 1));
        return nullptr;
    }
    const Animation* a = data_->FindAnimation(name);
    if (!a) Debug::LogError("skeleton \"" + data_->name + "\": no animation \"" + std::string(name) + "\"");
    return a;
}

TrackEntry* AnimationState::NewEntry(int track, const Animation& a, bool loop) {
    // Tracks below a newly used one may be empty, so the gaps are filled with null.
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1, nullptr);
    live_.push_back(std::unique_ptr<TrackEntry>(new TrackEntry(a, track, loop)));
    return live_.back().get();
}

// Moves ownership from live_ to retiring_ instead of deleting, so pointers held by listeners,
// callers or a running UpdateTrack stay valid until a later outermost Update frees the entry.
void AnimationState::Retire(TrackEntry* e) {
    e->finished_ = true;
    for (auto it = live_.rbegin(); it != live_.rend(); ++it)
        if (it->get() == e) {
            retiring_.push_back(std::move(*it));
            // A reverse iterator's base() is one element further on, so next(it).base() is the
            // element just moved from.
            live_.erase(std::next(it).base());
            return;
        }
}

void AnimationState::DiscardQueue(TrackEntry* e) {
    if (!e) return;
    // Queued entries are unlinked and retired without onEnd; only the entry leaving the track
    // itself gets that event.
    TrackEntry* q = std::exchange(e->next_, nullptr);
    while (q) {
        TrackEntry* n = std::exchange(q->next_, nullptr);
        Retire(q);
        q = n;
    }
}

void AnimationState::End(TrackEntry& e) {
    // Retired before the events are raised, so listeners already see the entry as finished while
    // its memory stays alive.
    Retire(&e);
    e.onEnd.Raise(e);
    onEnd.Raise(e);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* a = Resolve(track, name);
    if (!a) return nullptr;
    TrackEntry* e = NewEntry(track, *a, loop);
    const auto i = static_cast<std::size_t>(track);
    TrackEntry* old = tracks_[i];
    DiscardQueue(old);
    // The new entry is installed before the old one's onEnd, so a listener sees it as current and
    // may even replace it. The returned pointer is then retired but still readable.
    tracks_[i] = e;
    if (old) End(*old);
    return e;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* a = Resolve(track, name);
    if (!a) return nullptr;
    TrackEntry* e = NewEntry(track, *a, loop);
    const auto i = static_cast<std::size_t>(track);
    if (std::isnan(delay)) delay = 0;
    TrackEntry* last = tracks_[i];
    if (!last) {
        // On an empty track the delay is a countdown in Update's time. For a queued entry it is
        // instead the track time of its predecessor at which it takes over.
        e->delay = std::max(delay, 0.0f);
        tracks_[i] = e;
        return e;
    }
    while (last->next_) last = last->next_;
    if (delay <= 0) {
        // Take over when `last` completes: its next loop end if it is the
        // looping current entry, else one play of its animation.
        float complete = last->animationEnd();
        if (last == tracks_[i] && last->loop && complete > 0) {
            // The division below needs a finite, non-negative track time.
            Sanitize(*last);
            complete *= std::floor(last->trackTime / complete) + 1;
        }
        // A zero or negative delay counts back from completion: a 2 s loop at track time 5 next
        // completes at 6, so -0.5 gives 5.5.
        delay = std::max(complete + delay, 0.0f);
    }
    e->delay = delay;
    last->next_ = e;
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    TrackEntry* e = std::exchange(tracks_[static_cast<std::size_t>(track)], nullptr);
    if (!e) return;
    DiscardQueue(e);
    End(*e);
}

void AnimationState::ClearTracks() {
    // The size is read on each pass because onEnd listeners can add tracks.
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::Update(float dt) {
    // The negated test also catches NaN. It is repeated after scaling, since timeScale can make
    // the step negative or non-finite. A step of 0 still goes on to start waiting entries.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    dt *= timeScale;
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    // An Update called from a listener must not free entries that the outer one is still using, so
    // only the outermost call does so.
    if (updateDepth_ == 0) {
        // Entries that left before the previous Update have had a whole Update
        // for their readers: free them now.
        retired_ = std::move(retiring_);
        retiring_.clear();
    }
    ++updateDepth_;
    for (std::size_t i = 0; i < tracks_.size(); ++i) UpdateTrack(i, dt);
    --updateDepth_;
}

void AnimationState::UpdateTrack(std::size_t i, float dt) {
    TrackEntry* e = tracks_[i];
    while (e) {
        bool inclusive = false;
        if (!e->started_) {
            if (e->delay > 0) {
                // With a delay of 0.3 and a step of 0.5, the entry starts in this call and
                // advances by the remaining 0.2.
                if (dt < e->delay) {
                    e->delay -= dt;
                    return;
                }
                dt -= e->delay;
                e->delay = 0;
            }
            e->started_ = true;
            e->onStart.Raise(*e);
            onStart.Raise(*e);
            // Any listener may replace or clear the track, so after each raise the entry must
            // still be current before it is touched further.
            if (!IsCurrent(i, e)) return;
            inclusive = true;  // events keyed at the start time fire now
        }
        Sanitize(*e);
        const double from = e->trackTime;
        const double to = from + dt;
        // Stops at the takeover time: from 1.8 with a step of 0.5 and a successor due at 2.0, this
        // entry ends at 2.0 and the successor gets the other 0.3. The max keeps a takeover time
        // already passed from moving time backwards.
        const double stop = e->next_ ? std::min(to, std::max<double>(e->next_->delay, from)) : to;
        e->trackTime = static_cast<float>(stop);
        if (!FireSpan(i, *e, from, stop, inclusive)) return;
        // Listeners may have queued: read the queue again.
        TrackEntry* next = e->next_;
        if (!next || next->delay > stop) return;
        e->next_ = nullptr;
        // The takeover time has been used; left in place, the loop would wait it out again as a
        // start delay.
        next->delay = 0;
        // As in SetAnimation, the successor is current before onEnd is raised.
        tracks_[i] = next;
        dt = static_cast<float>(to - stop);
        End(*e);
        if (!IsCurrent(i, next)) return;
        e = next;
    }
}

bool AnimationState::FireSpan(std::size_t i, TrackEntry& e, double from, double to, bool inclusive) {
    const Animation& a = e.animation();
    const double d = a.duration;
    // The span leaves out its start, so an event exactly on the boundary of two updates fires
    // once. Only a freshly started entry includes it, for events keyed at its first instant.
    auto inSpan = [&](double t) { return (inclusive ? t >= from : t > from) && t <= to; };
    auto fireEvent = [&](const AnimationEvent& ev) {
        e.onEvent.Raise(e, ev);
        onEvent.Raise(e, ev);
        return IsCurrent(i, &e);
    };
    auto fireComplete = [&] {
        e.onComplete.Raise(e);
        onComplete.Raise(e);
        return IsCurrent(i, &e);
    };

    if (d <= 0) {
        // A zero-length animation completes at its start, and a looping one at
        // every Update that moves time on.
        if (!inclusive && !(e.loop && to > from)) return true;
        for (const auto& ev : a.events)
            if (!fireEvent(ev)) return false;
        return fireComplete();
    }
    if (!e.loop) {
        for (const auto& ev : a.events)
            if (inSpan(ev.time) && !fireEvent(ev)) return false;
        // Track time runs on past the duration, but only the span that reaches d raises
        // completion.
        return !inSpan(d) || fireComplete();
    }
    // Looping: loop k covers track times [k d, (k + 1) d].
    double first = std::floor(from / d);
    const double last = std::floor(to / d);
    // After a very large step only the latest loops are replayed, which bounds the work and the
    // number of listener calls.
    if (last - first > kMaxLoopsPerUpdate) first = last - kMaxLoopsPerUpdate;
    // With d = 2 and a span from 1.5 to 4.5, k runs 0 to 2: completions fire at 2 and 4, and an
    // event keyed at 0.25 fires at 2.25 and 4.25.
    for (double k = first; k <= last; k += 1) {
        const double base = k * d;
        for (const auto& ev : a.events)
            if (inSpan(base + ev.time) && !fireEvent(ev)) return false;
        if (inSpan(base + d) && !fireComplete()) return false;
    }
    return true;
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Timelines address bones and slots by index, which is only meaningful for a skeleton built
    // from the same data.
    if (&skeleton.data() != data_.get()) {
        assert(false && "AnimationState::Apply: the skeleton is built from other data");
        return;
    }
    bonesNow_.assign(skeleton.bones.size(), 0);
    slotsNow_.assign(skeleton.slots.size(), 0);
    // An entry still counting down its start delay neither poses nor marks anything.
    auto playing = [](const TrackEntry* e) { return e && e->delay <= 0; };
    for (const TrackEntry* e : tracks_) {
        if (!playing(e)) continue;
        for (const auto& tl : e->animation().bones) bonesNow_[static_cast<std::size_t>(tl.bone)] = 1;
        for (const auto& tl : e->animation().slots) slotsNow_[static_cast<std::size_t>(tl.slot)] = 1;
    }
    // Resets what is keyed now or was keyed by the last Apply, so a bone returns to setup once its
    // animation is gone. Bones in neither set keep the pose they hold.
    for (std::size_t b = 0; b < skeleton.bones.size(); ++b)
        if (bonesNow_[b] || skeleton.boneKeyed_[b]) skeleton.bones[b].SetToSetupPose();
    for (std::size_t s = 0; s < skeleton.slots.size(); ++s)
        if (slotsNow_[s] || skeleton.slotKeyed_[s])
            skeleton.ShowAttachment(static_cast<int>(s), skeleton.slots[s].data->attachmentName);
    // Tracks apply in ascending order, so where two key the same channel the higher track wins.
    for (const TrackEntry* e : tracks_)
        if (playing(e)) e->animation().Apply(skeleton, e->AnimationTime());
    // Hands this call's marks to the skeleton for the next Apply and takes the old buffers back
    // for reuse.
    skeleton.boneKeyed_.swap(bonesNow_);
    skeleton.slotKeyed_.swap(slotsNow_);
}

}  // namespace engine::skeleton
