// One looping parallax layer: the object follows the camera by
// `parallaxEffect` and jumps by one loop length whenever the camera has
// passed a whole length, so a strip three lengths wide never shows its end.
#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class BackgroundParallax : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;       ///< the camera watched
    engine::Ref<engine::GameObject> bgBounds;  ///< its sprite's width is the loop length
    float parallaxEffect = 0;                 ///< 0 fixed in the world, 1 carried with the camera
    float length = 0;                         ///< loop length, world units (set at start)
    float startPosition = 0;                  ///< x the layer follows from (set at start, moved a length at a time)

    void Start() override;
    void Update() override;
};
