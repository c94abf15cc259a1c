// An axis-aligned trigger box on a scene object. While enabled and active it
// is a proxy in the physics broad phase (Physics2D); each physics step finds
// the boxes it overlaps, and OnTriggerEnter2D / OnTriggerExit2D go to every
// enabled component of both objects. Its layer is its object's layer.
#pragma once

#include <cstdint>

#include "Component.h"
#include "Math.h"

namespace engine {

class BoxTrigger2D final : public Component {
public:
    Vec2 size{1, 1};  ///< local units; the world box is size * |lossy scale|
    Vec2 offset;      ///< box centre in the object's local space

    ~BoxTrigger2D() override;

    // The world box as the transform places it now: lower-left corner and size.
    // Rotation moves the centre but never turns the box.
    Rect worldBounds() const;
    // In the broad phase right now (enabled, active, not destroyed).
    bool registered() const { return slot_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    std::int32_t slot_ = -1;  // index of this trigger's record in Physics2D, -1 when absent
};

}  // namespace engine
