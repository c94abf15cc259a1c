/*
 * Enabling starts a coroutine that waits until the banner may show, asks the manager for it and
 * sets shown_, which then holds the loop. Closing the banner's own page clears shown_, so the same
 * loop asks again. Disabling hides the banner through the manager and clears shown_ too.
 */
#include "game/adpanels/AdBannerSpot.h"

#include "ads/QV_AdMob_Manager.h"

namespace game {

using Qorvell::AdsSystem::QV_AdMob_Manager;
using AdType = Qorvell::AdsSystem::Core::QV_AdMob_AdUnitId::AdType;
using Qorvell::AdsSystem::Core::QV_AdMob_AdPlacement;

std::shared_ptr<QV_AdMob_AdPlacement> AdBannerSpot::Placement() const {
    QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get();
    return m ? m->FindPlacement(location, AdType::Banner) : nullptr;
}

bool AdBannerSpot::Ready() const {
    QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get();
    if (!m || m->FullScreenAdUp()) return false;  // the banner waits for the full-screen ad's close
    auto p = Placement();
    return p && p->adUnitId && p->adUnitId->IsAdReady() && m->ADS_IsAdReady(location, AdType::Banner);
}

void AdBannerSpot::OnEnable() {
    shown_ = false;
    // The close subscription outlives a disable, so a second enable finds the token set and does
    // not subscribe twice; OnDestroy removes it.
    if (!closedToken_)
        closedToken_ = QV_AdMob_AdPlacement::onAdClosed.Subscribe(
            [this] {
                // Its own banner's page closed: the banner comes anew. Any
                // other placement's close leaves the banner as it is.
                if (Placement().get() == QV_AdMob_AdPlacement::closing) shown_ = false;
            },
            this);
    StartCoroutine(ShowWhenReady());
}

engine::Routine AdBannerSpot::ShowWhenReady() {
    while (true) {
        co_await engine::Until{[this] { return !shown_ && Ready(); }};
        if (QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get()) m->ADS_ShowAd(location, AdType::Banner);
        // Set right after the request: Until then stays false, where a cleared flag would repeat
        // the request.
        shown_ = true;
    }
}

void AdBannerSpot::OnDisable() {
    if (QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get()) m->ADS_HideBannerAd(location);
    shown_ = false;
}

void AdBannerSpot::OnDestroy() { QV_AdMob_AdPlacement::onAdClosed.Unsubscribe(this); }

}  // namespace game
