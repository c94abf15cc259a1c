/*
 * Starts the SDK and the enabled units on Awake, polls the SDK from Update, and turns a location
 * and ad type into a placement to show. When a rewarded show succeeds, its reward is kept in
 * rewardToCollect and collected when the unit reports completion. Buttons waiting for an ad sit in
 * adButtons, served by one coroutine that ends when the list is empty and is started again by the
 * next subscription.
 */
#include "ads/QV_AdMob_Manager.h"

#include <algorithm>

#include "ads/QV_AdMob_ButtonManager.h"
#include "ads/QV_AdMob_Helper.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/ads_sdk/MobileAds.h"
#include "support/QV_Logger.h"

namespace Qorvell::AdsSystem {

using Editable::QV_AdMob_Helper;

void QV_AdMob_Manager::Awake() {
    // Set before the units start, because they report back through instance.
    instance = this;
    InitializeAds();
}

void QV_AdMob_Manager::OnDestroy() {
    // Another manager may have taken over instance since; only the current one clears it.
    if (instance.get() == this) instance = nullptr;
}

void QV_AdMob_Manager::Update() {
    engine::ads::MobileAds& sdk = *engine().services().mobileAds;
    sdk.Poll(time().unscaledTime);
}

void QV_AdMob_Manager::InitializeAds() {
    engine::ads::MobileAds& sdk = *engine().services().mobileAds;
    sdk.SetiOSAppPauseOnBackground(true);
    if (!testDeviceIds.empty()) sdk.SetRequestConfiguration({-1, testDeviceIds});
    // The callback captures nothing and sets a static atomic, so it does not depend on this
    // manager still existing. The units below start without waiting for it.
    sdk.Initialize([] { initialized_ = true; });
    for (const auto& unit : adUnits)
        if (unit && unit->isEnabled) unit->InitializeAd(engine());
}

void QV_AdMob_Manager::ADS_ShowAd(Location location, AdType adType) {
    if (adType == AdType::RewardedVideo &&
        engine().services().device->internetReachability() == engine::NetworkReachability::NotReachable) {
        QV_Logger::Log("Ad cant be shown without network connection", "Network failure", this);
        if (onNoNetworkConnection.HasSubscribers()) onNoNetworkConnection.Raise();
        return;
    }
    QV_Logger::Log(std::string(Core::QV_AdMob_AdUnitId::AdTypeName(adType)) + " " + Editable::LocationName(location),
                   "Try to show ad", this);
    if (FullScreenAdUp()) {
        QV_Logger::Log("a full-screen ad is up", "Ad not shown", this);
        return;
    }
    std::shared_ptr<Core::QV_AdMob_AdPlacement> chosen;
    for (const auto& p : adPlacements)
        if (p->IsAdTypeMatching(adType) && p->location == location && p->ShowAdConditionOk(false)) {
            // List order is priority: when the first match is held back by its conditions, the
            // next one that passes is used.
            chosen = p;
            break;
        }
    // With no placement chosen, the helper hears of neither an attempt nor a show; the refusals
    // above end the same way.
    if (!chosen) return;
    QV_AdMob_Helper::Instance().OnTryToShowAd(location, *chosen);
    // A false result leaves the attempt reported, the show unreported and the earlier
    // rewardToCollect unchanged.
    if (chosen->TryAndShowAd()) {
        // A banner's or an interstitial's show must not take the reward a
        // rewarded ad is about to pay (their rewards are empty).
        if (adType == AdType::RewardedVideo || adType == AdType::RewardedInterstitial) rewardToCollect = chosen->reward;
        QV_AdMob_Helper::Instance().OnAdShow(location, *chosen);
    }
}

bool QV_AdMob_Manager::ADS_IsAdReady(Location location, AdType adType) {
    for (const auto& p : adPlacements)
        if (p->IsAdTypeMatching(adType) && p->location == location && p->ShowAdConditionOk(true)) return true;
    return false;
}

bool QV_AdMob_Manager::FullScreenAdUp() const {
    return std::any_of(adUnits.begin(), adUnits.end(), [](const auto& u) { return u && u->fullScreenUp; });
}

std::shared_ptr<Core::QV_AdMob_AdPlacement> QV_AdMob_Manager::FindPlacement(Location location, AdType adType) const {
    // The placement loops dereference entries directly, so adPlacements must hold no nulls,
    // whereas adUnits may.
    for (const auto& p : adPlacements)
        if (p->IsAdTypeMatching(adType) && p->location == location) return p;
    return nullptr;
}

engine::DateTime QV_AdMob_Manager::ADS_GetNextAvailableTime(Location location, AdType adType) const {
    if (auto p = FindPlacement(location, adType)) return p->GetNextAvailableTime();
    // Without a placement the answer is the present time, so a countdown shows no wait even though
    // ADS_IsAdReady says false.
    return engine().services().clock->Now();
}

void QV_AdMob_Manager::ADS_HideBannerAd(Location location) {
    if (auto p = FindPlacement(location, AdType::Banner)) p->HideBanner();
}

void QV_AdMob_Manager::ActivateManualLimit(Location location, AdType adType) {
    // Resets all matching placements, not just the first as FindPlacement would give.
    for (const auto& p : adPlacements)
        if (p->IsAdTypeMatching(adType) && p->location == location) p->ManualLimitReset();
}

void QV_AdMob_Manager::ADS_Subscribe(QV_AdMob_ButtonManager* button) {
    if (!adButtons) adButtons.emplace();
    const bool present = std::any_of(adButtons->begin(), adButtons->end(),
                                     [button](const engine::Ref<QV_AdMob_ButtonManager>& b) { return b.get() == button; });
    if (!present) adButtons->push_back(button);
    // Checked on each subscription because the coroutine ends by itself; the test also keeps a
    // second one from running beside it.
    if (!buttonsUpdate.running()) buttonsUpdate = StartCoroutine(ButtonsUpdate());
}

void QV_AdMob_Manager::ADS_Unsubscribe(QV_AdMob_ButtonManager* button) {
    if (!adButtons) return;
    std::erase_if(*adButtons, [button](const engine::Ref<QV_AdMob_ButtonManager>& b) { return b.get() == button; });
}

engine::Routine QV_AdMob_Manager::ButtonsUpdate() {
    while (true) {
        if (!adButtons || adButtons->empty()) {
            // Dropping the handle lets the next ADS_Subscribe see nothing running and start a new
            // coroutine.
            buttonsUpdate = {};
            co_return;
        }
        co_await engine::RealSeconds{checkAdBtnAvailability};
        co_await engine::EndOfFrame{};
        // Goes backwards, so erasing entry i shifts only entries already visited. With three
        // buttons the indices are 2, 1, 0.
        for (std::size_t i = adButtons->size(); i-- > 0;) {
            QV_AdMob_ButtonManager* b = (*adButtons)[i].get();
            if (!b) {
                adButtons->erase(adButtons->begin() + static_cast<std::ptrdiff_t>(i));
            } else if (ADS_IsAdReady(b->location, b->adType)) {
                // OnAdReady may itself change the list (a button made active checks again).
                b->OnAdReady();
                ADS_Unsubscribe(b);
                // Keeps the index inside a list that may have shrunk by more than one. If i is 2
                // and one entry remains, i becomes 1 and the loop's decrement visits 0.
                i = std::min(i, adButtons->size());
            }
        }
    }
}

void QV_AdMob_Manager::RewardVideoCompleted() {
    // Empty until a rewarded show has succeeded; then nothing is paid, but the helper is still
    // told.
    if (rewardToCollect) rewardToCollect->CollectReward();
    QV_AdMob_Helper::Instance().OnRewardedVideoCompleted();
}

void QV_AdMob_Manager::RewardedInterstitialCompleted() {
    if (rewardToCollect) rewardToCollect->CollectReward();
    QV_AdMob_Helper::Instance().OnRewardedInterstitialCompleted();
}

void QV_AdMob_Manager::ResetForTests() {
    initialized_ = false;
    // These events are static, so listeners from an earlier game would otherwise still be called
    // in the next.
    onNoNetworkConnection.Clear();
    Core::QV_AdMob_AdPlacement::onAdClosed.Clear();
    Editable::QV_AdMob_AdReward::onRewardCollected.Clear();
}

}  // namespace Qorvell::AdsSystem
