// Tints a skeleton toward one colour (its overlay): a short fading flash
// (Flash, the struck enemy) or a tint held while this component's object is
// active (the hero's hurt glow), optionally pulsing. Picture only: it writes
// the overlay in LateUpdate and clears it when it ends. With flashes off in
// the comfort settings, Flash does nothing and a held tint stays steady
// instead of pulsing.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine::skeleton {
class SkeletonComponent;
}

class SkeletonTint : public engine::Component {
public:
    engine::Ref<engine::skeleton::SkeletonComponent> target;  ///< the figure tinted
    engine::Color color{1, 1, 1, 1};  ///< what the figure moves toward (alpha unused)
    float strength = 0.8f;            ///< 0..1, how far it moves at the peak
    float flashTime = 0.12f;          ///< seconds a Flash takes to fade
    bool holdWhileActive = false;     ///< tint for as long as the object is active
    float pulseHz = 0;                ///< held tint: swings between half and full strength; 0 steady

    // Starts a fading flash of flashTime (again from full when one runs).
    void Flash();
    // The share of `color` in the figure this frame; 0 when not tinting.
    float amount() const { return amount_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Apply(float k);
    float flashLeft_ = 0;  // seconds of the running flash
    float heldTime_ = 0;   // seconds the held tint has shown
    float amount_ = 0;
};
