/*
 * Loads and shows rewarded video ads, requesting the next one a second after each close.
 * RequestRewardedAd makes the ad and gives it a listener that raises atomic flags; Update takes
 * the load, show, reward and close flags on the frame and calls the base format or the ad unit. A
 * close also starts RequestLater, which leads back to RequestRewardedAd.
 */
#include "ads/QV_AdMob_RewardedVideo.h"

#include "support/QV_Logger.h"

namespace Qorvell::AdsSystem::AdFormats {
namespace {

using C = QV_Logger::Colors;
constexpr const char* kPrefix = "Rewarded Video";

void Say(const char* text, C color = C::LightBlue) { QV_Logger::Log(text, kPrefix, C::Yellow, color); }

}  // namespace

void QV_AdMob_RewardedVideo::Load(std::shared_ptr<Core::QV_AdMob_AdUnitId> unit) {
    QV_AdMob_DefaultFormat::Load(std::move(unit));
    RequestRewardedAd();
}

void QV_AdMob_RewardedVideo::RequestRewardedAd() {
    if (!adUnit) return;
    // The old ad is let go before its replacement is created, so the component holds one ad at a
    // time.
    Drop(rewardedAd);
    rewardedAd = Sdk().CreateRewardedAd(adUnit->adUnitIdAndroid);
    engine::ads::AdListener l;
    l.loaded = [this] { onAdLoadedBool = true; };
    l.failedToLoad = [this](const engine::ads::AdError&) { onAdFailedToLoadBool = true; };
    l.opening = [this] { onAdOpeningBool = true; };
    l.failedToShow = [this](const engine::ads::AdError&) { onAdFailedToShowBool = true; };
    l.earnedReward = [this](const engine::ads::Reward&) { onUserEarnedRewardBool = true; };
    l.closed = [this] { onAdClosedBool = true; };
    l.paid = [this](const engine::ads::AdValue& v) {
        {
            // The value is a struct and not atomic, so it is written under the mutex, and the flag
            // is raised only after the write.
            std::lock_guard lock(paidMutex_);
            tempAdValueEventArgs = v;
        }
        onPaidBool = true;
        QV_Logger::Log("OnPaidEvent", kPrefix, C::Yellow, C::LightBlue);
    };
    // The listener is attached before loading starts, so an early result still finds its handler.
    rewardedAd->Listen(std::move(l));
    Sdk().LoadAd(rewardedAd, engine::ads::AdRequest{});
}

void QV_AdMob_RewardedVideo::Show() {
    if (!rewardedAd || !Sdk().IsLoaded(*rewardedAd)) return;
    if (adUnit) adUnit->fullScreenUp = true;
    Sdk().Show(rewardedAd);
}

void QV_AdMob_RewardedVideo::Update() {
    // exchange reads and clears in one step: a notification that arrives during the handling
    // raises the flag again for the next frame. Two of one kind between frames count as one.
    if (onAdLoadedBool.exchange(false)) {
        Say("ad loaded");
        AdLoaded();
    }
    if (onAdFailedToLoadBool.exchange(false)) Say("ad failed to load", C::Red);
    if (onAdOpeningBool.exchange(false)) {
        Say("ad opened");
        AdShown();
    }
    if (onAdFailedToShowBool.exchange(false)) {
        Say("ad failed to show", C::Red);
        if (adUnit) adUnit->AdFailedToShow();
    }
    // The close is taken before the reward: the SDK reports the reward first,
    // so a close seen here has its reward seen too, and is credited after it.
    const bool closed = onAdClosedBool.exchange(false);
    if (onUserEarnedRewardBool.exchange(false)) {
        Say("user has earned reward", C::Lime);
        if (adUnit) adUnit->AdRewardedCompleted();
    }
    if (closed) {
        Say("ad closed");
        AdClosed();
        StartCoroutine(RequestLater());
    }
}

engine::Routine QV_AdMob_RewardedVideo::RequestLater() {
    co_await engine::Seconds{1};
    RequestRewardedAd();
}

}  // namespace Qorvell::AdsSystem::AdFormats
