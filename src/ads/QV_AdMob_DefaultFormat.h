// Base of the four format components: one wraps the ads SDK for one unit,
// on the unit's holder object. The SDK is reached through the engine's
// services (mobileAds), taken when the first load is asked for.
#pragma once

#include <memory>

#include "ads/QV_AdMob_AdUnitId.h"
#include "platform/Component.h"
#include "platform/ads_sdk/MobileAds.h"

namespace Qorvell::AdsSystem::AdFormats {

class QV_AdMob_DefaultFormat : public engine::Component {
public:
    std::shared_ptr<Core::QV_AdMob_AdUnitId> adUnit;

    virtual void Load(std::shared_ptr<Core::QV_AdMob_AdUnitId> unit);
    virtual void Show() {}
    virtual void Hide() {}
    virtual void AdLoaded();
    virtual void AdShown();
    virtual void AdClosed();

protected:
    engine::ads::MobileAds& Sdk();
    // Destroys `ad` with the SDK (its listener goes first), and empties it.
    void Drop(std::shared_ptr<engine::ads::Ad>& ad);

private:
    std::shared_ptr<engine::ads::MobileAds> sdk_;  // kept: the ads it made are destroyed with it
};

}  // namespace Qorvell::AdsSystem::AdFormats
