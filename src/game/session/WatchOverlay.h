// What a watched replay shows over the run: a bar saying what is played and
// a CLOSE control. Nothing of it takes a touch (the recorded touches pass to
// the run below as they were recorded); the player's own presses are looked
// at before the recorded list replaces them (CloseTouched).
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace engine {
class Engine;
class Input;
}  // namespace engine

namespace game {

class WatchOverlay {
public:
    // Builds the overlay on a canvas of its own, in front of every screen.
    WatchOverlay(engine::Engine& e, const std::string& caption);

    // A touch of this frame's real list began on the CLOSE control.
    bool CloseTouched(const engine::Input& in) const;
    // Once the recorded frames are over: the bar says so.
    void ShowEnded();

private:
    engine::Ref<engine::GameObject> close_;
    engine::Ref<engine::Text> caption_;
};

}  // namespace game
