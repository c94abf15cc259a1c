// Greys an ad button while it is not interactable (no ad allowed, or its
// reward already paid), so the player sees why nothing happens.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace game {

class AdButtonLook : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Color ready{0.95f, 0.6f, 0.1f, 1};
    engine::Color greyed{0.35f, 0.35f, 0.38f, 1};

    void LateUpdate() override {
        if (button && image) image->color = button->interactable ? ready : greyed;
    }
};

}  // namespace game
