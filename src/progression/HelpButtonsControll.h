// The help's page buttons: three pages (coins and stars, controls, combo)
// moved between by animator triggers. A page change hides the page buttons
// (the page's animation shows them again) and holds the close button for 1 s.
#pragma once

#include <string_view>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class HelpButtonsControll : public engine::Component {
public:
    static constexpr float kCloseHoldSeconds = 1;

    engine::Ref<engine::Animator> anim;    ///< the help's animator
    engine::Ref<engine::Button> xButton;   ///< the close button
    engine::Ref<engine::GameObject> right1, right2, left1, left2;  ///< page buttons

    void FromFirstToSecond();     // "controll"
    void FromSecondToFirst();     // "coinsAndStars"
    void FromControllToCombo();   // "controllToCombo"
    void FromComboToControll();   // "comboToControll"
    void TurnOffButtons();
    engine::Routine DisableXButton();  // the close button back after 1 s

private:
    void ChangePage(std::string_view trigger);
    int holds_ = 0;  // page changes whose 1 s is still running
};
