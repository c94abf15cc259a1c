// Showing and removing one backdrop's scenery.
#include "game/scenery/SceneryStage.h"

#include "platform/Camera.h"

namespace game {

void SceneryStage::OnEnable() {
    engine::Camera* cam = engine::Camera::main.get();
    if (cam) {
        // Saved before the overwrite, since OnDisable puts this colour back.
        cameraColour_ = cam->backgroundColor;
        cam->backgroundColor = sky;
    }
    if (!backdrop) return;
    stage_ = engine().Instantiate(backdrop, &gameObject());
    if (engine::GameObject* overlay = stage_ ? stage_->Find("Overlay") : nullptr; overlay && cam) {
        // Once under the camera, the overlay is no longer part of the stage's tree, so OnDisable
        // must destroy it separately through overlay_.
        overlay->SetParent(&cam->gameObject(), false);
        overlay->localPosition = {};
        overlay_ = overlay;
    }
}

void SceneryStage::OnDisable() {
    if (engine::Camera* cam = engine::Camera::main.get()) cam->backgroundColor = cameraColour_;
    // During teardown only the colour is restored; no objects are destroyed from here.
    if (engine().tearingDown()) return;
    if (stage_) engine().Destroy(stage_.get());
    if (overlay_) engine().Destroy(overlay_.get());
    stage_.reset();
    overlay_.reset();
}

}  // namespace game
