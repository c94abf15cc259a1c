// Finding the front-most panel and the point of the button it names.
#include "PanelNavigation.h"

#include <vector>

#include "Canvas.h"
#include "Engine.h"
#include "GameObject.h"
#include "UiRect.h"
#include "UiSystem.h"

namespace engine {

// Turns a menu choice into a screen point to tap, or into a request to quit. Find asks Front for
// the panel in charge, picks that panel's button and has ScreenCentre map its middle to pixels.
// Front searches afresh on every call, so panels may come and go between presses. The focus index
// is the state kept here, and ShowFocus copies it onto the marks.
PanelNavigation* PanelNavigation::Front(Engine& e) {
    const std::vector<Canvas*> order = e.ui().canvases();
    std::vector<PanelNavigation*> found;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        found.clear();
        (*it)->gameObject().GetComponentsInChildren(found);  // drawing order; active ones only
        for (auto p = found.rbegin(); p != found.rend(); ++p)
            if ((*p)->isActiveAndEnabled()) return *p;
    }
    return nullptr;
}

std::optional<Vec2> PanelNavigation::ScreenCentre(const GameObject& widget) {
    const Canvas* canvas = nullptr;
    const UiPlacement p = UiRect::Resolve(widget, &canvas);
    if (!canvas) return std::nullopt;
    const std::optional<Affine2> toScreen = canvas->canvasToScreen();
    if (!toScreen) return std::nullopt;
    const Vec3 s = toScreen->Apply(p.toCanvas.Apply(Vec3{p.rect.x + p.rect.w / 2, p.rect.y + p.rect.h / 2, 0}));
    return Vec2{s.x, s.y};
}

void PanelNavigation::OnEnable() {
    // A panel shown again starts at its first adjuster, as it did the first time.
    focus_ = 0;
    ShowFocus();
}

void PanelNavigation::MoveFocus(int steps) {
    // Also keeps the modulo below from dividing by zero.
    if (adjusters.empty()) return;
    const auto n = static_cast<long>(adjusters.size());
    // C++ % keeps the sign of a negative sum, hence the added n: with 3 adjusters, -1 from index 0
    // gives -1, then 2.
    focus_ = static_cast<std::size_t>(((static_cast<long>(focus_) + steps) % n + n) % n);
    ShowFocus();
}

void PanelNavigation::ShowFocus() {
    for (std::size_t i = 0; i < adjusters.size(); ++i)
        if (GameObject* mark = adjusters[i].focusMark.get()) mark->SetActive(i == focus_);
}

bool PanelNavigation::TakesArrows(Engine& e) {
    const PanelNavigation* front = Front(e);
    return front && !front->adjusters.empty();
}

PanelNavigation::Answer PanelNavigation::Find(Engine& e, Choice choice) {
    PanelNavigation* front = Front(e);
    if (!front) return {};
    Selectable* target = nullptr;
    // A chooser that returns null leaves confirm without a target; defaultButton is not a
    // fallback.
    if (choice == Choice::Confirm) target = front->chooseDefault ? front->chooseDefault() : front->defaultButton.get();
    else if (choice == Choice::Back) target = front->backButton.get();
    else if (front->focus_ < front->adjusters.size()) {
        const Adjuster& a = front->adjusters[front->focus_];
        target = (choice == Choice::Less ? a.less : a.more).get();
    }
    if (target && target->IsInteractable()) return {ScreenCentre(target->gameObject()), false};
    // A back button that exists but is not interactable gives an empty answer, not a quit request.
    if (choice == Choice::Back && !target && front->backAsksToQuit) return {std::nullopt, true};
    return {};
}

}  // namespace engine
