// The UI layer of the engine: the canvases, the font text is laid out with,
// and the touch pass that runs before the game sees the frame.
//
// UI first: ProcessInput runs in the input phase, right after the touch list
// is built and before any Update, FixedUpdate or routine. Buttons and toggles
// react there, and the over-UI answer for each finger is fixed there for the
// rest of the frame, so game code that reads touches in Update can skip the
// ones the UI took (IsPointerOverUI).
//
// Hit order: screen-space canvases above world-space ones; within each kind
// the higher sortingOrder first, then the canvas made later; within a canvas
// the topmost graphic first (reverse drawing order). The first raycast-target
// graphic under the finger takes the touch; its nearest enabled Selectable
// (on its object or an ancestor inside the canvas) is the one pressed.
// A click is delivered when the finger is lifted over the same Selectable it
// went down on; a finger that slides off and back still clicks, one lifted
// elsewhere or cancelled does not.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "FallbackFontMetrics.h"
#include "Math.h"
#include "Ref.h"

namespace engine {

class Canvas;
class Engine;
class FontMetrics;
class Graphic;
class Selectable;

class UiSystem {
public:
    explicit UiSystem(Engine& e);
    ~UiSystem();

    // Presses and clicks for this frame's touches; the engine calls it.
    void ProcessInput();

    // The font every Text is laid out with; null goes back to the fallback.
    void SetFont(std::shared_ptr<FontMetrics> font);
    FontMetrics& font() { return font_ ? *font_ : fallback_; }
    // Changes with every SetFont, so labels know to lay themselves out again.
    std::uint64_t fontVersion() const { return fontVersion_; }

    // True when that finger's touch in this frame landed on a raycast-target
    // graphic of an active canvas (as found by this frame's UI pass).
    bool IsPointerOverUI(int fingerId) const;
    // The topmost raycast-target graphic under a screen point, now; or null.
    Graphic* Raycast(Vec2 pixels) const;

    // Active, enabled root canvases in drawing order (back to front):
    // world-space first, then screen-space, each by sortingOrder, then age.
    std::vector<Canvas*> canvases() const;
    // The same into `out` (cleared first), for a caller that keeps the vector.
    void CollectCanvases(std::vector<Canvas*>& out) const;

private:
    friend class Canvas;
    void Register(Canvas* c);
    void Unregister(Canvas* c);

    struct Press {
        int fingerId;
        Ref<Selectable> target;  // null: went down on a graphic with no Selectable
    };

    Engine& engine_;
    std::shared_ptr<FontMetrics> font_;
    FallbackFontMetrics fallback_;
    std::uint64_t fontVersion_ = 0;
    std::vector<Ref<Canvas>> canvases_;  // enabled canvases, any order
    std::vector<Press> presses_;         // fingers down on a widget
    std::vector<int> overUi_;            // fingers over UI in this frame
};

}  // namespace engine
