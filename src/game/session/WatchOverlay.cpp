// The watched replay's bar and close control.
#include "game/session/WatchOverlay.h"

#include <algorithm>
#include <vector>

#include "game/screens/GameSceneUi.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/UiRect.h"

namespace game {

namespace {
constexpr int kCanvasOrder = 30;  // over the screens, the ads and the quit question

// Turns off raycasts for the graphics found under the root at the time of the call, so it has to
// run after the last widget is built; one added later would keep its own setting.
void LetTouchesThrough(engine::GameObject& root) {
    std::vector<engine::Graphic*> graphics;
    root.GetComponentsInChildren(graphics, true);
    for (engine::Graphic* g : graphics) g->raycastTarget = false;
}
}  // namespace

WatchOverlay::WatchOverlay(engine::Engine& e, const std::string& caption) {
    engine::GameObject* canvas = e.CreateGameObject("WatchCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kCanvasOrder;
    engine::GameObject* frame = ui::Rect(e, "Watch", canvas, {0, 0}, ui::kScreen);
    // Along the floor, clear of the HUD's badges at the top.
    engine::GameObject* bar = ui::Badge(e, "WatchBar", frame, {0, 60}, {1000, 76}, ui::Pin::Bottom);
    caption_ = ui::Label(e, "Caption", bar, {0, 0}, caption, ui::Type().caption);
    caption_->color = ui::Colors().accent;
    engine::GameObject* close = ui::Badge(e, "WatchClose", frame, {-150, 60}, {260, 76}, ui::Pin::BottomRight);
    ui::Label(e, "Caption", close, {0, 0}, "CLOSE  (Esc)", ui::Type().caption);
    close_ = close;
    LetTouchesThrough(*canvas);
}

// Tests the badge's rectangle directly, because its graphics are no raycast targets. A hidden
// badge, or a canvas that gives no mapping to the screen, counts as not touched.
bool WatchOverlay::CloseTouched(const engine::Input& in) const {
    if (!close_ || !close_->activeInHierarchy()) return false;
    const engine::Canvas* canvas = nullptr;
    const engine::UiPlacement p = engine::UiRect::Resolve(*close_, &canvas);
    const std::optional<engine::Affine2> toScreen = canvas ? canvas->canvasToScreen() : std::nullopt;
    if (!toScreen) return false;
    // Two opposite corners of the badge go from its own space to the canvas and then to the
    // screen. The mapping may flip an axis, so the test below takes the min and max: corners at y
    // 700 and 624 still accept a touch at 650.
    const engine::Vec3 a = toScreen->Apply(p.toCanvas.Apply(engine::Vec3{p.rect.x, p.rect.y, 0}));
    const engine::Vec3 b = toScreen->Apply(p.toCanvas.Apply(engine::Vec3{p.rect.x + p.rect.w, p.rect.y + p.rect.h, 0}));
    for (int i = 0; i < in.touchCount(); ++i) {
        const engine::Touch& t = in.GetTouch(i);
        // Only a press that starts this frame counts; a finger held down or slid onto the badge
        // does not.
        if (t.phase != engine::TouchPhase::Began) continue;
        if (t.position.x >= std::min(a.x, b.x) && t.position.x <= std::max(a.x, b.x) &&
            t.position.y >= std::min(a.y, b.y) && t.position.y <= std::max(a.y, b.y))
            return true;
    }
    return false;
}

void WatchOverlay::ShowEnded() {
    if (caption_) caption_->text = "END OF THE REPLAY";
}

}  // namespace game
