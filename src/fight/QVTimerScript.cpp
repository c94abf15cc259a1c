// The survival countdown: MM SS digits and the end of a survival level.
#include "fight/QVTimerScript.h"

#include <cmath>
#include <cstdio>

#include "fight/GameController.h"
#include "platform/Log.h"

std::string QVTimerScript::FormatTime(float time) {
    const long minutes = static_cast<long>(std::floor(time / 60));
    const long seconds = static_cast<long>(std::floor(std::fmod(time, 60.0f)));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02ld%02ld", minutes, seconds);
    return buf;
}

void QVTimerScript::Update() {
    GameController* gc = GameController::instance.get();
    if (!gc || !gc->CountdownRuns()) return;
    if (timer > 0) {
        timer -= time().deltaTime;
        // The step that takes the countdown from above 0 to 0 or below ends it,
        // whether it lands on 0 itself or passes it; later steps find it at 0.
        if (timer <= 0)
            FinishTimer();
        else
            UpdateTimerDisplay(timer);
    }
}

void QVTimerScript::UpdateTimerDisplay(float time) {
    const std::string t = FormatTime(time);
    auto show = [&](const engine::Ref<engine::Text>& label, std::size_t i) {
        if (label) label->text = i < t.size() ? t.substr(i, 1) : "";
    };
    show(firstMinute, 0);
    show(secondMinute, 1);
    show(firstSecond, 2);
    show(secondSecond, 3);
}

void QVTimerScript::FinishTimer() {
    timer = 0;
    UpdateTimerDisplay(0);
    engine::Debug::Log("<color=cyan> Zavrsio Timer </color>");
    if (GameController* gc = GameController::instance.get()) {
        gc->timerFinish = true;
        gc->isLevelComplete();
    }
}
