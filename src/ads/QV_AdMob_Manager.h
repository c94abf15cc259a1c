// The ad system's entry point: starts the ads SDK and the units, answers
// whether an ad may be shown for a location and type, shows it through the
// first placement whose limits allow it, hands a completed rewarded ad's
// reward to the game, and polls the ad buttons waiting for an ad.
// Fill adPlacements, adUnits and testDeviceIds before the manager wakes
// (add it to an inactive object, then activate it).
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/Location.h"
#include "ads/ThreadSafeEvent.h"
#include "ads/QV_AdMob_AdPlacement.h"
#include "ads/QV_AdMob_AdReward.h"
#include "ads/QV_AdMob_AdUnitId.h"
#include "ads/QV_AdMob_InterstitialSettings.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Ref.h"

namespace Qorvell::AdsSystem {

class QV_AdMob_ButtonManager;

class QV_AdMob_Manager : public engine::Component {
public:
    using AdType = Core::QV_AdMob_AdUnitId::AdType;
    using Location = Editable::Location;

    static inline engine::Ref<QV_AdMob_Manager> instance;

    float checkAdBtnAvailability = 0.5f;  ///< s of real time between two polls of waiting buttons
    std::vector<std::shared_ptr<Core::QV_AdMob_AdPlacement>> adPlacements;
    std::vector<std::shared_ptr<Core::QV_AdMob_AdUnitId>> adUnits;
    std::vector<std::string> testDeviceIds;
    static inline ThreadSafeEvent onNoNetworkConnection;
    std::optional<std::vector<engine::Ref<QV_AdMob_ButtonManager>>> adButtons;
    engine::Coroutine buttonsUpdate;
    std::optional<Editable::QV_AdMob_AdReward> rewardToCollect;
    // Authored spacing of interstitials per game moment; nothing in this game consults it.
    std::shared_ptr<Core::QV_AdMob_InterstitialSettings> interstitialSettings;

    // The SDK has finished initialising (set by its callback, perhaps from another thread).
    static bool Initialized() { return initialized_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void InitializeAds();
    // Shows through the first placement that allows it. Nothing starts while
    // a full-screen ad is up (a banner requested anew under a video waits);
    // only a rewarded ad's show decides which reward its completion pays.
    void ADS_ShowAd(Location location, AdType adType);
    // A full-screen ad (interstitial, rewarded video or interstitial) is on
    // screen: its show was asked and it has neither closed nor failed to show.
    bool FullScreenAdUp() const;
    bool ADS_IsAdReady(Location location, AdType adType);
    engine::DateTime ADS_GetNextAvailableTime(Location location, AdType adType) const;
    void ADS_HideBannerAd(Location location);
    void ActivateManualLimit(Location location, AdType adType);
    void ADS_Subscribe(QV_AdMob_ButtonManager* button);
    void ADS_Unsubscribe(QV_AdMob_ButtonManager* button);
    void RewardVideoCompleted();
    void RewardedInterstitialCompleted();
    void InterstitialClicked() {}

    // The first placement of `location` and `adType`, whatever its limits; null when none.
    std::shared_ptr<Core::QV_AdMob_AdPlacement> FindPlacement(Location location, AdType adType) const;

    // The class-wide state back to a fresh process's (tests; a second game in one process).
    static void ResetForTests();

private:
    engine::Routine ButtonsUpdate();
    static inline std::atomic<bool> initialized_{false};
};

}  // namespace Qorvell::AdsSystem
