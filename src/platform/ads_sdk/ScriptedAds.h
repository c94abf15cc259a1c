// The ads SDK double for tests: it records every call and delivers nothing
// by itself. A test fills a load, opens, rewards and closes an ad by calling
// the Deliver operations of the ad (reached through ads or Last), completes
// the initialisation and the rewarded interstitial loads when it chooses.
// Also the engine's default SDK: without a test driving it, no ad ever loads.
#pragma once

#include <string>
#include <vector>

#include "MobileAds.h"

namespace engine::ads {

class ScriptedAds : public MobileAds {
public:
    struct Call {
        std::string what;  ///< "initialize", "configure", "create", "load", "loadRewardedInterstitial", "show", "hide", "destroy"
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
    };
    struct PendingRewardedInterstitial {
        std::string unitId;
        RewardedInterstitialLoaded done;
    };

    std::vector<Call> calls;
    std::vector<std::shared_ptr<Ad>> ads;  ///< every ad object created, oldest first
    std::vector<PendingRewardedInterstitial> rewardedInterstitialLoads;
    std::function<void()> pendingInitialize;
    RequestConfiguration config;
    bool pauseOnBackground = false;

    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void SetRequestConfiguration(const RequestConfiguration& c) override;
    void Initialize(std::function<void()> done) override;
    std::shared_ptr<Ad> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    std::shared_ptr<Ad> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<Ad> CreateRewardedAd(const std::string& unitId) override;
    void LoadAd(const std::shared_ptr<Ad>& ad, const AdRequest& request) override;
    void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                  RewardedInterstitialLoaded done) override;
    void Show(const std::shared_ptr<Ad>& ad) override;
    void Hide(const std::shared_ptr<Ad>& ad) override;
    void Destroy(const std::shared_ptr<Ad>& ad) override;

    // --- driving it ---
    void CompleteInitialize();
    // Completes the i-th rewarded interstitial load: an ad, or the error when `error` is given.
    std::shared_ptr<Ad> CompleteRewardedInterstitialLoad(std::size_t i, const char* error = nullptr);
    // The newest ad object of `format`; null when none was made.
    std::shared_ptr<Ad> Last(AdFormat format) const;
    // Calls of `what` (for `format`, when given).
    int Count(const std::string& what) const;
    int Count(const std::string& what, AdFormat format) const;

private:
    std::shared_ptr<Ad> Make(AdFormat f, const std::string& unitId, AdPosition p);
};

}  // namespace engine::ads
