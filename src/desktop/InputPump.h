// Turns SDL's pointer events into the engine's touch list: the left mouse
// button and screen touches become touches, the left and right arrow keys
// taps on the left and right quarter of the screen. Window coordinates
// count y down from the top-left; touches count y up from the bottom-left.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

union SDL_Event;

namespace engine {
class Input;
}

namespace desktop {

class InputPump {
public:
    explicit InputPump(engine::Input& input) : input_(input) {}

    // Size of the window in the units mouse events use; the touch list is in
    // the input's screen pixels (the renderer's output), which may differ.
    int windowWidth = 1280;
    int windowHeight = 720;

    // Feeds one event; true when it was a pointer or key event taken as input.
    bool Handle(const SDL_Event& e);
    // Every held touch ends without counting as a release (focus lost).
    void CancelAll();

private:
    engine::Vec2 FromWindow(float x, float y) const;
    engine::Vec2 FromNormalised(float x, float y) const;
    int Hold(std::int64_t source);  // a finger id for a new touch of that source
    int Held(std::int64_t source) const;  // -1 when that source holds none
    void Release(std::int64_t source);

    static constexpr std::int64_t kMouseSource = -1;  // SDL finger ids are never negative

    engine::Input& input_;
    struct Holder {
        std::int64_t source = 0;  ///< SDL finger id, or kMouseSource
        int fingerId = 0;         ///< the touch's id in the engine
    };
    std::vector<Holder> held_;
};

}  // namespace desktop
