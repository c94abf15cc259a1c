// The settings' music and sound switches. The flags are not stored: each run
// starts from the screen's values.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Options : public engine::Component {
public:
    bool musicOn = true;  ///< read before the level music starts and before it fades
    bool soundOn = true;  ///< gates button sounds and the fight's sound effects
    engine::Ref<engine::GameObject> mapButton;  ///< not read by any code

    void TurnOnMusic();
    void TurnOffMusic();
    void TurnOnSound();
    void TurnOffSound();
};
