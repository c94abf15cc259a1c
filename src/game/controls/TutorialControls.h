// The close buttons of the tutorial overlays. The fight's tutorial steps stop
// the enemies (and, per tutorial, the tap areas or the survival countdown)
// and show an overlay; nothing in the fight undoes that, so each overlay's
// button hides it and releases what its tutorial stopped:
//   firstTutorial1  -> walking again, on to the marker inside the left zone
//   firstTutorial2  -> shows firstTutorial3 ("tap left") and opens the taps; the tap ends the tutorial
//   secondTutorial1 -> walking, both tap areas
//   timerTutorial   -> walking, the countdown
//   bossTutorial    -> walking
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Tutorial;
class GameController;

namespace game {

class TutorialControls : public engine::Component {
public:
    engine::Ref<Tutorial> tutorial;  ///< the overlays
    engine::Ref<GameController> controller;  ///< what the buttons release; set by the scene's assembly
    engine::Ref<engine::Button> firstTutorial1Button;
    engine::Ref<engine::Button> firstTutorial2Button;
    engine::Ref<engine::Button> secondTutorial1Button;
    engine::Ref<engine::Button> timerTutorialButton;
    engine::Ref<engine::Button> bossTutorialButton;

    // Binds the buttons (set after the component is added, so not in Awake).
    void Start() override;

    void CloseFirstTutorial1();
    void CloseFirstTutorial2();
    void CloseSecondTutorial1();
    void CloseTimerTutorial();
    void CloseBossTutorial();

    // The close button of the overlay showing now, or null.
    engine::Button* ActiveButton() const;
};

}  // namespace game
