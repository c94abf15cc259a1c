// The title animation's sound cues, called by its clip events; they play
// whatever the sound switch says.
#pragma once

#include "platform/Component.h"

class MainAnimSound : public engine::Component {
public:
    void FirstSound();   // mainAnim1
    void SecondSound();  // mainAnim2
    void ThirdSound();   // mainAnim3
};
