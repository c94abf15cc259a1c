// The overlay tint of a flash or a held glow.
#include "SkeletonTint.h"

#include <algorithm>
#include <cmath>

#include "ComfortSettings.h"
#include "platform/Time.h"
#include "platform/skeleton/SkeletonComponent.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void SkeletonTint::Flash() {
    if (!comfort::FlashOn(engine())) return;
    flashLeft_ = flashTime;
}

void SkeletonTint::OnEnable() { heldTime_ = 0; }

void SkeletonTint::OnDisable() {
    flashLeft_ = 0;
    Apply(0);
}

void SkeletonTint::LateUpdate() {
    const float dt = time().deltaTime;
    float k = 0;
    if (flashLeft_ > 0) {
        k = strength * (flashTime > 0 ? flashLeft_ / flashTime : 1);
        flashLeft_ -= dt;
    }
    if (holdWhileActive) {
        float held = strength;
        if (pulseHz > 0 && comfort::FlashOn(engine()))
            held *= 0.75f + 0.25f * std::cos(kTwoPi * pulseHz * heldTime_);
        heldTime_ += dt;
        k = std::max(k, held);
    }
    // Only while tinted and once more when the tint ends: reading the
    // skeleton poses it, which a headless run otherwise never pays for.
    if (k > 0 || amount_ > 0) Apply(k);
}

void SkeletonTint::Apply(float k) {
    amount_ = std::clamp(k, 0.0f, 1.0f);
    engine::skeleton::SkeletonComponent* s = target.get();
    if (engine::skeleton::Skeleton* sk = s ? s->skeleton() : nullptr) sk->overlay = {color.r, color.g, color.b, amount_};
}
