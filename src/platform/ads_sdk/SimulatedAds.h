// The desktop's ad network, a simulation: every load completes after a short
// random delay as a task of the engine's task runner, which delivers the ad's
// notification from there (a worker thread, as a phone's SDK does; the main
// loop when the runner is pumped); whether it fills is drawn from a seeded
// random source (the fill rate), or the network is off altogether. Delays
// count in the real seconds the host hands to Poll, and Poll hands over the
// deliveries that have fallen due and waits for them, so the same run with
// the same seed sees each load arrive in the same frame. With nothing due,
// Poll takes no lock and allocates nothing. Shown ads are drawn by the
// AdScreen the game sets, and marked there as test ads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "AdScreen.h"
#include "MobileAds.h"
#include "platform/TaskRunner.h"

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
    // Deliveries run on `tasks` (the engine's runner); a runner of its own when null.
    SimulatedAds(SimulatedNetwork network, std::uint64_t seed, std::shared_ptr<TaskRunner> tasks = nullptr);
    ~SimulatedAds() override;  // deliveries not yet due are dropped

    static constexpr double kMinLoadSeconds = 0.2, kMaxLoadSeconds = 0.8;
    static constexpr double kInitSeconds = 0.1;
    static constexpr float kRewardedSeconds = 5;      ///< countdown until a rewarded ad pays
    static constexpr float kInterstitialSeconds = 3;  ///< countdown until an interstitial may be closed

    SimulatedNetwork network() const { return network_; }
    double fillRate = 1;  ///< share of requests that fill while the network is on (NoFill: 0)
    std::size_t deliveriesRun() const { return deliveriesRun_; }  ///< handed to the runner so far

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
        std::uint64_t order = 0;     // ties of `due` go in the order the jobs were made
        std::function<void()> work;  // runs as a task of the runner
    };
    // Runs `work` as a task once Poll's time reaches now + delay.
    void Later(double delay, std::function<void()> work);
    // From a task: `f` runs on the main loop at the end of the Poll that ran the task.
    void OnMainLoop(std::function<void()> f);
    double DrawDelay();
    // The error a new request will end with; null when it fills.
    const char* DrawFailure();
    void ShowBannerIfReady(const std::shared_ptr<Ad>& ad);

    const SimulatedNetwork network_;
    RequestConfiguration config_;
    std::mt19937_64 random_;
    AdScreen* screen_ = nullptr;
    int nextId_ = 1;
    std::size_t deliveriesRun_ = 0;

    std::shared_ptr<TaskRunner> tasks_;
    TaskRunner::Lane lane_;
    // Main loop only: the runner's tasks never see these.
    double now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Job> jobs_;  // not yet due
    std::vector<Job> due_;   // handed over by this Poll (kept for its memory)
    std::vector<std::function<void()>> mainRun_;  // swapped out of mainQueue_ by Poll

    std::mutex mutex_;  // guards mainQueue_, filled by tasks
    std::vector<std::function<void()>> mainQueue_;  // to run on the main loop in Poll

    std::map<int, bool> bannerWanted_;  // banner id -> displayed (main loop only)
};

}  // namespace engine::ads
