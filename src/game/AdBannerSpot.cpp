/*
 * A coroutine started on enable waits until no banner is shown and Ready() holds, asks the manager
 * for the location's banner and waits again; the onAdClosed handler clears shown_, which lets the
 * loop ask once more.
 */
#include "game/AdBannerSpot.h"

#include "ads/QV_AdMob_Manager.h"

namespace game {

using Qorvell::AdsSystem::QV_AdMob_Manager;
using AdType = Qorvell::AdsSystem::Core::QV_AdMob_AdUnitId::AdType;
using Qorvell::AdsSystem::Core::QV_AdMob_AdPlacement;

// A missing manager, placement or unit counts as not ready, so the coroutine simply goes on
// waiting.
bool AdBannerSpot::Ready() const {
    QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get();
    if (!m) return false;
    auto p = m->FindPlacement(location, AdType::Banner);
    return p && p->adUnitId && p->adUnitId->IsAdReady() && m->ADS_IsAdReady(location, AdType::Banner);
}

void AdBannerSpot::OnEnable() {
    shown_ = false;
    // The subscription outlives a disable, so the token keeps repeated enables from adding a
    // second handler.
    if (!closedToken_)
        closedToken_ = QV_AdMob_AdPlacement::onAdClosed.Subscribe([this] { shown_ = false; }, this);
    StartCoroutine(ShowWhenReady());
}

engine::Routine AdBannerSpot::ShowWhenReady() {
    while (true) {
        co_await engine::Until{[this] { return !shown_ && Ready(); }};
        if (QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get()) m->ADS_ShowAd(location, AdType::Banner);
        shown_ = true;
    }
}

void AdBannerSpot::OnDisable() {
    if (QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get()) m->ADS_HideBannerAd(location);
    shown_ = false;
}

void AdBannerSpot::OnDestroy() { QV_AdMob_AdPlacement::onAdClosed.Unsubscribe(this); }

}  // namespace game
