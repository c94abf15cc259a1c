// The trigger component: joins the broad phase while enabled and active,
// leaves it otherwise; the world box follows the object's transform.
#include "BoxTrigger2D.h"

#include <cmath>

#include "Engine.h"
#include "GameObject.h"
#include "Physics2D.h"

namespace engine {

BoxTrigger2D::~BoxTrigger2D() {
    // Normally gone already through OnDisable; this keeps the registry from dangling.
    if (slot_ >= 0) engine().physics().Remove(*this, false);
}

Rect BoxTrigger2D::worldBounds() const {
    // The same product as localToWorld().Apply(offset), without the sine and
    // cosine of unrotated levels: the physics step runs this for every trigger.
    float cx = offset.x, cy = offset.y;
    float sx = std::fabs(size.x), sy = std::fabs(size.y);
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
        sx *= std::fabs(o->localScale.x);
        sy *= std::fabs(o->localScale.y);
    }
    return {cx - sx * 0.5f, cy - sy * 0.5f, sx, sy};
}

void BoxTrigger2D::OnEnable() { engine().physics().Add(*this); }

void BoxTrigger2D::OnDisable() {
    Physics2D& physics = engine().physics();
    physics.Remove(*this, !engine().tearingDown());
    // Teardown of a destroyed object: partners hear of it now, while this
    // trigger and its object can still be named.
    if (gameObject().destroyed() && !physics.inDelivery_) physics.HandOverExits(*this);
}

void BoxTrigger2D::OnDestroy() {
    // Only this component is going (or it was disabled before its object went).
    if (!engine().tearingDown()) engine().physics().HandOverExits(*this);
}

}  // namespace engine
