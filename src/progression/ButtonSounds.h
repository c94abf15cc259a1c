// The screens' button sounds, each played as an effect only while the
// settings' sound switch is on.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

class ButtonSounds : public engine::Component {
public:
    // Set in Awake; reads null once its object is gone.
    static inline engine::Ref<ButtonSounds> instance;

    void Awake() override { instance = this; }

    void RegularButtonSound();   // buttonClickSFX
    void UpgradeButtonSound();   // upgradeButtonClickSFX
    void NegativeButtonSound();  // buttonNegativeClickSFX
};
