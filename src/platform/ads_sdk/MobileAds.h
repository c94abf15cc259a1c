// The mobile ads SDK role: what the ad formats call. An `Ad` is one SDK ad
// object (a banner view, an interstitial, a rewarded or a rewarded
// interstitial ad); its notifications go to the listener set on it and may
// arrive on any thread, so a listener only sets flags. Two implementations:
// SimulatedAds (the desktop's test network) and ScriptedAds (tests: each
// notification arrives when the test says so).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::ads {

class AdScreen;

enum class AdFormat : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2, RewardedInterstitial = 3 };
const char* FormatName(AdFormat f);

// Where a banner is anchored on the screen.
enum class AdPosition : std::int32_t {
    Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6,
};

enum class AdSize : std::int32_t { SmartBanner = 0 };

struct AdRequest {};  ///< no keywords, no extras
struct AdError {
    std::string message;
};
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};
struct Reward {
    std::string type;
    double amount = 0;
};
struct RequestConfiguration {
    int tagForChildDirectedTreatment = -1;  ///< -1 unspecified
    std::vector<std::string> testDeviceIds;
};

// What an ad object tells; every member may be empty.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;                     ///< a rewarded interstitial: presented
    std::function<void(const AdError&)> failedToShow;  ///< a rewarded interstitial: failed to present
    std::function<void(const Reward&)> earnedReward;
    std::function<void()> closed;                      ///< a rewarded interstitial: dismissed
    std::function<void(const AdValue&)> paid;
};

class Ad {
public:
    Ad(AdFormat format, std::string unitId, AdPosition position, int id)
        : format(format), unitId(std::move(unitId)), position(position), id(id) {}

    const AdFormat format;
    const std::string unitId;
    const AdPosition position;  ///< banners only
    const int id;               ///< unique in its SDK

    // Replaces the listener. Once Unlisten has returned no notification reaches the old one.
    void Listen(AdListener listener);
    void Unlisten() { Listen({}); }

    // The SDK's side: each calls the listener's member, on the calling thread.
    void DeliverLoaded();
    void DeliverFailedToLoad(const AdError& e);
    void DeliverOpening();
    void DeliverFailedToShow(const AdError& e);
    void DeliverEarnedReward(const Reward& r);
    void DeliverClosed();
    void DeliverPaid(const AdValue& v);

    std::atomic<bool> loaded{false};     ///< loaded and not yet shown
    std::atomic<bool> destroyed{false};

private:
    template <typename F, typename... A>
    void Call(F AdListener::*member, const A&... args);
    std::recursive_mutex mutex_;
    AdListener listener_;
};

class MobileAds {
public:
    virtual ~MobileAds() = default;

    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
    // `done` runs once the SDK is ready, perhaps on another thread.
    virtual void Initialize(std::function<void()> done) = 0;

    virtual std::shared_ptr<Ad> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<Ad> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<Ad> CreateRewardedAd(const std::string& unitId) = 0;
    virtual void LoadAd(const std::shared_ptr<Ad>& ad, const AdRequest& request) = 0;
    // The static load of a rewarded interstitial: `done` gets the ad, or null
    // and the error; it runs on the main loop (inside Poll).
    using RewardedInterstitialLoaded = std::function<void(std::shared_ptr<Ad>, const AdError*)>;
    virtual void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                          RewardedInterstitialLoaded done) = 0;
    virtual bool IsLoaded(const Ad& ad) const { return ad.loaded; }
    // Shows a full-screen ad, or displays a banner view.
    virtual void Show(const std::shared_ptr<Ad>& ad) = 0;
    virtual void Hide(const std::shared_ptr<Ad>& ad) = 0;
    virtual void Destroy(const std::shared_ptr<Ad>& ad) = 0;

    // Once a frame on the main loop, with the real seconds since start: the
    // SDK delivers what has fallen due.
    virtual void Poll(double /*realTime*/) {}
    // Where a simulated SDK draws its ads; null: nowhere.
    virtual void SetScreen(AdScreen* /*screen*/) {}
};

}  // namespace engine::ads
