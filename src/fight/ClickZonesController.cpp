// The idle watchdog's routine.
#include "fight/ClickZonesController.h"

#include "platform/Time.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/SpineHelper.h"

void ClickZonesController::Awake() { instance = this; }

void ClickZonesController::Start() { StartCoroutine(IdleWatchdog()); }

engine::Routine ClickZonesController::IdleWatchdog() {
    while (alive) {
        idleTime += time().deltaTime;
        engine::skeleton::SkeletonAnimation* spine = mainFighterSpine.get();
        // idleTime is not reset here: past 1.2 s any other animation on track 0
        // yields to "idle" on the next frame unless a tap or hit reset the clock.
        if (spine && idleTime >= kIdleAfter && spine->AnimationName() != "idle")
            TZ::Utils::TZ_SpineAddAnimation(spine, {"idle", true}, true, 0);
        co_await engine::NextFrame{};
    }
}
