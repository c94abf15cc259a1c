// Sits on a level's backdrop holder: while the holder is active (a level on
// that background is loaded) it keeps a fresh copy of the backdrop's scenery
// under it, colours the camera's sky and lets the sky overlay ride with the
// camera; each level load starts the scenery anew (the car waits again).
#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace game {

class SceneryStage : public engine::Component {
public:
    engine::Engine::Template backdrop;  ///< builds the scenery tree (SceneryTemplates::Make)
    engine::Color sky;                  ///< the camera's clear colour while this backdrop shows

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> stage_, overlay_;
    engine::Color cameraColour_;  // what the camera cleared to before
};

}  // namespace game
