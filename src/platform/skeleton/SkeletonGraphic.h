// The UI skeleton: the same skeleton drawn in the user-interface layer, with
// a freeze flag. While `freeze` is set the graphic does not advance: the
// per-frame step is skipped and an explicit Update(dt) poses the current
// state without moving time on (a new animation still shows its first pose).
#pragma once

#include "SkeletonComponent.h"

namespace engine::skeleton {

class SkeletonGraphic : public SkeletonComponent {
public:
    bool freeze = false;

    using SkeletonComponent::Update;  // the per-frame one
    void Update(float dt) { Step(dt); }

protected:
    bool frozen() const override { return freeze; }
};

}  // namespace engine::skeleton
