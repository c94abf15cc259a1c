// Where the simulated ads SDK shows its ads, built as UI on a canvas above
// every other: a full-screen test ad (plainly marked TEST AD, with a countdown
// and a close button; a rewarded one pays when its countdown has run out,
// closing it early forfeits the reward) and a banner strip. The countdown
// runs on the engine's real frame time, so a headless run watches it too.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "platform/ads_sdk/AdScreen.h"

namespace game {

class AdPanels : public engine::Component, public engine::ads::AdScreen {
public:
    static inline engine::Ref<AdPanels> instance;

    engine::Ref<engine::GameObject> fullScreen;  ///< the full-screen ad
    engine::Ref<engine::Text> kindText;          ///< "Rewarded video", "Interstitial", ...
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> closeCaption;
    engine::Ref<engine::GameObject> banner;      ///< the banner strip
    engine::Ref<engine::Button> bannerButton;

    // Builds the canvas and its widgets under `parent`.
    static AdPanels* Build(engine::Engine& e, engine::GameObject* parent);

    bool showing() const { return fullScreen && fullScreen->activeSelf(); }
    int bannerShown() const { return bannerId_; }  ///< id of the banner on screen, 0 when none

    // Draws the banner strip as the last thing of `screen` (the screen the
    // banner belongs to) instead of above everything: a panel opened over
    // that screen then covers it, and a dimmed screen dims it too. The
    // full-screen ad stays above all.
    void DrawBannerIn(engine::GameObject* screen);

    bool ShowFullScreen(engine::ads::FullScreenAd ad) override;
    void ShowBanner(int id, engine::ads::AdPosition position, std::function<void()> pressed) override;
    void HideBanner(int id) override;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Close();
    void ShowCountdown();

    engine::ads::FullScreenAd ad_;
    float remaining_ = 0;
    bool earned_ = false;
    int bannerId_ = 0;
    std::function<void()> bannerPressed_;
};

}  // namespace game
