// Canvas scaling, its frame on screen and the walk over its widgets.
#include "Canvas.h"

#include <cmath>

#include "Camera.h"
#include "Engine.h"
#include "Graphic.h"
#include "Input.h"
#include "UiSystem.h"

namespace engine {

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    const Input& in = engine().input();
    // Keeps log2 away from zero and negative ratios, and the result nonzero for the division in
    // rect().
    if (in.screenWidth <= 0 || in.screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    const float lw = std::log2(static_cast<float>(in.screenWidth) / referenceResolution.x);
    const float lh = std::log2(static_cast<float>(in.screenHeight) / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes opposite ratios cancel: twice the width and half the height at m =
    // 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2((1 - m) * lw + m * lh);
}

Rect Canvas::rect() const {
    if (renderMode == RenderMode::WorldSpace) return {-0.5f * worldSize.x, -0.5f * worldSize.y, worldSize.x, worldSize.y};
    const Input& in = engine().input();
    const float s = scaleFactor();
    // Dividing by the scale makes the rect cover the whole screen: 2400 x 1080 pixels at scale 1
    // give a frame 2400 wide, not the reference 1920.
    return {0, 0, static_cast<float>(in.screenWidth) / s, static_cast<float>(in.screenHeight) / s};
}

std::optional<Affine2> Canvas::canvasToScreen() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        const float s = scaleFactor();
        return Affine2{s, 0, 0, s, 0, 0, 0, 1};
    }
    const Camera* cam = Camera::main.get();
    // Camera::main is shared by the whole process, so a camera of another engine is treated as no
    // camera.
    if (!cam || &cam->engine() != &engine()) return std::nullopt;
    // The camera map is a scale about the view centre: world -> pixels.
    const Input& in = engine().input();
    const float upp = cam->unitsPerPixel();
    if (upp == 0) return std::nullopt;
    const Vec3 c = cam->gameObject().position();
    const float k = 1 / upp;
    // Must agree with Camera::WorldToScreenPoint: the translation puts the camera's position at
    // the screen centre.
    const Affine2 worldToScreen{k,
                                0,
                                0,
                                k,
                                -c.x * k + 0.5f * static_cast<float>(in.screenWidth),
                                -c.y * k + 0.5f * static_cast<float>(in.screenHeight),
                                -c.z,
                                1};
    // The right-hand factor applies first: canvas frame to world, then world to pixels.
    return worldToScreen * gameObject().localToWorld();
}

bool Canvas::isRoot() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

namespace {
// Adds an object's own graphics before descending, which yields the parents-first order. A
// disabled graphic is skipped but its children are still visited, while an inactive child drops
// its whole subtree. Each child's placement is derived from its parent's, so it is computed on the
// way down.
void Collect(const GameObject& obj, const UiPlacement& at, std::vector<UiWidget>& out) {
    for (std::size_t i = 0; i < obj.componentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(obj.component(i)); g && g->isActiveAndEnabled()) out.push_back({g, at});
    for (std::size_t i = 0; i < obj.childCount(); ++i) {
        const GameObject& ch = *obj.child(i);
        if (ch.activeInHierarchy()) Collect(ch, UiRect::Place(ch, at), out);
    }
}
}  // namespace

// Appends to `out` without clearing it. Graphics on the canvas object itself take the root
// placement directly.
void Canvas::CollectWidgets(std::vector<UiWidget>& out) const {
    if (!isActiveAndEnabled()) return;
    Collect(gameObject(), rootPlacement(), out);
}

void Canvas::OnEnable() { engine().ui().Register(this); }
void Canvas::OnDisable() { engine().ui().Unregister(this); }

}  // namespace engine
