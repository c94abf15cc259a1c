/*
 * Play shows the start value at once, then a coroutine waits for a full-screen ad to go, raises
 * the number evenly over `seconds` of scaled time and ends on the exact target.
 */
#include "game/adpanels/CoinCountUp.h"

#include <algorithm>
#include <cmath>

#include "game/adpanels/AdPanels.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace game {

void CoinCountUp::Play(int from, int to) {
    // Ends a count still running, along with its pending hide, which would otherwise blank the new
    // number.
    StopAllCoroutines();
    Show(from);
    StartCoroutine(Count(from, to));
}

void CoinCountUp::Show(int value) {
    if (!label) return;
    label->text = prefix + std::to_string(value) + suffix;
    label->gameObject().SetActive(true);
}

engine::Routine CoinCountUp::Count(int from, int to) {
    co_await engine::Until{[] {
        const AdPanels* ads = AdPanels::instance.get();
        return !ads || !ads->showing();
    }};
    for (float t = 0; t < seconds; t += time().deltaTime) {
        Show(from + static_cast<int>(std::lround((to - from) * std::clamp(t / seconds, 0.0f, 1.0f))));
        co_await engine::NextFrame{};
    }
    Show(to);
    if (!hideAfter) co_return;
    co_await engine::Seconds{kHideDelay};
    if (label) label->gameObject().SetActive(false);
}

}  // namespace game
