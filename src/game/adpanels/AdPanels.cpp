/*
 * Builds the widgets for simulated ads and acts as the screen of the mobile ads service,
 * registered in Awake and withdrawn in OnDestroy. A full-screen ad lives in ad_ from
 * ShowFullScreen to Close: Update runs its countdown down and reports the reward, and
 * ShowCountdown derives the texts and the close button from that state. The banner strip has its
 * own state, an id and a press callback, set by ShowBanner and cleared by HideBanner.
 */
#include "game/adpanels/AdPanels.h"

#include <cmath>

#include "game/screens/GameSceneUi.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Services.h"
#include "platform/UiRect.h"
#include "platform/UiWrites.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kScreen{1920, 1080};
constexpr Vec2 kBannerSize{728, 90};
constexpr Color kTestYellow{1, 0.85f, 0.1f, 1};
constexpr int kCanvasOrder = 100;  // above the screens and the tutorial

// Gives the strip's offset from the canvas centre, flush with the edges: x is (1920 - 728) / 2 =
// 596 and y is (1080 - 90) / 2 = 495, so TopLeft is {-596, 495}. A value outside the cases lands
// at the bottom.
Vec2 BannerAt(engine::ads::AdPosition p) {
    using P = engine::ads::AdPosition;
    const float x = (kScreen.x - kBannerSize.x) / 2, y = (kScreen.y - kBannerSize.y) / 2;
    switch (p) {
        case P::Top: return {0, y};
        case P::Bottom: return {0, -y};
        case P::TopLeft: return {-x, y};
        case P::TopRight: return {x, y};
        case P::BottomLeft: return {-x, -y};
        case P::BottomRight: return {x, -y};
        case P::Center: return {0, 0};
    }
    return {0, -y};
}

const char* KindName(const engine::ads::FullScreenAd& ad) {
    switch (ad.format) {
        case engine::ads::AdFormat::Rewarded: return "Rewarded video";
        case engine::ads::AdFormat::RewardedInterstitial: return "Rewarded interstitial";
        case engine::ads::AdFormat::Interstitial: return "Interstitial";
        case engine::ads::AdFormat::Banner: return "Banner page";
    }
    return "";
}

}  // namespace

AdPanels* AdPanels::Build(engine::Engine& e, engine::GameObject* parent) {
    engine::GameObject* canvasObj = e.CreateGameObject("AdCanvas", parent);
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = kCanvasOrder;

    // The strip first, so a full-screen ad (its page among them) covers it.
    engine::GameObject* strip = ui::Panel(e, "TestBanner", canvasObj, {0, 0}, kBannerSize, {0.95f, 0.92f, 0.75f, 1});
    auto* stripButton = strip->AddComponent<engine::Button>();
    engine::Text* stripText = ui::Label(e, "BannerText", strip, {0, 0}, "TEST AD  -  banner, tap to open", 36);
    stripText->color = {0.15f, 0.12f, 0.05f, 1};
    strip->SetActive(false);

    engine::GameObject* full = ui::Panel(e, "TestAd", canvasObj, {0, 0}, kScreen, {0.04f, 0.05f, 0.09f, 1});
    engine::Text* mark = ui::Label(e, "TestAdMark", full, {0, 390}, "TEST AD", 110);
    mark->color = kTestYellow;
    ui::Label(e, "Notice", full, {0, 270}, "A simulated ad for testing. Nothing is advertised.", 40);
    engine::Text* kind = ui::Label(e, "Kind", full, {0, 170}, "", 52);
    engine::GameObject* body = ui::Panel(e, "Body", full, {0, -20}, {1100, 260}, {0.16f, 0.2f, 0.32f, 1});
    body->GetComponent<engine::Graphic>()->raycastTarget = false;
    ui::Label(e, "BodyText", body, {0, 0}, "QORVELL TEST NETWORK", 64)->color = kTestYellow;
    engine::Text* countdown = ui::Label(e, "Countdown", full, {0, -260}, "", 56);
    engine::Button* close = ui::ButtonAt(e, "CloseAd", full, {760, 430}, {300, 120}, "CLOSE");
    full->SetActive(false);

    auto* panels = canvasObj->AddComponent<AdPanels>();
    panels->fullScreen = full;
    panels->kindText = kind;
    panels->countdownText = countdown;
    panels->closeButton = close;
    panels->closeCaption = close->gameObject().GetComponentInChildren<engine::Text>(true);
    panels->banner = strip;
    panels->bannerButton = stripButton;
    engine::Ref<AdPanels> self = panels;
    close->onClick.Subscribe([self] {
        if (self) self->Close();
    });
    stripButton->onClick.Subscribe([self] {
        if (self && self->bannerPressed_) {
            // Called through a copy, because the callback may lead to ShowBanner or HideBanner,
            // which replace bannerPressed_; a std::function must not be destroyed while it runs.
            auto pressed = self->bannerPressed_;
            pressed();
        }
    });
    return panels;
}

