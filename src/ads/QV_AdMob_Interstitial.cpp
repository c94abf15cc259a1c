/*
 * Takes one interstitial through request, load, show and close, then requests the next. The SDK
 * callbacks raise atomic flags, and Update acts on them, so loading, opening and closing reach the
 * unit from the frame update whatever thread the SDK calls on.
 */
#include "ads/QV_AdMob_Interstitial.h"

#include "support/QV_Logger.h"

namespace Qorvell::AdsSystem::AdFormats {
namespace {

using C = QV_Logger::Colors;

void Say(const char* text, C color = C::LightBlue) { QV_Logger::Log(text, "Interstitial", C::Aqua_Cyan, color); }

}  // namespace

void QV_AdMob_Interstitial::Load(std::shared_ptr<Core::QV_AdMob_AdUnitId> unit) {
    QV_AdMob_DefaultFormat::Load(std::move(unit));
    RequestInterstitial();
}

void QV_AdMob_Interstitial::RequestInterstitial() {
    if (!adUnit) return;
    Drop(interstitial);
    interstitial = Sdk().CreateInterstitial(adUnit->adUnitIdAndroid);
    engine::ads::AdListener l;
    l.loaded = [this] { onAdLoadedBool = true; };
    l.failedToLoad = [this](const engine::ads::AdError&) { onAdFailedToLoadBool = true; };
    l.opening = [this] { onAdOpenedBool = true; };
    l.failedToShow = [this](const engine::ads::AdError&) { onAdFailedToShowBool = true; };
    l.closed = [this] { onAdClosedBool = true; };
    l.paid = [this](const engine::ads::AdValue& v) {
        {
            std::lock_guard lock(paidMutex_);
            tempAdValueEventArgs = v;
        }
        onPaidBool = true;
        QV_Logger::Log("OnPaidEvent", "Handle", C::Yellow, C::LightBlue);
    };
    // The listener is in place before the load starts, so an early result is not missed.
    interstitial->Listen(std::move(l));
    Sdk().LoadAd(interstitial, engine::ads::AdRequest{});
}

void QV_AdMob_Interstitial::Show() {
    if (!interstitial || !Sdk().IsLoaded(*interstitial)) return;
    // Raised before the SDK call, so the manager refuses another show even while the opening
    // report is pending. Update lowers it on a close or a failed show.
    if (adUnit) adUnit->fullScreenUp = true;
    Sdk().Show(interstitial);
}

void QV_AdMob_Interstitial::Update() {
    // The exchange reads and clears the flag in one step, so a report arriving meanwhile stays for
    // the next frame.
    if (onAdLoadedBool.exchange(false)) {
        Say("Ad loaded");
        AdLoaded();
    }
    if (onAdFailedToLoadBool.exchange(false)) Say("ad failed to load", C::Red);
    if (onAdOpenedBool.exchange(false)) {
        Say("ad opened");
        AdShown();
    }
    if (onAdFailedToShowBool.exchange(false)) {
        Say("ad failed to show", C::Red);
        if (adUnit) adUnit->AdFailedToShow();
    }
    // Handled last: if opening and closing arrive in one frame, the unit is marked unloaded and
    // the show credited before the new request replaces the ad.
    if (onAdClosedBool.exchange(false)) {
        Say("ad closed");
        AdClosed();
        RequestInterstitial();
    }
}

}  // namespace Qorvell::AdsSystem::AdFormats
