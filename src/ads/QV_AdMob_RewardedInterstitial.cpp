/*
 * Turns the SDK's rewarded interstitial callbacks into calls on the base format and the ad unit.
 * Load asks for the ad and, once it arrives, keeps it in rewardedInterstitialAd and attaches a
 * listener through Listen. Show attaches a listener again, this time with the reward handler,
 * marks the unit as full-screen and hands the ad to the SDK. Callbacks that touch the component
 * hold an engine Ref and test it first, because they may run after the component is gone.
 */
#include "ads/QV_AdMob_RewardedInterstitial.h"

#include "support/QV_Logger.h"

namespace Qorvell::AdsSystem::AdFormats {
namespace {

using C = QV_Logger::Colors;
constexpr const char* kPrefix = "Rewarded interstitial";

void Say(const std::string& text) { QV_Logger::Log(text, kPrefix, C::Lime, C::LightBlue); }

}  // namespace

void QV_AdMob_RewardedInterstitial::Load(std::shared_ptr<Core::QV_AdMob_AdUnitId> unit) {
    QV_AdMob_DefaultFormat::Load(std::move(unit));
    // Tests the member, not the parameter, which was moved from in the call above.
    if (!adUnit) return;
    engine::Ref<QV_AdMob_RewardedInterstitial> self = this;
    Sdk().LoadRewardedInterstitial(adUnit->adUnitIdAndroid, engine::ads::AdRequest{},
                                   [self](std::shared_ptr<engine::ads::Ad> ad, const engine::ads::AdError* error) {
                                       QV_AdMob_RewardedInterstitial* me = self.get();
                                       if (!me) return;
                                       // On an error rewardedInterstitialAd is left as it was;
                                       // while it is null, Show returns without doing anything.
                                       if (error) {
                                           QV_Logger::LogError("adLoadCallback error: " + error->message, kPrefix,
                                                               C::Lime, C::Maroon);
                                           return;
                                       }
                                       Say("ad loaded");
                                       me->AdLoaded();
                                       me->rewardedInterstitialAd = std::move(ad);
                                       me->Listen(false);
                                   });
}

void QV_AdMob_RewardedInterstitial::Listen(bool withReward) {
    if (!rewardedInterstitialAd) return;
    engine::Ref<QV_AdMob_RewardedInterstitial> self = this;
    engine::ads::AdListener l;
    l.failedToShow = [self](const engine::ads::AdError&) {
        Say("ad has failed to present");
        if (self && self->adUnit) self->adUnit->AdFailedToShow();
    };
    l.opening = [self] {
        Say("ad has presented");
        if (self) self->AdShown();
    };
    l.closed = [self] {
        Say("ad has dismissed presentation");
        if (self) self->AdClosed();
    };
    l.paid = [](const engine::ads::AdValue&) { Say("ad has received a paid event"); };
    // The listener attached at load time has no reward handler; the one attached by Show does.
    if (withReward)
        l.earnedReward = [self](const engine::ads::Reward&) {
            if (self && self->adUnit) self->adUnit->AdRewardedInterstitialCompleted();
        };
    rewardedInterstitialAd->Listen(std::move(l));
}

void QV_AdMob_RewardedInterstitial::Show() {
    if (!rewardedInterstitialAd) return;
    Listen(true);
    // Set before the SDK call, so the flag already holds if a callback runs from inside Show.
    if (adUnit) adUnit->fullScreenUp = true;
    Sdk().Show(rewardedInterstitialAd);
}

}  // namespace Qorvell::AdsSystem::AdFormats
