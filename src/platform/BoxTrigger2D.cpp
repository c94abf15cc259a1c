// The trigger component: joins the broad phase while enabled and active,
// leaves it otherwise; the world box follows the object's transform.
#include "BoxTrigger2D.h"

#include "Engine.h"
#include "GameObject.h"
#include "Physics2D.h"

namespace engine {

BoxTrigger2D::~BoxTrigger2D() {
    // Normally gone already through OnDisable; this keeps the registry from dangling.
    if (slot_ >= 0) engine().physics().Remove(*this, false);
}

void BoxTrigger2D::OnEnable() { engine().physics().Add(*this); }

void BoxTrigger2D::OnDisable() {
    Physics2D& physics = engine().physics();
    physics.Remove(*this, !engine().tearingDown());
    // Teardown of a destroyed object: partners hear of it now, while this
    // trigger and its object can still be named.
    if (gameObject().destroyed() && !physics.events_.delivering()) physics.HandOverExits(*this);
}

void BoxTrigger2D::OnDestroy() {
    // Only this component is going (or it was disabled before its object went).
    if (!engine().tearingDown()) engine().physics().HandOverExits(*this);
}

void BoxTrigger2D::SetEnabledOn(const Ref<GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<BoxTrigger2D>()) t->SetEnabled(on);
}

}  // namespace engine
