// Paging through the help.
#include "progression/HelpButtonsControll.h"

#include "platform/UiWrites.h"

void HelpButtonsControll::FromFirstToSecond() { ChangePage("controll"); }
void HelpButtonsControll::FromSecondToFirst() { ChangePage("coinsAndStars"); }
void HelpButtonsControll::FromControllToCombo() { ChangePage("controllToCombo"); }
void HelpButtonsControll::FromComboToControll() { ChangePage("comboToControll"); }

void HelpButtonsControll::TurnOffButtons() {
    for (auto* b : {&right1, &right2, &left1, &left2}) engine::ui::SetActive(*b, false);
}

void HelpButtonsControll::ChangePage(std::string_view trigger) {
    TurnOffButtons();
    engine::ui::SetInteractable(xButton, false);
    if (anim) anim->SetTrigger(trigger);
    StartCoroutine(DisableXButton());
}

engine::Routine HelpButtonsControll::DisableXButton() {
    ++holds_;
    co_await engine::Seconds{kCloseHoldSeconds};
    // Only the last change's second gives the button back: an earlier one
    // ending would free it while a later page is still turning.
    if (--holds_ == 0) engine::ui::SetInteractable(xButton, true);
}
