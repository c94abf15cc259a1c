// The pointer on the upgrade button: shown each time its object is enabled
// until the player dismisses it once (the flag is saved).
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class UpgradeTutorial : public engine::Component {
public:
    engine::Ref<engine::GameObject> tutorialObject;  ///< the pointer overlay
    engine::Ref<engine::GameObject> upgradeButton;   ///< its animator has "startTutorial" and "endTutorial"

    void OnEnable() override;
    void DisableUpgradeTutorial();
};
