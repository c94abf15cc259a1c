// Touch list bookkeeping: queued host events become one phase per touch per frame.
#include "Input.h"

#include <algorithm>

namespace engine {

namespace {
bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void Input::Queue(Kind kind, int fingerId, Vec2 pixels, bool hasPosition) {
    pending_.push_back({kind, fingerId, pixels, hasPosition});
}

void Input::BeginTouch(int fingerId, Vec2 pixels) { Queue(Kind::Begin, fingerId, pixels, true); }
void Input::MoveTouch(int fingerId, Vec2 pixels) { Queue(Kind::Move, fingerId, pixels, true); }
void Input::EndTouch(int fingerId) { Queue(Kind::End, fingerId, {}, false); }
void Input::EndTouch(int fingerId, Vec2 pixels) { Queue(Kind::End, fingerId, pixels, true); }
void Input::CancelTouch(int fingerId) { Queue(Kind::Cancel, fingerId, {}, false); }

int Input::Tap(Vec2 pixels) {
    auto used = [&](int id) {
        for (auto& s : touches_)
            if (s.touch.fingerId == id && !IsOver(s.touch.phase)) return true;
        for (auto& p : pending_)
            if (p.fingerId == id) return true;
        return false;
    };
    int id = 0;
    while (used(id)) ++id;
    BeginTouch(id, pixels);
    EndTouch(id);  // held back one frame by BeginFrame, since the touch is new
    return id;
}

Input::Slot* Input::Find(int fingerId) {
    for (auto& s : touches_)
        if (s.touch.fingerId == fingerId) return &s;
    return nullptr;
}

const Touch* Input::FindTouch(int fingerId) const {
    for (auto& s : touches_)
        if (s.touch.fingerId == fingerId) return &s.touch;
    return nullptr;
}

void Input::BeginFrame() {
    // Touches that showed Ended or Canceled last frame leave the list.
    std::erase_if(touches_, [](const Slot& s) { return IsOver(s.touch.phase); });
    for (auto& s : touches_) {
        s.touch.phase = TouchPhase::Stationary;
        s.fresh = false;
    }

    // Apply the events in the order the host sent them. An event that would
    // cut a phase short (the end of a touch that only begins now, or a new
    // touch on a finger that ends now) waits for the next frame, and so does
    // every later event of that finger, to keep their order.
    std::vector<Pending> later;
    std::vector<int> held;
    for (const Pending& e : pending_) {
        if (std::find(held.begin(), held.end(), e.fingerId) != held.end()) {
            later.push_back(e);
            continue;
        }
        Slot* s = Find(e.fingerId);
        switch (e.kind) {
            case Kind::Begin:
                if (s && IsOver(s->touch.phase)) {
                    later.push_back(e);
                    held.push_back(e.fingerId);
                } else if (s) {
                    // A second begin without an end: the finger simply moved.
                    s->touch.position = e.position;
                    if (!s->fresh) s->touch.phase = TouchPhase::Moved;
                } else {
                    touches_.push_back({{e.fingerId, e.position, TouchPhase::Began}, true});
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
                    later.push_back(e);
                    held.push_back(e.fingerId);
                    break;
                }
                if (e.hasPosition) s->touch.position = e.position;
                s->touch.phase = e.kind == Kind::End ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
        }
    }
    pending_ = std::move(later);
}

}  // namespace engine
