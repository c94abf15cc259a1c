// Where the simulated ads SDK shows its ads. The game builds it as UI (a
// full-screen panel with a countdown and a close button, a banner strip),
// so the host draws it like any other UI. All calls on the main loop.
#pragma once

#include <functional>
#include <string>

#include "MobileAds.h"

namespace engine::ads {

struct FullScreenAd {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    float seconds = 0;      ///< the countdown; a rewarded ad pays when it has run out
    bool rewarded = false;
    std::function<void()> earned;  ///< the countdown of a rewarded ad ran out (called once)
    std::function<void()> closed;  ///< the close button was pressed
};

class AdScreen {
public:
    virtual ~AdScreen() = default;
    // False when a full-screen ad is already showing (nothing changes then).
    virtual bool ShowFullScreen(FullScreenAd ad) = 0;
    // Displays banner `id` at `position`; a press on it calls `pressed`.
    virtual void ShowBanner(int id, AdPosition position, std::function<void()> pressed) = 0;
    virtual void HideBanner(int id) = 0;
};

}  // namespace engine::ads
