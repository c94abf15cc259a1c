// The level-complete panel's component: its star icons and its rewarded-ad button.
#pragma once

#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class LevelComplete : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> stars;  ///< the panel's three stars
    engine::Ref<engine::Button> adButton;                ///< made interactable at each win
};
