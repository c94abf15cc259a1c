// Screen <-> world mapping of the orthographic camera.
#include "Camera.h"

#include "Engine.h"
#include "GameObject.h"
#include "Input.h"

namespace engine {

float Camera::aspect() const {
    const Input& in = engine().input();
    return in.screenHeight > 0 ? static_cast<float>(in.screenWidth) / static_cast<float>(in.screenHeight) : 1.0f;
}

// With size 5 on a 1080-pixel-high screen this is 10 / 1080, about 0.0093. Zero means there is no
// screen height, which callers that divide by it must check.
float Camera::unitsPerPixel() const {
    const Input& in = engine().input();
    return in.screenHeight > 0 ? 2.0f * orthographicSize / static_cast<float>(in.screenHeight) : 0.0f;
}

// Offsets are measured from the screen centre, where the camera's position lies. At 1920 x 1080
// and size 5, pixel (1920, 1080) lands about 8.89 right of and 5 above the camera.
Vec3 Camera::ScreenToWorldPoint(Vec3 pixels) const {
    const Input& in = engine().input();
    const float upp = unitsPerPixel();
    const Vec3 c = gameObject().position();
    return {c.x + (pixels.x - 0.5f * static_cast<float>(in.screenWidth)) * upp,
            c.y + (pixels.y - 0.5f * static_cast<float>(in.screenHeight)) * upp, c.z + pixels.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Input& in = engine().input();
    const float upp = unitsPerPixel();
    const Vec3 c = gameObject().position();
    if (upp == 0) return {0, 0, world.z - c.z};
    return {(world.x - c.x) / upp + 0.5f * static_cast<float>(in.screenWidth),
            (world.y - c.y) / upp + 0.5f * static_cast<float>(in.screenHeight), world.z - c.z};
}

Ray Camera::ScreenPointToRay(Vec3 pixels) const {
    Vec3 o = ScreenToWorldPoint(pixels);
    // Drops the depth taken from pixels.z, so the ray starts in the camera's own plane.
    o.z = gameObject().position().z;
    return {o, {0, 0, 1}};
}

void Camera::OnEnable() {
    if (!main) main = this;
}

void Camera::OnDisable() {
    // Another camera being disabled must leave the current holder in place.
    if (main == this) main.reset();
}

}  // namespace engine
