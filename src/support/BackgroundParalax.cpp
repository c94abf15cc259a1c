// The layered background's start and its frame: camera delta, overlay fit,
// parallax move, fill, cull.
#include "support/BackgroundParalax.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "support/CameraUtils.h"
#include "support/TilePlacement.h"

namespace {
// Start seeds each layer with a copy of its root's first template, and the tiles added later come
// from random draws among that root's children. Update then turns the camera's movement into a
// delta, shifts each layer's tiles by a share of it, and only afterwards fills and culls, so both
// judge the tiles where this frame leaves them. backgrounds and backgroundLayers share one index.
constexpr float kFillThreshold = 0.5f;
constexpr float kCullThreshold = 1;
}  // namespace

float BackgroundParalax::getExtraOffset(int /*id*/) { return 0; }

void BackgroundParalax::Start() {
    engine::Camera* cam = playerCam.get();
    // Without this the first Update would take the camera's whole position as one frame's
    // movement.
    if (cam) lastPos = cam->gameObject().position().xy();
    // A null root still gets its empty list, so layer k keeps matching root k.
    backgroundLayers.assign(backgrounds.size(), {});
    for (std::size_t k = 0; k < backgrounds.size(); ++k) {
        engine::GameObject* root = backgrounds[k].get();
        if (!root) continue;
        if (root->childCount() > 0)
            if (engine::SpriteRenderer* first = TilePlacement::CloneInPlace(*root->child(0), &gameObject()))
                backgroundLayers[k].push_back(first);
        root->SetActive(false);  // hides the templates
    }
    if (cam) Fill(*cam);
}

void BackgroundParalax::Update() {
    engine::Camera* cam = playerCam.get();
    if (!cam) return;
    const engine::Vec2 now = cam->gameObject().position().xy();
    delta = now - lastPos;
    lastPos = now;
    FitOverlay(*cam);
    for (std::size_t i = 0; i < backgroundLayers.size(); ++i) {
        const float f = Factor(i);
        // With f at 0 the tiles stay fixed in the world; with f at 1 they would keep pace with the
        // camera.
        const engine::Vec3 move{f * delta.x, f * delta.y, 0};
        for (auto& tile : backgroundLayers[i])
            if (tile) tile->gameObject().SetPosition(tile->gameObject().position() + move);
    }
    Fill(*cam);
    Cull(*cam);
}

float BackgroundParalax::Factor(std::size_t i) const {
    const std::size_t n = backgroundLayers.size();
    // A single layer would otherwise divide by zero below. With three layers and the default
    // sensitivities the factors are 0, 0.2 and 0.4.
    if (n < 2) return startSensitivity;
    return startSensitivity + (endSensitivity - startSensitivity) * static_cast<float>(i) / static_cast<float>(n - 1);
}

void BackgroundParalax::FitOverlay(const engine::Camera& cam) {
    engine::GameObject* o = overlay.get();
    if (!o) return;
    const float w = 2 * CameraUtils::getCamWidth(cam), h = 2 * CameraUtils::getCamHeight(cam);
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        engine::GameObject* c = o->child(i);
        const auto* sprite = c->GetComponent<engine::SpriteRenderer>();
        if (!sprite) continue;
        const engine::Rect s = sprite->bounds();
        // Scaling by the ratio settles by itself: a sprite 5 wide in a view 20 wide gets 4 times
        // its scale, and next frame the ratio is 1.
        if (s.w > 0) c->localScale.x = w / s.w * c->localScale.x;
        if (s.h > 0) c->localScale.y = h / s.h * c->localScale.y;
        c->localPosition = {0, 0, 0};
    }
}

const engine::GameObject* BackgroundParalax::RandomTemplate(std::size_t k) {
    const engine::GameObject* root = backgrounds[k].get();
    if (!root || root->childCount() == 0) return nullptr;
    const int r = engine().services().decorRandom->Range(0, static_cast<int>(root->childCount()));
    return root->child(static_cast<std::size_t>(r));
}

void BackgroundParalax::Fill(const engine::Camera& cam) {
    for (std::size_t k = 0; k < backgroundLayers.size(); ++k)
        TilePlacement::Extend(backgroundLayers[k], cam, kFillThreshold, getExtraOffset(static_cast<int>(k)),
                              &gameObject(), [this, k] { return RandomTemplate(k); });
}

void BackgroundParalax::Cull(const engine::Camera& cam) {
    for (auto& tiles : backgroundLayers) TilePlacement::Cull(tiles, cam, kCullThreshold);
}
