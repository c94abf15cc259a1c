// The fight's pause: the settings opened during a fight hold it (enemies and
// the survival countdown), closing them resumes it. It also pauses a fight in
// play as the HUD's pause button does: when the window goes to the background
// or is minimised (as a phone pauses an app sent to the background) and when
// the player asks to quit.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class GameController;

namespace game {

class FightPause : public engine::Component {
public:
    engine::Ref<engine::Button> pauseButton;   ///< the HUD's settings button
    engine::Ref<engine::GameObject> settings;  ///< the panel it opens
    engine::Ref<GameController> controller;    ///< the fight it holds; set by the scene's assembly

    // The settings shown, and a fight in play held until CloseSettings.
    void OpenSettings();
    // The settings hidden, and a fight in play resumed (one a tutorial held stays held).
    void CloseSettings();

    // Opens the settings when a level is live and they are shut; true when it did.
    bool Pause();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Event<bool>::Token focusToken_ = 0;
    bool resumeOnClose_ = true;  // the fight was going when the settings opened
};

}  // namespace game
