// The desktop's ad network, a simulation: every load completes after a short
// random delay on a worker thread of its own, which delivers the ad's
// notification from there; whether it fills is drawn from a seeded random
// source (the fill rate), or the network is off altogether. Delays count in
// the real seconds the host hands to Poll, and Poll waits for the
// deliveries that have fallen due, so the same run with the same seed sees
// each load arrive in the same frame. Shown ads are drawn by the AdScreen
// the game sets, and marked there as test ads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "AdScreen.h"
#include "MobileAds.h"

namespace engine::ads {

enum class SimulatedNetwork : std::int32_t {
    Fill = 0,     ///< every request fills
    NoFill = 1,   ///< every request fails: no ad to show
    Offline = 2,  ///< no network: every request fails with a network error
};
// "fill", "nofill", "offline"; false for any other text.
bool ParseSimulatedNetwork(std::string_view text, SimulatedNetwork& out);
const char* SimulatedNetworkName(SimulatedNetwork n);

class SimulatedAds : public MobileAds {
public:
    SimulatedAds(SimulatedNetwork network, std::uint64_t seed);
    ~SimulatedAds() override;  // stops and joins the workers

    static constexpr double kMinLoadSeconds = 0.2, kMaxLoadSeconds = 0.8;
    static constexpr double kInitSeconds = 0.1;
    static constexpr float kRewardedSeconds = 5;      ///< countdown until a rewarded ad pays
    static constexpr float kInterstitialSeconds = 3;  ///< countdown until an interstitial may be closed

    SimulatedNetwork network() const { return network_; }
    double fillRate = 1;  ///< share of requests that fill while the network is on (NoFill: 0)
    std::size_t workersStarted() const { return workersStarted_; }

    void SetiOSAppPauseOnBackground(bool) override {}
    void SetRequestConfiguration(const RequestConfiguration& config) override { config_ = config; }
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
    void Poll(double realTime) override;
    void SetScreen(AdScreen* screen) override { screen_ = screen; }

private:
    struct Job {
        double due = 0;
        std::function<void()> work;  // runs on the worker thread
        bool done = false;
        std::thread thread;
    };
    // Runs `work` on a new thread once Poll's time reaches now + delay.
    void Later(double delay, std::function<void()> work);
    double DrawDelay();
    // The error a new request will end with; null when it fills.
    const char* DrawFailure();
    void ShowBannerIfReady(const std::shared_ptr<Ad>& ad);

    const SimulatedNetwork network_;
    RequestConfiguration config_;
    std::mt19937_64 random_;
    AdScreen* screen_ = nullptr;
    int nextId_ = 1;
    std::size_t workersStarted_ = 0;

    std::mutex mutex_;  // guards now_, stopping_, jobs_, mainQueue_
    std::condition_variable wake_;
    double now_ = 0;
    bool stopping_ = false;
    std::list<Job> jobs_;
    std::deque<std::function<void()>> mainQueue_;  // to run on the main loop in Poll

    std::map<int, bool> bannerWanted_;  // banner id -> displayed (main loop only)
};

}  // namespace engine::ads
