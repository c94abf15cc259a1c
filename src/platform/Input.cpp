// Touch list bookkeeping: queued host events become one phase per touch per frame.
#include "Input.h"

#include <algorithm>

namespace engine {

namespace {
bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void Input::Queue(Kind kind, int fingerId, Vec2 pixels, bool hasPosition) {
    pending_.push_back({kind, fingerId, pixels, hasPosition});
    Use(fingerId);
}

void Input::Use(int fingerId) { ++uses_[fingerId]; }

void Input::Unuse(int fingerId) {
    auto it = uses_.find(fingerId);
    if (it == uses_.end() || --it->second > 0) return;
    uses_.erase(it);
    if (uses_.empty()) {
        // Nothing held or queued: every id is free again, so start afresh
        // rather than keep a heap of all of them.
        freed_ = {};
        nextFreshId_ = 0;
    } else if (fingerId >= 0 && fingerId < nextFreshId_) {
        freed_.push(fingerId);
    }
}

// Every free id below nextFreshId_ is in freed_, so the lowest valid entry
// there, else the first unused id from nextFreshId_ up, is the lowest free one.
int Input::LowestFreeId() {
    while (!freed_.empty()) {
        const int id = freed_.top();
        freed_.pop();
        if (!uses_.contains(id)) return id;
    }
    while (uses_.contains(nextFreshId_)) ++nextFreshId_;
    return nextFreshId_++;
}

void Input::BeginTouch(int fingerId, Vec2 pixels) { Queue(Kind::Begin, fingerId, pixels, true); }
void Input::MoveTouch(int fingerId, Vec2 pixels) { Queue(Kind::Move, fingerId, pixels, true); }
void Input::EndTouch(int fingerId) { Queue(Kind::End, fingerId, {}, false); }
void Input::EndTouch(int fingerId, Vec2 pixels) { Queue(Kind::End, fingerId, pixels, true); }
void Input::CancelTouch(int fingerId) { Queue(Kind::Cancel, fingerId, {}, false); }

int Input::Tap(Vec2 pixels) {
    const int id = LowestFreeId();
    BeginTouch(id, pixels);
    EndTouch(id);  // held back one frame by BeginFrame, since the touch is new
    return id;
}

Input::Slot* Input::Find(int fingerId) {
    const auto it = slotOf_.find(fingerId);
    return it == slotOf_.end() ? nullptr : &touches_[it->second];
}

const Touch* Input::FindTouch(int fingerId) const {
    const auto it = slotOf_.find(fingerId);
    return it == slotOf_.end() ? nullptr : &touches_[it->second].touch;
}

void Input::BeginFrame() {
    // Touches that showed Ended or Canceled last frame leave the list.
    std::erase_if(touches_, [](const Slot& s) { return IsOver(s.touch.phase); });
    slotOf_.clear();
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Slot& s = touches_[i];
        s.touch.phase = TouchPhase::Stationary;
        s.fresh = false;
        slotOf_[s.touch.fingerId] = i;
    }

    // Apply the events in the order the host sent them. An event that would
    // cut a phase short (the end of a touch that only begins now, or a new
    // touch on a finger that ends now) waits for the next frame, and so does
    // every later event of that finger, to keep their order.
    std::vector<Pending> later;
    std::unordered_set<int> held;
    // An event either waits (stays queued, keeping its use of the id) or is
    // applied (its use ends, after the touch it starts takes one of its own).
    auto wait = [&](const Pending& e) {
        later.push_back(e);
        held.insert(e.fingerId);
    };
    for (const Pending& e : pending_) {
        if (held.contains(e.fingerId)) {
            later.push_back(e);
            continue;
        }
        Slot* s = Find(e.fingerId);
        switch (e.kind) {
            case Kind::Begin:
                if (s && IsOver(s->touch.phase)) {
                    wait(e);
                    continue;
                } else if (s) {
                    // A second begin without an end: the finger simply moved.
                    s->touch.position = e.position;
                    if (!s->fresh) s->touch.phase = TouchPhase::Moved;
                } else {
                    slotOf_[e.fingerId] = touches_.size();
                    touches_.push_back({{e.fingerId, e.position, TouchPhase::Began}, true});
                    Use(e.fingerId);
                }
                break;
            case Kind::Move:
                if (!s || IsOver(s->touch.phase)) break;  // stale: that touch is gone
                s->touch.position = e.position;
                if (!s->fresh) s->touch.phase = TouchPhase::Moved;
                break;
            case Kind::End:
            case Kind::Cancel:
                if (!s || IsOver(s->touch.phase)) break;
                if (s->fresh) {
                    wait(e);
                    continue;
                }
                if (e.hasPosition) s->touch.position = e.position;
                s->touch.phase = e.kind == Kind::End ? TouchPhase::Ended : TouchPhase::Canceled;
                Unuse(e.fingerId);  // the touch is up
                break;
        }
        Unuse(e.fingerId);  // the event is applied
    }
    pending_ = std::move(later);
    if (onFrame) onFrame(*this);
}

void Input::ReplaceFrame(const std::vector<Touch>& touches) {
    pending_.clear();
    touches_.clear();
    slotOf_.clear();
    uses_.clear();
    freed_ = {};
    nextFreshId_ = 0;
    for (const Touch& t : touches) {
        slotOf_[t.fingerId] = touches_.size();
        touches_.push_back({t, false});
        if (!IsOver(t.phase)) Use(t.fingerId);  // held: its id stays taken, as after BeginFrame
    }
}

}  // namespace engine
