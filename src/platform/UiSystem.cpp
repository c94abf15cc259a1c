// Canvas registry, hit-testing and the per-frame touch pass of the UI.
#include "UiSystem.h"

#include <algorithm>

#include "Canvas.h"
#include "Engine.h"
#include "FontMetrics.h"
#include "GameObject.h"
#include "Graphic.h"
#include "Input.h"
#include "Selectable.h"

namespace engine {

UiSystem::UiSystem(Engine& e) : engine_(e) {}
UiSystem::~UiSystem() = default;

void UiSystem::SetFont(std::shared_ptr<FontMetrics> font) {
    font_ = std::move(font);
    // Text compares this number with the one it was laid out with, so the change makes labels
    // regenerate at their next use.
    ++fontVersion_;
}

void UiSystem::Register(Canvas* c) {
    for (auto& r : canvases_)
        if (r == c) return;
    canvases_.emplace_back(c);
}

void UiSystem::Unregister(Canvas* c) {
    // Also sweeps out references whose canvas is already gone.
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r == c; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    CollectCanvases(out);
    return out;
}

void UiSystem::CollectCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRoot()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aScreen = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bScreen = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (aScreen != bScreen) return bScreen;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
}

Graphic* UiSystem::Raycast(Vec2 pixels) const {
    const std::vector<Canvas*> order = canvases();
    std::vector<UiWidget> widgets;
    // Canvases and widgets are listed back to front, so both loops run in reverse and the first
    // hit is the topmost graphic.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const auto toScreen = (*it)->canvasToScreen();
        // A canvas without a mapping, or with one that cannot be inverted, cannot be hit.
        if (!toScreen || toScreen->Determinant() == 0) continue;
        const Vec3 p = toScreen->Inverse().Apply(pixels);
        widgets.clear();
        (*it)->CollectWidgets(widgets);
        for (auto w = widgets.rbegin(); w != widgets.rend(); ++w) {
            // A graphic that is not a target does not block: the search goes on to whatever lies
            // behind it.
            if (!w->graphic->raycastTarget) continue;
            const Affine2& m = w->placement.toCanvas;
            if (m.Determinant() == 0) continue;  // scaled to nothing
            if (w->placement.rect.Contains(m.Inverse().Apply(p).xy())) return w->graphic;
        }
    }
    return nullptr;
}

namespace {
// The Selectable that a hit on `g` presses: the nearest enabled one on its
// object or an ancestor, not looking past the canvas.
Selectable* HandlerOf(Graphic* g) {
    if (!g) return nullptr;
    for (GameObject* o = &g->gameObject(); o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (auto* s = dynamic_cast<Selectable*>(o->component(i)); s && s->isActiveAndEnabled()) return s;
        // Tested after the components, so a Selectable on the root canvas's own object still
        // counts. Nested canvases do not stop the climb.
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRoot()) break;
    }
    return nullptr;
}
}  // namespace

bool UiSystem::IsPointerOverUI(int fingerId) const {
    return std::find(overUi_.begin(), overUi_.end(), fingerId) != overUi_.end();
}

void UiSystem::ProcessInput() {
    overUi_.clear();
    const Input& in = engine_.input();
    // Presses of fingers that have left the list (a host dropped them) go too.
    std::erase_if(presses_, [&](const Press& p) { return !in.FindTouch(p.fingerId); });
    if (in.touchCount() == 0) return;

    // Hit-test every touch first, so a click that changes the screen cannot
    // change what another finger of the same frame was over.
    struct Hit {
        Touch touch;
        Ref<Selectable> handler;
    };
    std::vector<Hit> hits;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        Graphic* g = Raycast(t.position);
        if (g) overUi_.push_back(t.fingerId);
        hits.push_back({t, HandlerOf(g)});
    }

    for (Hit& h : hits) {
        const int id = h.touch.fingerId;
        auto press = std::find_if(presses_.begin(), presses_.end(), [id](const Press& p) { return p.fingerId == id; });
        switch (h.touch.phase) {
            case TouchPhase::Began:
                if (press != presses_.end()) presses_.erase(press);
                if (IsPointerOverUI(id)) presses_.push_back({id, h.handler});
                if (IsPointerOverUI(id) && h.handler) h.handler->PointerAt(h.touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // Held: the widget it went down on follows it, wherever it is now.
                if (press != presses_.end() && press->target) press->target->PointerAt(h.touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                if (press == presses_.end()) break;
                Ref<Selectable> target = press->target;
                presses_.erase(press);
                if (h.touch.phase == TouchPhase::Ended && target && target == h.handler) target->Click();
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
