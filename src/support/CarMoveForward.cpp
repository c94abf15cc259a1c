// The vehicle's start (wheel sizes) and its frame (move and roll).
#include "support/CarMoveForward.h"

#include <algorithm>
#include <cmath>

#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "support/CameraUtils.h"

// Start records the load time and the wheel radii, and Update turns the elapsed time into one
// distance that drives both the body and the wheels, so the two stay in step.
void CarMoveForward::Start() {
    loadTime_ = time().time;
    wheelRadius.assign(wheels.size(), 0);
    for (std::size_t i = 0; i < wheels.size(); ++i)
        if (const engine::GameObject* w = wheels[i].get())
            if (const auto* s = w->GetComponent<engine::SpriteRenderer>()) wheelRadius[i] = CameraUtils::getWidth(*s);
}

void CarMoveForward::Update() {
    const float sinceLoad = static_cast<float>(time().time - loadTime_);
    // Half a second into a 2 second ramp gives 0.25; a ramp of zero or less means full speed at
    // once.
    const float ramp = accelerationTime > 0 ? std::clamp(sinceLoad / accelerationTime, 0.0f, 1.0f) : 1.0f;
    const float d = time().deltaTime * moveSpeed * ramp;
    // Its own x axis: a mirrored vehicle drives to the left.
    const engine::Vec3 axis = gameObject().localToWorld().ApplyVector({1, 0, 0});
    // Dividing by the length keeps the object's scale out of its speed.
    const float len = std::hypot(axis.x, axis.y);
    if (len > 0) gameObject().SetPosition(gameObject().position() + engine::Vec3{axis.x / len, axis.y / len, 0} * d);
    // Wheels left at radius 0 are skipped, which avoids a division by zero.
    for (std::size_t i = 0; i < wheels.size() && i < wheelRadius.size(); ++i)
        if (engine::GameObject* w = wheels[i].get(); w && wheelRadius[i] > 0)
            w->localRotation -= d * 360.0f / (wheelRadius[i] * 6.2831855f);
}
