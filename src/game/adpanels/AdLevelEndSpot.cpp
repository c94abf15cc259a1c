/*
 * Each time the panel is enabled it asks the manager for the level-end interstitial, unless the
 * settings mark the first opening of the game; with no manager nothing is asked for.
 */
#include "game/adpanels/AdLevelEndSpot.h"

#include "ads/QV_AdMob_Manager.h"
#include "analytics/FirebaseAnalyticsEvents.h"
#include "platform/Engine.h"
#include "platform/Services.h"

namespace game {

void AdLevelEndSpot::OnEnable() {
    using QV::FirebaseAnalytics::FirebaseAnalyticsEvents;
    if (FirebaseAnalyticsEvents::IsGameFirstTimeOpened(engine().services().settings())) return;
    if (auto* m = Qorvell::AdsSystem::QV_AdMob_Manager::instance.get())
        m->ADS_ShowAd(Qorvell::AdsSystem::Editable::Location::LevelEnd,
                      Qorvell::AdsSystem::Core::QV_AdMob_AdUnitId::AdType::Interstitial);
}

}  // namespace game
