// Asks for the interstitial of the level's end when an end panel shows,
// except during the first run of the game (a new player sees no interstitial
// before the first run is over). The placement spaces them.
#pragma once

#include "platform/Component.h"

namespace game {

class AdLevelEndSpot : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
