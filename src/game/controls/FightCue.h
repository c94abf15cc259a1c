// "READY..." then "FIGHT!" when the first level's tutorial ends: the level is
// held (StopGameplay) while "READY..." shows and let go (ActivateGameplay)
// with "FIGHT!", so the first enemy comes after the cue; then a hint stays a
// few seconds: enemies come from both sides, and what a miss costs.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class GameController;

namespace game {

class FightCue : public engine::Component {
public:
    static constexpr double kReadySeconds = 1.2;  ///< the level held
    static constexpr double kFightSeconds = 0.8;
    static constexpr double kHintSeconds = 6.0;   ///< after "FIGHT!"

    engine::Ref<engine::GameObject> ready, fight, hint;
    engine::Ref<GameController> controller;  ///< the level it holds; set by the scene's assembly
    engine::Ref<engine::GameObject> settings;  ///< the pause's panel: READY's clock waits while it is open

    void Update() override;

private:
    void Show(int phase);

    bool tutorialSeen_ = false;  // the live level ran the first tutorial
    int phase_ = 0;              // 0 waiting, 1 ready, 2 fight, 3 hint, 4 done
    double since_ = 0;           // game time the cue began
    double last_ = 0;            // game time of the last update
};

}  // namespace game
