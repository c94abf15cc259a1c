// Camera follow on the physics step.
#include "fight/CameraFollow.h"

#include <algorithm>

void CameraFollow::Awake() { instance = this; }

void CameraFollow::FixedUpdate() {
    engine::GameObject* target = mainFighter.get();
    if (!target) return;
    const engine::Vec3 desired = target->position() + offset;
    const engine::Vec3 current = gameObject().position();
    // Above 1 snaps onto the target, below 0 freezes: the fraction is clamped.
    const float s = std::clamp(smoothSpeed, 0.0f, 1.0f);
    gameObject().SetPosition(current + (desired - current) * s);
}
