// The survival countdown on the HUD: counts `timer` down while the level's
// survival flag is on, shows it as four digits (MM SS) and at zero marks the
// survival finished and asks the controller to settle the level.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class QVTimerScript : public engine::Component {
public:
    float timer = 0;  ///< s left; set at level load to timerDuration * 60
    engine::Ref<engine::Text> firstMinute;   ///< tens digit of the minutes
    engine::Ref<engine::Text> secondMinute;  ///< units digit of the minutes
    engine::Ref<engine::Text> firstSecond;   ///< tens digit of the seconds
    engine::Ref<engine::Text> secondSecond;  ///< units digit of the seconds

    void Update() override;

    // "MMSS" with at least two digits each ("0123" for 83.4 s; more for 100 minutes or more).
    static std::string FormatTime(float time);

private:
    void UpdateTimerDisplay(float time);
    // Ends the countdown: 0 on the digits, one log line, the outcome asked
    // for. Called once per countdown, by the step that reaches 0.
    void FinishTimer();
};
