// The rewarded video format. The SDK's notifications only set the flags
// (from whatever thread they come); the frame update acts on them in a fixed
// order, so a reward and a close in the same frame pay before they credit.
#pragma once

#include <atomic>
#include <mutex>

#include "ads/QV_AdMob_DefaultFormat.h"

namespace Qorvell::AdsSystem::AdFormats {

class QV_AdMob_RewardedVideo : public QV_AdMob_DefaultFormat {
public:
    std::shared_ptr<engine::ads::Ad> rewardedAd;
    std::atomic<bool> onAdLoadedBool{false}, onAdFailedToLoadBool{false}, onAdOpeningBool{false},
        onAdFailedToShowBool{false}, onUserEarnedRewardBool{false}, onAdClosedBool{false}, onPaidBool{false};
    engine::ads::AdValue tempAdValueEventArgs;  ///< the last paid value, kept only

    void Load(std::shared_ptr<Core::QV_AdMob_AdUnitId> unit) override;
    void Show() override;
    void RequestRewardedAd();
    void Update() override;
    void OnDestroy() override { Drop(rewardedAd); }

private:
    engine::Routine RequestLater();
    std::mutex paidMutex_;  // tempAdValueEventArgs may be written off the main loop
};

}  // namespace Qorvell::AdsSystem::AdFormats
