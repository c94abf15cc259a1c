// The touch list: hosts write finger events between frames, and BeginFrame
// turns them into this frame's touches, each with one phase. Game code and
// the UI read the list; nothing here knows about SDL.
//
// Pixel coordinates: origin at the bottom-left corner of the screen, x to the
// right, y UP, in screen pixels (0..screenWidth, 0..screenHeight). Hosts whose
// windows count y downwards flip it: y = screenHeight - windowY. Camera and
// Canvas use the same convention.
//
// Phases, per finger:
//   Began       exactly one frame, the first in which the touch is seen;
//   Moved       a frame in which the host moved it;
//   Stationary  a frame in which it stayed put;
//   Ended / Canceled  exactly one frame, then the touch leaves the list.
// A touch that begins and ends between two frames still shows Began in one
// frame and Ended in the next. New touches go to the end of the list, so the
// last touch is the newest finger.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Math.h"

namespace engine {

enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;                      ///< stable for the life of the touch; reused after it ends
    Vec2 position;                         ///< pixels, y up from the bottom-left
    TouchPhase phase = TouchPhase::Began;  ///< this frame's phase
};

class Input {
public:
    // --- host side: call between frames ---
    void BeginTouch(int fingerId, Vec2 pixels);
    void MoveTouch(int fingerId, Vec2 pixels);
    void EndTouch(int fingerId);
    void EndTouch(int fingerId, Vec2 pixels);
    // The system took the touch away (focus lost): it ends without counting as a release.
    void CancelTouch(int fingerId);
    // Scripted tap for tests and the headless runner: begins now (Began in the
    // next frame) and ends one frame later. Returns the finger id it used, the
    // lowest one >= 0 not held or queued. Amortised constant time for any
    // number of taps between two frames.
    int Tap(Vec2 pixels);

    // --- engine side ---
    // Applies the queued events: the frame's touch list with its phases;
    // then calls onFrame, before anything reads the list.
    void BeginFrame();

    // --- recording and playback ---
    // Called at the end of each BeginFrame: a recorder reads the frame's
    // list here, a replay puts the recorded one in its place (ReplaceFrame).
    std::function<void(Input&)> onFrame;
    // Makes `touches` this frame's list, exactly, and drops every queued
    // event: a replayed run hears nothing but the recording.
    void ReplaceFrame(const std::vector<Touch>& touches);

    // --- readers ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_[static_cast<std::size_t>(i)].touch; }
    // This frame's touch of that finger, or null.
    const Touch* FindTouch(int fingerId) const;

    int screenWidth = 1920;   ///< pixels; the host keeps it equal to the window's size
    int screenHeight = 1080;  ///< pixels

private:
    enum class Kind : std::uint8_t { Begin, Move, End, Cancel };
    struct Pending {
        Kind kind;
        int fingerId;
        Vec2 position;
        bool hasPosition;
    };
    struct Slot {
        Touch touch;
        bool fresh;  // began in this BeginFrame, so it may not end in it
    };
    Slot* Find(int fingerId);
    void Queue(Kind kind, int fingerId, Vec2 pixels, bool hasPosition);
    // An id is in use while an event of it is queued or its touch is down.
    void Use(int fingerId);
    void Unuse(int fingerId);
    int LowestFreeId();

    std::vector<Slot> touches_;
    std::unordered_map<int, std::size_t> slotOf_;  // finger id -> index in touches_
    std::vector<Pending> pending_;
    // Queued events plus one while the touch is down (listed, not ended), per
    // finger id; ids without uses are not in the map.
    std::unordered_map<int, int> uses_;
    // Ids below nextFreshId_ that were freed, lowest first; an id taken again
    // since stays in it until it comes up and is skipped.
    std::priority_queue<int, std::vector<int>, std::greater<int>> freed_;
    int nextFreshId_ = 0;  // no id from here up has been handed out since the last idle moment
};

}  // namespace engine
