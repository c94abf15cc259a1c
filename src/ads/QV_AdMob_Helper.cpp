/*
 * Reports ad attempts and actual shows to analytics, one event for each call.
 */
#include "ads/QV_AdMob_Helper.h"

#include "ads/QV_AdMob_AdPlacement.h"
#include "analytics/FirebaseAnalyticsEvents.h"

namespace Qorvell::AdsSystem::Editable {

using QV::FirebaseAnalytics::FirebaseAnalyticsEvents;

QV_AdMob_Helper& QV_AdMob_Helper::Instance() {
    // Built on the first call and shared by all callers from then on.
    static QV_AdMob_Helper helper;
    return helper;
}

void QV_AdMob_Helper::OnTryToShowAd(Location, const Core::QV_AdMob_AdPlacement& adPlacement) {
    // A placement named "level_end" sends "ad_try_level_end". The manager calls this before
    // trying, and OnAdShow only after the try succeeded, so the two counts can differ.
    FirebaseAnalyticsEvents::LogDependentEvent("ad_try_" + adPlacement.name,
                                               FirebaseAnalyticsEvents::LogType::RegularOnly,
                                               FirebaseAnalyticsEvents::Suffix::none, false);
}

void QV_AdMob_Helper::OnAdShow(Location, const Core::QV_AdMob_AdPlacement& adPlacement) {
    FirebaseAnalyticsEvents::LogDependentEvent("ad_show_" + adPlacement.name,
                                               FirebaseAnalyticsEvents::LogType::RegularOnly,
                                               FirebaseAnalyticsEvents::Suffix::none, false);
}

}  // namespace Qorvell::AdsSystem::Editable
