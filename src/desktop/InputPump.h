// Turns SDL's input events into the engine's touch list:
//   - the left mouse button and screen touches are touches where they land,
//     mapped through the letterbox into the picture's pixels;
//   - Left / A and Right / D, a pad's D-pad left / right and its left /
//     right shoulder tap the middle of the left / right quarter;
//   - on a panel with adjusters (PanelNavigation: the settings' volumes)
//     the arrows, W A S D, the D-pad and the left stick are its own instead:
//     up and down move the focus, left and right press the focused one's
//     - or + (a held key repeats; the shoulders still tap the sides);
//   - confirm (Enter, a pad's A) and back (Escape, a pad's B or Start) tap
//     the front-most panel's default or back button (PanelNavigation);
//     back on a first screen asks the application to quit.
// Every event is one of these whatever its source, so a recorder of the
// touch list sees the same input from a finger, a key or a pad.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Letterbox.h"
#include "platform/Math.h"

union SDL_Event;

namespace engine {
class Engine;
class Input;
}  // namespace engine

namespace desktop {

class InputPump {
public:
    explicit InputPump(engine::Engine& e);

    Letterbox view;  ///< the window, the renderer's output and the picture in it

    // Feeds one event; true when it was taken as input.
    bool Handle(const SDL_Event& e);
    // Every held touch ends without counting as a release (focus lost).
    void CancelAll();

    // Touches begun so far (each finger, the mouse's button), and the engine
    // ids of the ones held now: what the browser page's tests read.
    int touchesBegun() const { return begun_; }
    std::vector<int> heldIds() const;

private:
    bool Confirm();
    bool Back();
    void TapSide(int side);  // 0 left, 1 right
    // An arrow (dx or dy -1 or 1): the front panel's adjusters, else a side tap.
    bool Arrow(int dx, int dy, bool repeat);
    // The left stick's x (axis 0) or y (1) as arrows on a panel that takes them.
    bool Stick(int axis, int value);
    int Hold(std::int64_t source);  // a finger id for a new touch of that source
    int Held(std::int64_t source) const;  // -1 when that source holds none
    void Release(std::int64_t source);

    static constexpr std::int64_t kMouseSource = -1;  // SDL finger ids are never negative

    engine::Engine& engine_;
    engine::Input& input_;
    struct Holder {
        std::int64_t source = 0;  ///< SDL finger id, or kMouseSource
        int fingerId = 0;         ///< the touch's id in the engine
    };
    std::vector<Holder> held_;
    int begun_ = 0;
    std::array<int, 2> stick_{};  ///< per stick axis: -1 or 1 while pushed past half way, 0 at rest
};

}  // namespace desktop
