// The game's hooks around a show.
#pragma once

#include "ads/Location.h"

namespace Qorvell::AdsSystem::Core {
// A forward declaration is enough because the hooks take the placement by reference; an
// implementation that reads its fields must include the full header.
class QV_AdMob_AdPlacement;
}

namespace Qorvell::AdsSystem::Interfaces {

class IAdAction {
public:
    // Lets an implementation be deleted through this interface.
    virtual ~IAdAction() = default;
    virtual void OnTryToShowAd(Editable::Location location, const Core::QV_AdMob_AdPlacement& adPlacement) = 0;
    virtual void OnAdShow(Editable::Location location, const Core::QV_AdMob_AdPlacement& adPlacement) = 0;
    virtual void OnRewardedVideoCompleted() = 0;
    virtual void OnRewardedInterstitialCompleted() = 0;
};

}  // namespace Qorvell::AdsSystem::Interfaces
