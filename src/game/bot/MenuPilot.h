// The autoplay bot's side of the screens: it plays the menus as a person
// would. On the title it presses play; after a win it goes to buy the
// cheapest upgrade it can afford (one step), then plays on; it plays the
// next open level, turning the map's pages to reach it; it retries a lost
// level; it closes the help and resumes from the settings. Presses come at
// a person's pace, each a while after its screen appeared.
#pragma once

#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {
class Engine;
}
class GameController;

namespace game {

struct ScreenButtons;

class MenuPilot {
public:
    static constexpr float kLookTime = 0.5f;  ///< s a screen is looked at before a press

    using TapSink = std::function<void(engine::Vec2)>;
    // `controller`: the progress and the level in play that its choices read.
    MenuPilot(TapSink tap, engine::Ref<GameController> controller)
        : tap_(std::move(tap)), controller_(std::move(controller)) {}

    // Called once per frame before the step: may press one button.
    void Think(engine::Engine& e, const ScreenButtons& buttons);

    // The level the pilot would start from the map now (1-based), 0 when none is open.
    static int NextOpenLevel(const GameController* gc);

private:
    bool Press(const engine::Ref<engine::Button>& b, double now);

    TapSink tap_;
    engine::Ref<GameController> controller_;
    std::string screen_;        // the screen seen last frame
    double screenSince_ = 0;    // game time it appeared
    bool buyPending_ = false;   // a win was had: buy once before playing on
};

// The screen showing now: "title", "map", "upgrades", "settings", "help",
// "fight" (a level live or loading, by `gc`), "complete" or "failed".
std::string ScreenShowing(const GameController* gc);

}  // namespace game
