// The world skeleton: a skeleton animated and drawn in the game scene (the
// hero and the enemies), placed by its object's transform.
#pragma once

#include "SkeletonComponent.h"

namespace engine::skeleton {

class SkeletonAnimation : public SkeletonComponent {
public:
    using SkeletonComponent::Update;  // the per-frame one
    // Advances by dt x timeScale at once (even when disabled) and poses the
    // skeleton; Update(0) applies the first pose of a new animation.
    void Update(float dt) { Step(dt); }
};

}  // namespace engine::skeleton
