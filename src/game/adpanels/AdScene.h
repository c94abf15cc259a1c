// The ads of the game scene, built from data/ads.json and
// data/ad_interstitial_settings.json: the ad manager with its units and
// placements, the panels the simulated SDK draws on, and the ad buttons on
// the screens (double reward on the level-complete panel, coins on the map
// and the upgrade screen), the map's banner and the interstitial at a
// level's end. Without data/ads.json the game has no ads.
#pragma once

#include <string>

#include "game/controls/ScreenButtons.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

class UIController;

namespace game {

class AdScene {
public:
    static constexpr const char* kAdsFile = "/ads.json";
    static constexpr const char* kInterstitialFile = "/ad_interstitial_settings.json";

    // Builds under `root` (the screens must be built) and adds the ad
    // buttons to `buttons`. False, with `error` naming file and field, when
    // the authored data is bad.
    static bool Build(engine::Engine& e, engine::GameObject* root, engine::GameObject* scripts,
                      const std::string& authoredDir, UIController& screens, ScreenButtons& buttons,
                      std::string& error);
};

}  // namespace game
