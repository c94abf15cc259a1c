// A short decaying shake of what the camera shows, on the camera's object.
// Picture only: it moves the camera's viewOffset, which the renderer adds
// to the view and touches never see, so a tap lands where it would have
// without the shake. Off when the comfort settings turn shaking off.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Engine;
}

class CameraShake : public engine::Component {
public:
    float amplitude = 0.22f;  ///< world units of the first swing
    float duration = 0.3f;    ///< seconds until it has died away

    // Starts (or restarts) a shake, unless shaking is off.
    void Shake();
    // Shakes the scene's main camera when it carries a CameraShake.
    static void ShakeMain(engine::Engine& e);

    bool shaking() const { return left_ > 0; }
    // The view offset for `t` seconds into a shake of this one's numbers.
    engine::Vec2 OffsetAt(float t) const;

    void OnDisable() override;
    void LateUpdate() override;

private:
    float left_ = 0;  // seconds of the running shake
};
