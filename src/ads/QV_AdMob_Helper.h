// The game's hooks around a show: the attempt and the show go to the first
// analytics service as "ad_try_" and "ad_show_" with the placement's name.
#pragma once

#include "ads/IAdAction.h"

namespace Qorvell::AdsSystem::Editable {

class QV_AdMob_Helper : public Interfaces::IAdAction {
public:
    static QV_AdMob_Helper& Instance();

    void OnTryToShowAd(Location location, const Core::QV_AdMob_AdPlacement& adPlacement) override;
    void OnAdShow(Location location, const Core::QV_AdMob_AdPlacement& adPlacement) override;
    void OnRewardedVideoCompleted() override {}
    void OnRewardedInterstitialCompleted() override {}
};

}  // namespace Qorvell::AdsSystem::Editable
