// View and sprite measures for the scrolling scenery.
#include "support/CameraUtils.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"

namespace {
// Measures in half extents around centres, which lets the edge and visibility tests work by adding
// and subtracting from the sprite's and camera's x. The tests are horizontal only; height plays no
// part.
float CentreX(const engine::SpriteRenderer& s) {
    const engine::Rect b = s.bounds();
    return b.x + b.w / 2;
}
float CamX(const engine::Camera& cam) { return cam.gameObject().position().x; }
}  // namespace

float CameraUtils::getCamWidth(const engine::Camera& cam) {
    const engine::Input& in = cam.engine().input();
    // Avoids dividing by a zero height, treating the view as square.
    if (in.screenHeight <= 0) return cam.orthographicSize;
    return cam.orthographicSize * static_cast<float>(in.screenWidth) / static_cast<float>(in.screenHeight);
}

float CameraUtils::getCamHeight(const engine::Camera& cam) { return cam.orthographicSize; }

float CameraUtils::getWidth(const engine::SpriteRenderer& sprite) { return sprite.bounds().w / 2; }

float CameraUtils::getHeight(const engine::SpriteRenderer& sprite) { return sprite.bounds().h / 2; }

bool CameraUtils::rightEdgeIn(const engine::SpriteRenderer& sprite, const engine::Camera& cam, float threshold) {
    // A positive threshold lets the test pass early: edge 10.5 less 1 is inside a view ending at
    // 10.
    return CentreX(sprite) + getWidth(sprite) - threshold < CamX(cam) + getCamWidth(cam);
}

bool CameraUtils::leftEdgeIn(const engine::SpriteRenderer& sprite, const engine::Camera& cam, float threshold) {
    return CentreX(sprite) - getWidth(sprite) + threshold >= CamX(cam) - getCamWidth(cam);
}

bool CameraUtils::outOfView(const engine::SpriteRenderer& sprite, const engine::Camera& cam, float threshold) {
    // Centre distance less both half widths is the gap, negative while they overlap: 14 - (2 + 10)
    // = 2.
    return std::abs(CentreX(sprite) - CamX(cam)) - std::abs(getWidth(sprite) + getCamWidth(cam)) > threshold;
}
