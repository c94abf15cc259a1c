// The survival countdown as a player reads it, "M:SS": composed each frame
// from the four digit labels the countdown writes (minutes' tens, minutes'
// units, seconds' tens, seconds' units), which stay hidden. A leading zero
// of the minutes is dropped; from 10 minutes on both digits show.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class TimerReadout : public engine::Component {
public:
    engine::Ref<engine::Text> firstMinute, secondMinute, firstSecond, secondSecond;
    engine::Ref<engine::Text> readout;  ///< where "M:SS" is shown

    // "M:SS" from the four digit texts (an empty digit counts as 0).
    static std::string Compose(const std::string& m1, const std::string& m2, const std::string& s1,
                               const std::string& s2);
    void LateUpdate() override;
};
