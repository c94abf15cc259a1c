/*
 * Each late update copies the button's interactable state to the image's colour and, if there is a
 * wait label, writes the time left until the placement's next ad. That time is asked of the
 * manager at most once a second of unscaled time.
 */
#include "game/adpanels/AdButtonLook.h"

#include <cmath>
#include <cstdio>

#include "ads/QV_AdMob_ButtonManager.h"
#include "ads/QV_AdMob_Manager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Services.h"

namespace game {

void AdButtonLook::LateUpdate() {
    if (!button) return;
    if (image) image->color = button->interactable ? ready : greyed;
    if (!waitLabel) return;
    if (button->interactable) {
        waitLabel->gameObject().SetActive(false);
        return;
    }
    // Once a second is enough for a label in whole seconds.
    if (time().unscaledTime < nextAsk_) return;
    nextAsk_ = time().unscaledTime + 1;
    const auto* m = Qorvell::AdsSystem::QV_AdMob_Manager::instance.get();
    if (!m || !adButton) return;
    const double wait =
        m->ADS_GetNextAvailableTime(adButton->location, adButton->adType).SecondsSince(engine().services().clock->Now());
    if (wait < 1) {
        waitLabel->gameObject().SetActive(false);
        return;
    }
    // Rounded up so the label does not promise an ad too early: 61.2 seconds become 62 and read
    // "again in 1:02".
    const long s = std::lround(std::ceil(wait));
    char text[48];
    std::snprintf(text, sizeof text, "again in %ld:%02ld", s / 60, s % 60);
    waitLabel->text = text;
    waitLabel->gameObject().SetActive(true);
}

}  // namespace game
