/*
 * Logs the SDK calls a test wants to check and holds back their completions. Created ads are kept
 * in ads, while the initialisation callback and the rewarded interstitial loads wait in their own
 * fields until a Complete method runs them. Last and Count then search what was recorded.
 */
#include "ScriptedAds.h"

#include <utility>

namespace engine::ads {

void ScriptedAds::SetRequestConfiguration(const RequestConfiguration& c) {
    config = c;
    calls.push_back({"configure"});
}

void ScriptedAds::Initialize(std::function<void()> done) {
    pendingInitialize = std::move(done);
    calls.push_back({"initialize"});
}

std::shared_ptr<Ad> ScriptedAds::Make(AdFormat f, const std::string& unitId, AdPosition p) {
    // Ids start at 1 and stay unique as long as ads only grows.
    auto ad = std::make_shared<Ad>(f, unitId, p, static_cast<int>(ads.size()) + 1);
    ads.push_back(ad);
    calls.push_back({"create", f, unitId});
    return ad;
}

std::shared_ptr<Ad> ScriptedAds::CreateBannerView(const std::string& unitId, AdSize, AdPosition position) {
    return Make(AdFormat::Banner, unitId, position);
}
std::shared_ptr<Ad> ScriptedAds::CreateInterstitial(const std::string& unitId) {
    return Make(AdFormat::Interstitial, unitId, AdPosition::Top);
}
std::shared_ptr<Ad> ScriptedAds::CreateRewardedAd(const std::string& unitId) {
    return Make(AdFormat::Rewarded, unitId, AdPosition::Top);
}

void ScriptedAds::LoadAd(const std::shared_ptr<Ad>& ad, const AdRequest&) {
    // The load stays open: the flag turns true again when the test calls DeliverLoaded on the ad.
    ad->loaded = false;
    calls.push_back({"load", ad->format, ad->unitId});
}

void ScriptedAds::LoadRewardedInterstitial(const std::string& unitId, const AdRequest&,
                                           RewardedInterstitialLoaded done) {
    rewardedInterstitialLoads.push_back({unitId, std::move(done)});
    calls.push_back({"loadRewardedInterstitial", AdFormat::RewardedInterstitial, unitId});
}

void ScriptedAds::Show(const std::shared_ptr<Ad>& ad) {
    if (ad) calls.push_back({"show", ad->format, ad->unitId});
}
void ScriptedAds::Hide(const std::shared_ptr<Ad>& ad) {
    if (ad) calls.push_back({"hide", ad->format, ad->unitId});
}
void ScriptedAds::Destroy(const std::shared_ptr<Ad>& ad) {
    if (!ad) return;
    ad->destroyed = true;
    calls.push_back({"destroy", ad->format, ad->unitId});
}

void ScriptedAds::CompleteInitialize() {
    // The field is emptied before the callback runs, so a second call does nothing and the
    // callback may itself store a new one.
    if (auto done = std::exchange(pendingInitialize, nullptr)) done();
}

std::shared_ptr<Ad> ScriptedAds::CompleteRewardedInterstitialLoad(std::size_t i, const char* error) {
    // An index out of range throws. The entry is not removed, so the indexes of later loads stay
    // the same.
    PendingRewardedInterstitial& p = rewardedInterstitialLoads.at(i);
    if (error) {
        // The error lives only while done runs; a callback that needs it later must copy it.
        const AdError e{error};
        p.done(nullptr, &e);
        return nullptr;
    }
    auto ad = Make(AdFormat::RewardedInterstitial, p.unitId, AdPosition::Top);
    // Set directly, without DeliverLoaded: the ad is new and has no listener yet, so done is what
    // reports it.
    ad->loaded = true;
    p.done(ad, nullptr);
    return ad;
}

std::shared_ptr<Ad> ScriptedAds::Last(AdFormat format) const {
    for (auto it = ads.rbegin(); it != ads.rend(); ++it)
        if ((*it)->format == format) return *it;
    return nullptr;
}

int ScriptedAds::Count(const std::string& what) const {
    int n = 0;
    for (const Call& c : calls) n += c.what == what;
    return n;
}

// Entries for "configure" and "initialize" carry the default format, Interstitial, and are counted
// under it.
int ScriptedAds::Count(const std::string& what, AdFormat format) const {
    int n = 0;
    for (const Call& c : calls) n += c.what == what && c.format == format;
    return n;
}

}  // namespace engine::ads
