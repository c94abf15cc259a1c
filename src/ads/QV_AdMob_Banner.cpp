/*
 * Runs a banner through the ads SDK, from request to display and renewal. The SDK callbacks only
 * raise atomic flags, and Update turns those into log lines and state changes on the unit and its
 * placement. A closed banner is replaced by a new request one second later.
 */
#include "ads/QV_AdMob_Banner.h"

#include "support/QV_Logger.h"

namespace Qorvell::AdsSystem::AdFormats {
namespace {

using C = QV_Logger::Colors;

void Say(const char* text, C color = C::LightBlue) { QV_Logger::Log(text, "Banner", C::Magenta, color); }

}  // namespace

void QV_AdMob_Banner::Load(std::shared_ptr<Core::QV_AdMob_AdUnitId> unit) {
    // The base stores the unit first, since RequestBanner returns at once without one.
    QV_AdMob_DefaultFormat::Load(std::move(unit));
    RequestBanner();
}

void QV_AdMob_Banner::RequestBanner() {
    if (!adUnit) return;
    // The old view loses its listener here, so its late events cannot raise flags meant for the
    // new one.
    Drop(bannerView);
    bannerView = Sdk().CreateBannerView(adUnit->adUnitIdAndroid, engine::ads::AdSize::SmartBanner,
                                        adUnit->bannerPosition);
    engine::ads::AdListener l;
    l.loaded = [this] { onAdLoadedBool = true; };
    l.failedToLoad = [this](const engine::ads::AdError&) { onAdFailedToLoadBool = true; };
    l.opening = [this] { onAdOpenedBool = true; };
    l.closed = [this] { onAdClosedBool = true; };
    l.paid = [this](const engine::ads::AdValue& v) {
        std::lock_guard lock(paidMutex_);
        tempAdValueEventArgs = v;
        onPaidBool = true;
    };
    bannerView->Listen(std::move(l));
    // The listener is already attached, so even an immediate result is caught.
    Sdk().LoadAd(bannerView, engine::ads::AdRequest{});
    Sdk().Hide(bannerView);
}

void QV_AdMob_Banner::Show() {
    if (bannerView) Sdk().Show(bannerView);
}

void QV_AdMob_Banner::Hide() {
    if (bannerView) Sdk().Hide(bannerView);
}

void QV_AdMob_Banner::Update() {
    // The exchange reads and clears in one step, so a callback arriving just afterwards is kept
    // for the next frame.
    if (onAdLoadedBool.exchange(false)) {
        Say("ad loaded");
        AdLoaded();
    }
    if (onAdFailedToLoadBool.exchange(false)) Say("ad failed to load", C::Red);
    if (onAdOpenedBool.exchange(false)) {
        Say("ap oppened");
        AdShown();
    }
    if (onAdClosedBool.exchange(false)) {
        Say("ad closed");
        AdClosed();
        StartCoroutine(RequestLater());
    }
}

engine::Routine QV_AdMob_Banner::RequestLater() {
    co_await engine::Seconds{1};
    RequestBanner();
}

}  // namespace Qorvell::AdsSystem::AdFormats
