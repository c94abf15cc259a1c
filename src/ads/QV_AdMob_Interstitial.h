// The interstitial format: flags from the SDK, acted on in the frame update;
// a closed interstitial is requested again at once.
#pragma once

#include <atomic>
#include <mutex>

#include "ads/QV_AdMob_DefaultFormat.h"

namespace Qorvell::AdsSystem::AdFormats {

class QV_AdMob_Interstitial : public QV_AdMob_DefaultFormat {
public:
    std::shared_ptr<engine::ads::Ad> interstitial;
    std::atomic<bool> onAdLoadedBool{false}, onAdFailedToLoadBool{false}, onAdOpenedBool{false},
        onAdFailedToShowBool{false}, onAdClosedBool{false}, onPaidBool{false};
    engine::ads::AdValue tempAdValueEventArgs;

    void Load(std::shared_ptr<Core::QV_AdMob_AdUnitId> unit) override;
    void Show() override;
    void RequestInterstitial();
    void Update() override;
    void OnDestroy() override { Drop(interstitial); }

private:
    std::mutex paidMutex_;
};

}  // namespace Qorvell::AdsSystem::AdFormats
