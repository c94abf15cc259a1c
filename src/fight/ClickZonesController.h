// The idle watchdog: puts the hero back into its looping "idle" once 1.2 s of
// game time have passed without a tap or a hit.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine::skeleton {
class SkeletonAnimation;
}

class ClickZonesController : public engine::Component {
public:
    static constexpr float kIdleAfter = 1.2f;  ///< seconds without a tap or hit before "idle"

    // Set in Awake by the level's watchdog; reads null once that level is torn down.
    static inline engine::Ref<ClickZonesController> instance;

    engine::Ref<engine::skeleton::SkeletonAnimation> mainFighterSpine;  ///< the hero's skeleton
    engine::Ref<engine::GameObject> mainFighter;  ///< the hero; not used by the watchdog
    float idleTime = 0;   ///< seconds since the last accepted tap or enemy strike
    bool alive = true;    ///< the watchdog runs while set; cleared at defeat

    void Awake() override;
    // Starts the watchdog, once.
    void Start() override;

private:
    // Each frame: idleTime grows; past 1.2 s a track 0 that is not "idle" gets "idle".
    engine::Routine IdleWatchdog();
};
