// The rewarded interstitial format: requested once, when its unit starts,
// through the SDK's static load; it acts inside the SDK's callbacks (which
// the SDK runs on the main loop) and is not requested again once shown.
#pragma once

#include "ads/QV_AdMob_DefaultFormat.h"

namespace Qorvell::AdsSystem::AdFormats {

class QV_AdMob_RewardedInterstitial : public QV_AdMob_DefaultFormat {
public:
    std::shared_ptr<engine::ads::Ad> rewardedInterstitialAd;

    void Load(std::shared_ptr<Core::QV_AdMob_AdUnitId> unit) override;
    void Show() override;
    void OnDestroy() override { Drop(rewardedInterstitialAd); }

private:
    void Listen(bool withReward);
};

}  // namespace Qorvell::AdsSystem::AdFormats
