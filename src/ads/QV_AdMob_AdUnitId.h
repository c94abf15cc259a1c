// One ad unit of the mobile ads SDK, authored: its type, identifiers and,
// for a banner, where it is anchored. At run time it owns the live ad: a
// holder object (a scene root, so it outlives every level) with the format
// component of its type, and it relays between that component, the
// placement that showed it and the manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ads_sdk/MobileAds.h"

namespace Qorvell::AdsSystem::AdFormats {
class QV_AdMob_DefaultFormat;
}

namespace Qorvell::AdsSystem::Core {

class QV_AdMob_AdPlacement;

class QV_AdMob_AdUnitId : public engine::Object, public std::enable_shared_from_this<QV_AdMob_AdUnitId> {
public:
    enum class AdType : std::int32_t { Interstitial = 0, RewardedInterstitial = 1, RewardedVideo = 2, Banner = 3 };
    static const char* AdTypeName(AdType t);

    std::string name;  ///< the asset's name (authored data)
    bool isEnabled = true;
    bool isLoaded = false;
    AdType adType = AdType::Interstitial;
    std::string adUnitIdAndroid;  ///< used for every request
    std::string adUnitIdIos;
    std::string adUnitIdAndroidTest;
    std::string adUnitIdIosTest;
    engine::ads::AdPosition bannerPosition = engine::ads::AdPosition::Top;

    // Run time: the live format component, its holder, and the placement whose show is on.
    engine::Ref<AdFormats::QV_AdMob_DefaultFormat> customAdInstance;
    engine::Ref<engine::GameObject> adInstanceObject;
    std::weak_ptr<QV_AdMob_AdPlacement> currentPlacementSettings;
    bool fullScreenUp = false;  ///< the format asked the SDK to show a full-screen ad that has not closed (nor failed to show)

    const std::string& AdUnitIdAndroid() const { return adUnitIdAndroid; }
    const std::string& AdUnitIdIos() const { return adUnitIdIos; }

    // Creates the holder and its format component, then loads. Throws
    // std::out_of_range for a type outside the four (nothing is attached).
    void InitializeAd(engine::Engine& e);
    void LoadAd();
    bool IsAdReady() const { return isEnabled && isLoaded; }
    void ShowAd(const std::shared_ptr<QV_AdMob_AdPlacement>& placement);
    void HideAd();
    void AdShown() { isLoaded = false; }
    void AdClosed();
    // The SDK could not put the ad on screen: nothing is up, nothing will close.
    void AdFailedToShow() { fullScreenUp = false; }
    void AdInterstitialClicked() {}
    void AdRewardedCompleted();
    void AdRewardedInterstitialCompleted();
};

}  // namespace Qorvell::AdsSystem::Core
