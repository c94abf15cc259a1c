// A vehicle that drives off along its own x axis, speeding up evenly to
// moveSpeed over accelerationTime from the moment its level loaded, its
// wheels turning as if they rolled without slipping.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class CarMoveForward : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> wheels;  ///< each with a sprite; turned about -z
    float moveSpeed = 1;         ///< world units per second at full speed
    float accelerationTime = 1;  ///< seconds from the load to full speed
    std::vector<float> wheelRadius;  ///< one a wheel: half its sprite's width (set at start)

    void Start() override;
    void Update() override;

private:
    double loadTime_ = 0;  // scaled time at start: the vehicle is built with its level
};
