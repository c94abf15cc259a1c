// Slider values, the finger's point on its track and the fill and handle.
#include "Slider.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "UiRect.h"

namespace engine {

// Turns pointer positions and nudges into a value from 0 to 1 and lays out the fill and handle to
// match. PointerAt and Nudge both end in SetValue, which stores and redraws through
// SetValueWithoutNotify before raising the event, so listeners find the visuals already moved.
void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    // NaN or infinity keeps the old value; clamp alone would let NaN through.
    value_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : value_;
    Show();
}

void Slider::Nudge(int steps) {
    if (!(step > 0)) return;
    SetValue((std::round(value_ / step) + static_cast<float>(steps)) * step);
}

void Slider::PointerAt(Vec2 pixels) {
    if (!IsInteractable()) return;
    const Canvas* canvas = nullptr;
    const UiPlacement p = UiRect::Resolve(gameObject(), &canvas);
    if (!canvas || p.rect.w <= 0) return;
    const std::optional<Affine2> toScreen = canvas->canvasToScreen();
    if (!toScreen) return;
    const Affine2 m = *toScreen * p.toCanvas;
    if (m.Determinant() == 0) return;
    const Vec3 local = m.Inverse().Apply(Vec3{pixels.x, pixels.y, 0});
    SetValue((local.x - p.rect.x) / p.rect.w);
}

void Slider::Show() {
    const auto* own = gameObject().GetComponent<UiRect>();
    if (!own) return;
    const float width = own->size.x;
    if (auto* f = fill ? fill->GetComponent<UiRect>() : nullptr) {
        f->size.x = width * value_;
        // Positions count from the centre: width 200 at value 0.25 gives a fill 50 wide centred at
        // -75.
        f->anchoredPosition.x = -width / 2 + f->size.x / 2;
    }
    if (auto* h = handle ? handle->GetComponent<UiRect>() : nullptr) h->anchoredPosition.x = -width / 2 + width * value_;
}

}  // namespace engine