void AdPanels::Awake() {
    instance = this;
    engine().services().mobileAds->SetScreen(this);
}

void AdPanels::OnDestroy() {
    if (auto& sdk = engine().services().mobileAds) sdk->SetScreen(nullptr);
    // Cleared only if it still points here, so that a newer AdPanels which has taken the place
    // stays reachable.
    if (instance.get() == this) instance = nullptr;
}

void AdPanels::DrawBannerIn(engine::GameObject* screen) {
    if (!banner || !screen) return;
    // Off the screen first, so that it comes back as its last child even
    // when it is already there: it draws over everything the screen holds.
    banner->SetParent(&gameObject(), false);
    banner->SetParent(screen, false);
}

bool AdPanels::ShowFullScreen(engine::ads::FullScreenAd ad) {
    // One full-screen ad at a time: a second request is refused with false and leaves the running
    // ad, its countdown and its callbacks untouched.
    if (showing() || !fullScreen) return false;
    ad_ = std::move(ad);
    remaining_ = ad_.seconds;
    earned_ = false;
    engine::ui::SetText(kindText, KindName(ad_));
    fullScreen->SetActive(true);
    // Drawn at once, so the panel does not open with the texts and close button left by the ad
    // before.
    ShowCountdown();
    return true;
}

void AdPanels::Update() {
    if (!showing() || remaining_ <= 0) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    remaining_ -= time().unscaledDeltaTime;
    // Reached once per ad: after the frame that takes remaining_ to zero or below, the check at
    // the top returns early until ShowFullScreen sets a new countdown.
    if (remaining_ <= 0 && ad_.rewarded && !earned_) {
        earned_ = true;
        if (ad_.earned) ad_.earned();
    }
    ShowCountdown();
}

void AdPanels::ShowCountdown() {
    // Rounded up, so 4.2 seconds left read as 5 and 0 appears only when the time is really over,
    // which is also when an interstitial becomes closable. The max absorbs the last frame's
    // overshoot below zero.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, remaining_)));
    std::string text;
    // An interstitial may be closed once its countdown is over; a rewarded ad at any time.
    const bool closable = ad_.rewarded || left == 0;
    if (ad_.rewarded)
        text = earned_ ? "Reward earned! Close the ad to collect it." : "Reward in " + std::to_string(left) + " s";
    else if (left > 0)
        text = "You can close the ad in " + std::to_string(left) + " s";
    engine::ui::SetText(countdownText, text);
    if (closeButton) closeButton->gameObject().SetActive(closable);
    engine::ui::SetText(closeCaption, ad_.rewarded && !earned_ ? "SKIP" : "CLOSE");
}

void AdPanels::Close() {
    if (!showing()) return;
    fullScreen->SetActive(false);
    // The callback is moved out and ad_ reset before the call, with the panel already hidden. The
    // callback can therefore show the next ad straight away; resetting afterwards would wipe that
    // new ad.
    auto closed = std::move(ad_.closed);
    ad_ = {};
    if (closed) closed();
}

void AdPanels::ShowBanner(int id, engine::ads::AdPosition position, std::function<void()> pressed) {
    if (!banner) return;
    bannerId_ = id;
    bannerPressed_ = std::move(pressed);
    if (auto* r = banner->GetComponent<engine::UiRect>()) r->anchoredPosition = BannerAt(position);
    banner->SetActive(true);
}

void AdPanels::HideBanner(int id) {
    // Only the banner on screen can be hidden by its id. If banner 3 has replaced banner 2, a late
    // HideBanner(2) leaves 3 and its callback in place.
    if (id != bannerId_ || !banner) return;
    bannerId_ = 0;
    bannerPressed_ = nullptr;
    banner->SetActive(false);
}

}  // namespace game
