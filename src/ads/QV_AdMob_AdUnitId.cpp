/*
 * Turns one authored unit into a live ad and passes calls both ways: load, show and hide go down
 * to the format component, while close and reward reports go up to the placement and the manager.
 * InitializeAd has to come first, because the calls going down reach the component through
 * customAdInstance and do nothing while it is null. A disabled unit gets no component there, and
 * isEnabled is checked again on each later load, show or hide.
 */
#include "ads/QV_AdMob_AdUnitId.h"

#include <stdexcept>

#include "ads/QV_AdMob_AdPlacement.h"
#include "ads/QV_AdMob_Banner.h"
#include "ads/QV_AdMob_Interstitial.h"
#include "ads/QV_AdMob_Manager.h"
#include "ads/QV_AdMob_RewardedInterstitial.h"
#include "ads/QV_AdMob_RewardedVideo.h"
#include "support/QV_Logger.h"

namespace Qorvell::AdsSystem::Core {

using AdFormats::QV_AdMob_DefaultFormat;

namespace {

// Gives the four AddComponent calls one signature, so InitializeAd can choose the format as a
// plain function pointer before a holder exists.
template <class Format>
QV_AdMob_DefaultFormat* Attach(engine::GameObject* holder) {
    return holder->AddComponent<Format>();
}

}  // namespace

const char* QV_AdMob_AdUnitId::AdTypeName(AdType t) {
    switch (t) {
        case AdType::Interstitial: return "Interstitial";
        case AdType::RewardedInterstitial: return "RewardedInterstitial";
        case AdType::RewardedVideo: return "RewardedVideo";
        case AdType::Banner: return "Banner";
    }
    return "Unknown";
}

void QV_AdMob_AdUnitId::InitializeAd(engine::Engine& e) {
    if (!isEnabled) {
        QV_Logger::LogWarning("ad unit is inactive", "Ad Unit id", QV_Logger::Colors::Orange, QV_Logger::Colors::Yellow,
                              this);
        return;
    }
    // The type is checked first, so a bad one leaves no holder behind either.
    QV_AdMob_DefaultFormat* (*attach)(engine::GameObject*) = nullptr;
    switch (adType) {
        case AdType::Interstitial: attach = &Attach<AdFormats::QV_AdMob_Interstitial>; break;
        case AdType::RewardedInterstitial: attach = &Attach<AdFormats::QV_AdMob_RewardedInterstitial>; break;
        case AdType::RewardedVideo: attach = &Attach<AdFormats::QV_AdMob_RewardedVideo>; break;
        case AdType::Banner: attach = &Attach<AdFormats::QV_AdMob_Banner>; break;
    }
    // An adType of 4, for instance, matches no case, leaves attach null and throws "adType 4 is
    // not an ad type".
    if (!attach) throw std::out_of_range("adType " + std::to_string(static_cast<int>(adType)) + " is not an ad type");
    // A scene root: levels come and go under the game's own root, the holder stays.
    engine::GameObject* holder = e.CreateGameObject(std::string("adInstanceObject") + AdTypeName(adType));
    adInstanceObject = holder;
    customAdInstance = attach(holder);
    LoadAd();
}

void QV_AdMob_AdUnitId::LoadAd() {
    if (!isEnabled) return;
    // The component keeps the unit as a shared_ptr, so the unit must already be owned by one;
    // otherwise shared_from_this throws std::bad_weak_ptr.
    if (QV_AdMob_DefaultFormat* f = customAdInstance.get()) f->Load(shared_from_this());
}

void QV_AdMob_AdUnitId::ShowAd(const std::shared_ptr<QV_AdMob_AdPlacement>& placement) {
    if (!isEnabled) return;
    // Stored before Show so that the close can be credited to this placement. The link is weak: a
    // placement destroyed meanwhile gets no credit.
    currentPlacementSettings = placement;
    if (QV_AdMob_DefaultFormat* f = customAdInstance.get()) f->Show();
}

void QV_AdMob_AdUnitId::HideAd() {
    if (adType != AdType::Banner || !isEnabled) return;
    if (QV_AdMob_DefaultFormat* f = customAdInstance.get()) f->Hide();
}

void QV_AdMob_AdUnitId::AdClosed() {
    fullScreenUp = false;
    if (auto p = currentPlacementSettings.lock()) p->DidShowAd();
}

void QV_AdMob_AdUnitId::AdRewardedCompleted() {
    if (QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get()) m->RewardVideoCompleted();
}

void QV_AdMob_AdUnitId::AdRewardedInterstitialCompleted() {
    if (QV_AdMob_Manager* m = QV_AdMob_Manager::instance.get()) m->RewardedInterstitialCompleted();
}

}  // namespace Qorvell::AdsSystem::Core
