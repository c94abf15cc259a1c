// A small scene that shows the engine at work until the game scene exists:
// a hero at the origin and two walkers coming at him from both sides, sent
// back by taps (scripted, or from the autoplay bot) on their side.
#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Engine;
}

namespace game {

class DemoWalker;

class DemoScene : public engine::Component {
public:
    std::optional<float> autoplaySkill;  ///< the bot taps for a walker in reach; none: no bot

    int taps = 0;    ///< taps seen
    int misses = 0;  ///< taps on a side with no walker in reach
    engine::Ref<DemoWalker> walkers[2];  ///< left, right

    // Builds the scene under a root named "Demo" and returns its controller.
    static DemoScene* Build(engine::Engine& e, std::optional<float> autoplaySkill);

    void Update() override;

private:
    void Autoplay();
    bool botTapped_[2] = {false, false};  // the bot has already decided on this approach
};

}  // namespace game
