// The banner format. A requested banner is hidden at once, so it is displayed
// only on Show; it counts as shown only when its overlay opened and closed.
#pragma once

#include <atomic>
#include <mutex>

#include "ads/QV_AdMob_DefaultFormat.h"

namespace Qorvell::AdsSystem::AdFormats {

class QV_AdMob_Banner : public QV_AdMob_DefaultFormat {
public:
    std::shared_ptr<engine::ads::Ad> bannerView;
    std::atomic<bool> onAdLoadedBool{false}, onAdFailedToLoadBool{false}, onAdOpenedBool{false},
        onAdClosedBool{false}, onPaidBool{false};
    engine::ads::AdValue tempAdValueEventArgs;

    void Load(std::shared_ptr<Core::QV_AdMob_AdUnitId> unit) override;
    void Show() override;
    void Hide() override;
    void RequestBanner();
    void Update() override;
    void OnDestroy() override { Drop(bannerView); }

private:
    engine::Routine RequestLater();
    std::mutex paidMutex_;
};

}  // namespace Qorvell::AdsSystem::AdFormats
