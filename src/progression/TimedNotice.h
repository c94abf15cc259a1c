// A refusal notice ("not enough coins") shown for a few seconds, while the
// screen keeps the list of notices whose time is running (a press meanwhile
// shows it again without stacking). Started by the screen that owns `showing`,
// so the routine ends with it.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/UiWrites.h"

namespace progression {

inline engine::Routine TimedNotice(std::vector<const engine::GameObject*>& showing,
                                   engine::Ref<engine::GameObject> info, float seconds) {
    const engine::GameObject* notice = info.get();
    showing.push_back(notice);
    engine::ui::SetActive(info, true);
    co_await engine::Seconds{seconds};
    engine::ui::SetActive(info, false);
    showing.erase(std::find(showing.begin(), showing.end(), notice));
}

}  // namespace progression
