// A small scene that shows the engine at work until the game scene exists:
// a hero at the origin with a reach zone on each side, and two walkers coming
// at him, sent back by taps (scripted, or from the autoplay bot) on their
// side while they are in reach. Triggers tell the walkers where they are.
#pragma once

#include <optional>

#include "fight/PhysicsLayers.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Engine;
}

namespace game {

class DemoWalker;

class DemoScene : public engine::Component {
public:
    // The reach zones borrow the first tutorial's marker layer: it meets only enemies.
    static constexpr int kReachLayer = PhysicsLayers::kTutorialResume;
    static constexpr float kReach = 4;      ///< zone width on each side of the hero, units

    std::optional<float> autoplaySkill;  ///< the bot's chance of tapping for a walker in reach; none: no bot

    int taps = 0;    ///< taps seen
    int misses = 0;  ///< taps on a side with no walker in reach
    engine::Ref<DemoWalker> walkers[2];  ///< left, right

    // Builds the scene under a root named "Demo" and returns its controller.
    static DemoScene* Build(engine::Engine& e, std::optional<float> autoplaySkill);

    void Update() override;

private:
    void Autoplay();
    bool botDecided_[2] = {false, false};  // the bot has decided on this walker's approach
};

}  // namespace game
