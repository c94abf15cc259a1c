// What each tutorial overlay's button releases.
#include "game/controls/TutorialControls.h"

#include "fight/GameController.h"
#include "hud/GameplayUI.h"
#include "hud/Tutorial.h"
#include "progression/UIController.h"

namespace game {
namespace {

void Hide(const engine::Ref<engine::GameObject>& o) {
    if (o) o->SetActive(false);
}

// The settings button comes back with every closed overlay (the tutorial
// step locked it when it showed the overlay).
void Release(GameController* gc, bool move, bool clicks, bool survival) {
    if (!gc) return;
    if (clicks) {
        gc->SetLeftClick(true);
        gc->SetRightClick(true);
    }
    if (survival) gc->HoldCountdown(false);
    if (move) gc->SetCanMove(true);
    if (UIController* ui = UIController::instance.get())
        if (GameplayUI* hud = ui->gameplay.get(); hud && hud->settingsButton) hud->settingsButton->interactable = true;
}

}  // namespace

void TutorialControls::Start() {
    auto bind = [this](const engine::Ref<engine::Button>& b, void (TutorialControls::*f)()) {
        if (b) b->onClick.Subscribe([this, f] { (this->*f)(); }, this);
    };
    bind(firstTutorial1Button, &TutorialControls::CloseFirstTutorial1);
    bind(firstTutorial2Button, &TutorialControls::CloseFirstTutorial2);
    bind(secondTutorial1Button, &TutorialControls::CloseSecondTutorial1);
    bind(timerTutorialButton, &TutorialControls::CloseTimerTutorial);
    bind(bossTutorialButton, &TutorialControls::CloseBossTutorial);
}

void TutorialControls::CloseFirstTutorial1() {
    if (!tutorial) return;
    Hide(tutorial->firstTutorial1);
    Release(controller.get(), true, false, false);
}

void TutorialControls::CloseFirstTutorial2() {
    if (!tutorial) return;
    Hide(tutorial->firstTutorial2);
    // The enemy waits inside the left zone: the hint asks for the left tap,
    // and the strike that follows ends the tutorial and lets enemies walk.
    if (tutorial->firstTutorial3) tutorial->firstTutorial3->SetActive(true);
    // The tutorial's level start held the taps back; this is where they open.
    if (GameController* gc = controller.get()) {
        gc->SetLeftClick(true);
        gc->SetCanClick(true);
    }
}

void TutorialControls::CloseSecondTutorial1() {
    if (!tutorial) return;
    Hide(tutorial->secondTutorial1);
    Release(controller.get(), true, true, false);
}

void TutorialControls::CloseTimerTutorial() {
    if (!tutorial) return;
    Hide(tutorial->timerTutorial);
    Release(controller.get(), true, false, true);
}

void TutorialControls::CloseBossTutorial() {
    if (!tutorial) return;
    Hide(tutorial->bossTutorial);
    Release(controller.get(), true, false, false);
}

engine::Button* TutorialControls::ActiveButton() const {
    if (!tutorial) return nullptr;
    const std::pair<const engine::Ref<engine::GameObject>*, const engine::Ref<engine::Button>*> pairs[] = {
        {&tutorial->firstTutorial1, &firstTutorial1Button}, {&tutorial->firstTutorial2, &firstTutorial2Button},
        {&tutorial->secondTutorial1, &secondTutorial1Button}, {&tutorial->timerTutorial, &timerTutorialButton},
        {&tutorial->bossTutorial, &bossTutorialButton}};
    for (auto [overlay, button] : pairs)
        if (*overlay && (*overlay)->activeInHierarchy() && *button) return button->get();
    return nullptr;
}

}  // namespace game
