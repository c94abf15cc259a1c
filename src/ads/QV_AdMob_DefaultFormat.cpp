/*
 * Keeps a format component and its unit in step: loading and showing set the unit's isLoaded, and
 * a close credits the placement that asked for the show. Load comes first, since the reports do
 * nothing while adUnit is null.
 */
#include "ads/QV_AdMob_DefaultFormat.h"

#include "ads/QV_AdMob_AdPlacement.h"
#include "platform/Engine.h"
#include "platform/Services.h"

namespace Qorvell::AdsSystem::AdFormats {

void QV_AdMob_DefaultFormat::Load(std::shared_ptr<Core::QV_AdMob_AdUnitId> unit) {
    // Written while the parameter still holds the unit; the move below empties it.
    unit->isLoaded = false;
    adUnit = std::move(unit);
}

void QV_AdMob_DefaultFormat::AdLoaded() {
    if (adUnit) adUnit->isLoaded = true;
}

void QV_AdMob_DefaultFormat::AdShown() {
    if (adUnit) adUnit->isLoaded = false;
}

void QV_AdMob_DefaultFormat::AdClosed() {
    if (!adUnit) return;
    adUnit->fullScreenUp = false;  // before the credit: its listeners may show the next ad
    if (auto p = adUnit->currentPlacementSettings.lock()) p->DidShowAd();
}

engine::ads::MobileAds& QV_AdMob_DefaultFormat::Sdk() {
    if (!sdk_) sdk_ = engine().services().mobileAds;
    return *sdk_;
}

void QV_AdMob_DefaultFormat::Drop(std::shared_ptr<engine::ads::Ad>& ad) {
    if (!ad) return;
    ad->Unlisten();
    Sdk().Destroy(ad);
    ad.reset();
}

}  // namespace Qorvell::AdsSystem::AdFormats
