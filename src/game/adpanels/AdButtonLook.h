// Greys an ad button while it is not interactable (no ad allowed, or its
// reward already paid), so the player sees why nothing happens; with a wait
// label, says when its placement allows the next ad.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace Qorvell::AdsSystem {
class QV_AdMob_ButtonManager;
}

namespace game {

class AdButtonLook : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Ref<Qorvell::AdsSystem::QV_AdMob_ButtonManager> adButton;
    engine::Ref<engine::Text> waitLabel;  ///< "again in m:ss" while greyed; none: no label
    engine::Color ready{0.95f, 0.6f, 0.1f, 1};
    engine::Color greyed{0.35f, 0.35f, 0.38f, 1};

    void LateUpdate() override;

private:
    double nextAsk_ = 0;  // real time of the next look at the placement's next available time
};

}  // namespace game
