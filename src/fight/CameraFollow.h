// Keeps the camera trailing the hero with a fixed offset, covering a fixed
// fraction of the remaining distance every physics step.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class CameraFollow : public engine::Component {
public:
    // Set in Awake; the follower sits with the camera for the whole run.
    static inline engine::Ref<CameraFollow> instance;

    engine::Ref<engine::GameObject> mainFighter;  ///< followed object; set by each level load, none before
    float smoothSpeed = 0.125f;  ///< fraction of the distance per physics step, clamped to 0..1
    engine::Vec3 offset;         ///< camera position relative to the followed object

    void Awake() override;
    void FixedUpdate() override;
};
