// The level's number and name, shown for a moment at the start of each
// level (after a restart too) once the loading panel is gone. The box is
// fitted to the two lines as they are shown, so a long name or BIG TEXT
// never runs past its outline.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class GameController;

namespace game {

class LevelBanner : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.5f;

    engine::Ref<engine::GameObject> banner;   ///< shown and hidden here
    engine::Ref<engine::Text> numberText;     ///< "LEVEL 3"
    engine::Ref<engine::Text> nameText;       ///< "Old Bridge"
    engine::Ref<engine::GameObject> loading;  ///< the banner waits while this is up
    engine::Ref<GameController> controller;   ///< whose level it names; set by the scene's assembly

    void Update() override;
    // Sizes the box (and its inner "Box") around the two labels' ink, with
    // a margin, never narrower than it was built; places the lines in it.
    void FitToText();

private:
    const engine::GameObject* level_ = nullptr;  // the level clone last seen
    bool pending_ = false;
    float left_ = 0;
    float builtWidth_ = -1;  // the box's width as built: the least it is made
};

}  // namespace game
