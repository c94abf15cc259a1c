// Fitting a badge around its labels.
#include "game/controls/BadgeFit.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UiRect.h"

namespace game {

void BadgeFit::LateUpdate() {
    auto* own = gameObject().GetComponent<engine::UiRect>();
    if (!own) return;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Tells the first label from the rest; without it the zero starting corners would stretch the
    // box to the parent's origin.
    bool any = false;
    for (const engine::Ref<engine::Text>& ref : labels) {
        engine::Text* t = ref.get();
        if (!t || !t->gameObject().activeSelf() || t->text.empty()) continue;
        const auto* r = t->gameObject().GetComponent<engine::UiRect>();
        const engine::Vec2 at = r ? r->anchoredPosition : engine::Vec2{};
        const engine::Rect ink = t->bounds();
        if (ink.w <= 0 || ink.h <= 0) continue;
        // Ink bounds are relative to the label, so adding its position puts all labels in the one
        // space the badge is placed in.
        const float ax = at.x + ink.x, ay = at.y + ink.y;
        x0 = any ? std::min(x0, ax) : ax;
        y0 = any ? std::min(y0, ay) : ay;
        x1 = any ? std::max(x1, ax + ink.w) : ax + ink.w;
        y1 = any ? std::max(y1, ay + ink.h) : ay + ink.h;
        any = true;
    }
    // With no visible ink the badge keeps its last size and place.
    if (!any) return;
    constexpr float kEdge = 4;  // ui::Badge's outline
    // Margin and outline count on both sides: ink 100 wide with a margin of 14 gives 100 + 2 * 18
    // = 136, unless minSize is larger.
    const engine::Vec2 size{std::max(minSize.x, x1 - x0 + 2 * (margin + kEdge)),
                            std::max(minSize.y, y1 - y0 + 2 * (margin + kEdge))};
    const engine::Vec2 centre{(x0 + x1) / 2, (y0 + y1) / 2};
    // Nothing is written when the fit is unchanged.
    if (own->size.x == size.x && own->size.y == size.y && own->anchoredPosition.x == centre.x &&
        own->anchoredPosition.y == centre.y)
        return;
    own->size = size;
    own->anchoredPosition = centre;
    // The inner box leaves the outline showing all round: 128 inside a badge of 136.
    if (engine::GameObject* box = gameObject().Find("Box"))
        if (auto* r = box->GetComponent<engine::UiRect>()) r->size = {size.x - 2 * kEdge, size.y - 2 * kEdge};
}

}  // namespace game
