// Finding the front-most panel and the point of the button it names.
#include "PanelNavigation.h"

#include <vector>

#include "Canvas.h"
#include "Engine.h"
#include "GameObject.h"
#include "UiRect.h"
#include "UiSystem.h"

namespace engine {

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
    // The order matters: the centre is in the widget's own space, goes to canvas space first and
    // only then to the screen. A rect at x 10 with width 40 enters as x 30.
    const Vec3 s = toScreen->Apply(p.toCanvas.Apply(Vec3{p.rect.x + p.rect.w / 2, p.rect.y + p.rect.h / 2, 0}));
    return Vec2{s.x, s.y};
}

PanelNavigation::Answer PanelNavigation::Find(Engine& e, Choice choice) {
    PanelNavigation* front = Front(e);
    if (!front) return {};
    Selectable* target = nullptr;
    // A chooser that is set replaces defaultButton altogether; when it returns null, confirm does
    // nothing.
    if (choice == Choice::Confirm) target = front->chooseDefault ? front->chooseDefault() : front->defaultButton.get();
    else target = front->backButton.get();
    if (target && target->IsInteractable()) return {ScreenCentre(target->gameObject()), false};
    // Asks to quit only when there is no back button at all. One that exists but is not
    // interactable gives an empty answer, so a disabled button never turns into a quit request.
    if (choice == Choice::Back && !target && front->backAsksToQuit) return {std::nullopt, true};
    return {};
}

}  // namespace engine
