// The title screen: its animation and the theme music 3 s after the start,
// and the play button (a new player goes straight into level 1).
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class MainScreen : public engine::Component {
public:
    static constexpr float kAnimationDelay = 3;  ///< s from the start to the title animation

    engine::Ref<engine::GameObject> animObject;  ///< holds the title animation's animator
    engine::Ref<engine::GameObject> mainScreen;  ///< the title screen

    void Start() override;
    engine::Routine WaitForLoadingFinish();  // trigger "mainScreen" and the theme after 3 s
    void PlayButton();
};
