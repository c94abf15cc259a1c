// What the loading panel shows while a level loads behind it: the number and
// name of the level coming and a bar that fills over the usual wait, so the
// change between levels is never a blank screen.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace game {

class LoadingPanel : public engine::Component {
public:
    static constexpr float kFillSeconds = 2;  ///< the shortest time the panel is up (after Next or a restart)

    engine::Ref<engine::Text> levelText;    ///< "LEVEL 3 - Old Bridge"
    engine::Ref<engine::GameObject> bar;    ///< scaled in x from 0 to 1

    void OnEnable() override { shown_ = 0; }
    void Update() override;

private:
    float shown_ = 0;
};

}  // namespace game
