// The small panel that asks before the game ends when the player closes
// the window (or presses back on a first screen): QUIT ends it, STAY goes
// back. A fight in play is paused under it. Asking again while it shows
// quits at once, so a second close always closes.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace game {

class FightPause;

class QuitConfirm : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> quitButton, stayButton;
    engine::Ref<FightPause> pause;

    // Shows the panel; false when it already shows (the caller quits then).
    bool Ask();

    void Awake() override;
    void OnDestroy() override;

    // Builds the panel on a canvas of its own above every other, and makes
    // it the application's quit confirmation.
    static QuitConfirm* Build(engine::Engine& e, engine::GameObject* root, FightPause* pause);
};

}  // namespace game
