// An axis-aligned trigger box on a scene object. While enabled and active it
// is a proxy in the physics broad phase (Physics2D); each physics step finds
// the boxes it overlaps, and OnTriggerEnter2D / OnTriggerExit2D go to every
// enabled component of both objects. Its layer is its object's layer.
#pragma once

#include <cmath>
#include <cstdint>

#include "Component.h"
#include "GameObject.h"
#include "Math.h"

namespace engine {

class BoxTrigger2D final : public Component {
public:
    Vec2 size{1, 1};  ///< local units; the world box is size * |lossy scale|
    Vec2 offset;      ///< box centre in the object's local space

    ~BoxTrigger2D() override;

    // Corners of a world box.
    struct Box {
        Vec2 min, max;
    };
    // The world box as the transform places it now. Rotation moves the centre
    // but never turns the box. Inline: every physics step asks it of every trigger.
    Box worldBox() const;
    // The same box as lower-left corner and size.
    Rect worldBounds() const {
        const Box b = worldBox();
        return {b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y};
    }
    // In the broad phase right now (enabled, active, not destroyed).
    bool registered() const { return slot_ >= 0; }

    // Switches the trigger of `obj`; does nothing when the object is gone or has none.
    static void SetEnabledOn(const Ref<GameObject>& obj, bool on);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    std::int32_t slot_ = -1;  // index of this trigger's record in Physics2D, -1 when absent
};

inline BoxTrigger2D::Box BoxTrigger2D::worldBox() const {
    // The same product as localToWorld().Apply(offset), without the sine and
    // cosine of unrotated levels.
    float cx = offset.x, cy = offset.y;
    float hx = 0.5f * std::fabs(size.x), hy = 0.5f * std::fabs(size.y);
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        cx *= o->localScale.x;
        cy *= o->localScale.y;
        if (o->localRotation != 0) {
            const float r = o->localRotation * 3.14159265358979f / 180.0f;
            const float cs = std::cos(r), sn = std::sin(r);
            const float x = cs * cx - sn * cy;
            cy = sn * cx + cs * cy;
            cx = x;
        }
        cx += o->localPosition.x;
        cy += o->localPosition.y;
        hx *= std::fabs(o->localScale.x);
        hy *= std::fabs(o->localScale.y);
    }
    return {{cx - hx, cy - hy}, {cx + hx, cy + hy}};
}

}  // namespace engine
