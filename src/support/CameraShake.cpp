// The camera shake: a fixed, decaying pattern, so runs stay repeatable and
// no rule's random draw is spent on the picture.
#include "CameraShake.h"

#include <cmath>

#include "ComfortSettings.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kHzX = 23, kHzY = 17;  // unrelated rates: the swing does not retrace one line
}  // namespace

void CameraShake::Shake() {
    if (!comfort::ShakeOn(engine())) return;
    left_ = duration;
}

void CameraShake::ShakeMain(engine::Engine& e) {
    engine::Camera* cam = engine::Camera::main.get();
    if (!cam || &cam->engine() != &e) return;
    if (auto* shake = cam->gameObject().GetComponent<CameraShake>()) shake->Shake();
}

engine::Vec2 CameraShake::OffsetAt(float t) const {
    if (!(duration > 0) || t < 0 || t >= duration) return {};
    const float fade = 1 - t / duration;
    const float a = amplitude * fade * fade;
    return {a * std::sin(kTwoPi * kHzX * t), 0.6f * a * std::cos(kTwoPi * kHzY * t)};
}

void CameraShake::OnDisable() {
    left_ = 0;
    if (auto* cam = gameObject().GetComponent<engine::Camera>()) cam->viewOffset = {};
}

void CameraShake::LateUpdate() {
    auto* cam = gameObject().GetComponent<engine::Camera>();
    if (!cam) return;
    if (left_ <= 0) {
        cam->viewOffset = {};
        return;
    }
    cam->viewOffset = OffsetAt(duration - left_);
    left_ -= time().deltaTime;
}
