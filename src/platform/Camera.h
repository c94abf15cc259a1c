// Orthographic camera looking down +z at the x-y plane of the scene. The
// camera's object gives the view centre (its position); its rotation and
// scale are not used: the game never turns or scales its camera. The view is
// 2 * orthographicSize world units tall and as wide as the screen's aspect
// asks, the screen size being the input's (pixels, y up from the bottom-left).
#pragma once

#include "Component.h"
#include "Math.h"
#include "Ref.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
};

class Camera : public Component {
public:
    // The scene's main camera: claimed by the first camera to be enabled while
    // it is empty; cleared when that camera is disabled or destroyed, after
    // which the next camera to be enabled claims it. Null when no camera has.
    static inline Ref<Camera> main;

    float orthographicSize = 5;         ///< half the view height, world units
    Color backgroundColor{0, 0, 0, 1};  ///< what the renderer clears to
    // Added to the view centre by the renderer only (a screen shake): the
    // screen-world conversions below, and so touches, do not see it.
    Vec2 viewOffset;

    // Width over height of the screen.
    float aspect() const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    // Pixels (z: distance along the view) to a world point; z of the result
    // is the camera's z plus pixels.z.
    Vec3 ScreenToWorldPoint(Vec3 pixels) const;
    // World point to pixels; z of the result is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Orthographic: the ray starts at the world point under the pixel and looks along +z.
    Ray ScreenPointToRay(Vec3 pixels) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
