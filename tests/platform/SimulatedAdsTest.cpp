// The simulated ad network: loads arrive from a worker thread once the
// host's real time passes their delay, Poll waits for them, the network
// modes, and what a shown ad asks of the screen.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ads_sdk/AdScreen.h"
#include "platform/ads_sdk/SimulatedAds.h"

namespace {

using namespace engine::ads;

// Checks how SimulatedAds loads and shows ads, with the test playing the clock, the screen and the
// viewer. The time passed to Poll decides which loads are due, and their results reach the
// listener set on each ad. Screen keeps what it is asked to show, callbacks included, so a test
// can finish an ad or press a banner by calling them. Heard counts what the listener is told.
struct Screen : AdScreen {
    std::vector<FullScreenAd> shown;
    int bannerId = 0;
    std::function<void()> pressed;
    bool ShowFullScreen(FullScreenAd ad) override {
        shown.push_back(std::move(ad));
        return true;
    }
    void ShowBanner(int id, AdPosition, std::function<void()> p) override {
        bannerId = id;
        pressed = std::move(p);
    }
    void HideBanner(int id) override {
        // A hide for some other banner's id leaves the current one up; 0 stands for no banner.
        if (id == bannerId) bannerId = 0;
    }
};

struct Heard {
    // Atomic because the callbacks may run on a worker thread while the test thread reads the
    // counts.
    std::atomic<int> loaded{0}, failed{0}, opening{0}, reward{0}, closed{0};
    std::atomic<bool> offMainThread{false};
    AdListener Listener() {
        // Taken when Listener() is called, so that must happen on the test's own thread. The
        // callbacks also hold `this`, so the Heard object has to stay in place for as long as they
        // may run.
        const auto main = std::this_thread::get_id();
        AdListener l;
        l.loaded = [this, main] {
            ++loaded;
            offMainThread = std::this_thread::get_id() != main;
        };
        l.failedToLoad = [this](const AdError&) { ++failed; };
        l.opening = [this] { ++opening; };
        l.earnedReward = [this](const Reward&) { ++reward; };
        l.closed = [this] { ++closed; };
        return l;
    }
};

TEST(SimulatedAds, ALoadArrivesFromAWorkerThreadWhenItsDelayHasPassedAndPollWaitsForIt) {
    SimulatedAds sdk(SimulatedNetwork::Fill, 7);
    auto ad = sdk.CreateRewardedAd("r");
    Heard h;
    ad->Listen(h.Listener());
    sdk.LoadAd(ad, {});
    // Half the shortest delay, so no load can be due whatever the seed drew; the longest delay
    // below covers every draw.
    sdk.Poll(SimulatedAds::kMinLoadSeconds / 2);
    EXPECT_EQ(h.loaded, 0);
    sdk.Poll(SimulatedAds::kMaxLoadSeconds);
    EXPECT_EQ(h.loaded, 1) << "delivered before Poll returned";
    EXPECT_TRUE(h.offMainThread);
    EXPECT_TRUE(sdk.IsLoaded(*ad));
    EXPECT_EQ(sdk.deliveriesRun(), 1u);
}

// Without threads the same seed gives the same loads in the same Polls, delivered on the main loop.
TEST(SimulatedAds, OnAPumpedRunnerLoadsArriveInTheSamePollOnTheMainLoop) {
    std::vector<std::vector<int>> arrivals;  // per mode: the Poll at which each ad loaded
    for (const auto mode : {engine::TaskRunner::Mode::threads, engine::TaskRunner::Mode::pumped}) {
        auto tasks = std::make_shared<engine::TaskRunner>(mode);
        SimulatedAds sdk(SimulatedNetwork::Fill, 11, tasks);
        std::vector<std::shared_ptr<Ad>> ads;
        // Built at its full size and not grown: the atomics make Heard immovable, and the
        // listeners point at the elements.
        std::vector<Heard> heard(6);
        for (Heard& h : heard) {
            ads.push_back(sdk.CreateInterstitial("i"));
            ads.back()->Listen(h.Listener());
            sdk.LoadAd(ads.back(), {});
        }
        std::vector<int> at(heard.size(), -1);
        for (int poll = 0; poll < 60; ++poll) {
            // Both modes see the same clock, 60 polls from 0 to 59/60 s, so the poll numbers can
            // be compared directly.
            sdk.Poll(poll / 60.0);
            for (std::size_t i = 0; i < heard.size(); ++i)
                if (at[i] < 0 && heard[i].loaded) at[i] = poll;
        }
        for (const Heard& h : heard) EXPECT_EQ(h.offMainThread, mode == engine::TaskRunner::Mode::threads);
        EXPECT_EQ(tasks->workersStarted() > 0, mode == engine::TaskRunner::Mode::threads);
        arrivals.push_back(at);
    }
    EXPECT_EQ(arrivals[0], arrivals[1]);
    // Without this, two modes in which nothing loaded would agree on -1 and pass.
    for (int a : arrivals[1]) EXPECT_GE(a, 0);
}

TEST(SimulatedAds, NoFillAndOfflineFailEveryLoad) {
    for (SimulatedNetwork n : {SimulatedNetwork::NoFill, SimulatedNetwork::Offline}) {
        SimulatedAds sdk(n, 1);
        auto ad = sdk.CreateInterstitial("i");
        Heard h;
        ad->Listen(h.Listener());
        sdk.LoadAd(ad, {});
        std::string riError;
        // The error pointer is null on success, so a text left in riError shows both that the
        // completion ran and that it brought a message.
        sdk.LoadRewardedInterstitial("ri", {}, [&](std::shared_ptr<Ad>, const AdError* e) { riError = e ? e->message : ""; });
        sdk.Poll(1);
        sdk.Poll(1);  // the rewarded interstitial's completion runs on the main loop, in a Poll
        EXPECT_EQ(h.failed, 1) << SimulatedNetworkName(n);
        EXPECT_FALSE(riError.empty()) << SimulatedNetworkName(n);
    }
    SimulatedNetwork parsed{};
    EXPECT_TRUE(ParseSimulatedNetwork("offline", parsed));
    EXPECT_EQ(parsed, SimulatedNetwork::Offline);
    EXPECT_FALSE(ParseSimulatedNetwork("Fill", parsed));
}

TEST(SimulatedAds, ARewardedAdPaysWhenItsCountdownEndsAndABannerShowsOnlyWhileWanted) {
    SimulatedAds sdk(SimulatedNetwork::Fill, 3);
    Screen screen;
    sdk.SetScreen(&screen);
    auto ad = sdk.CreateRewardedAd("r");
    Heard h;
    ad->Listen(h.Listener());
    sdk.Show(ad);
    EXPECT_TRUE(screen.shown.empty()) << "not loaded: nothing";
    sdk.LoadAd(ad, {});
    sdk.Poll(1);
    sdk.Show(ad);
    ASSERT_EQ(screen.shown.size(), 1u);
    EXPECT_TRUE(screen.shown[0].rewarded);
    EXPECT_EQ(screen.shown[0].seconds, SimulatedAds::kRewardedSeconds);
    EXPECT_EQ(h.opening, 1);
    EXPECT_FALSE(ad->loaded) << "a shown ad is used up";
    // Plays the viewer who watched to the end: the reward comes first, then the closing, and each
    // must reach the listener once.
    screen.shown[0].earned();
    screen.shown[0].closed();
    EXPECT_EQ(h.reward, 1);
    EXPECT_EQ(h.closed, 1);

    auto banner = sdk.CreateBannerView("b", AdSize::SmartBanner, AdPosition::Bottom);
    sdk.LoadAd(banner, {});
    // Hidden while its load is still in flight. The load completes in the Poll below, but the
    // banner stays off the screen until Show.
    sdk.Hide(banner);
    sdk.Poll(2);
    EXPECT_EQ(screen.bannerId, 0) << "loaded but hidden";
    sdk.Show(banner);
    EXPECT_EQ(screen.bannerId, banner->id);
    Heard b;
    banner->Listen(b.Listener());
    // Pressing the banner opens a full-screen ad, the second entry in `shown`, and its opening and
    // closing are reported to the banner's listener.
    screen.pressed();
    ASSERT_EQ(screen.shown.size(), 2u);
    EXPECT_EQ(b.opening, 1);
    screen.shown[1].closed();
    EXPECT_EQ(b.closed, 1);
    sdk.Destroy(banner);
    EXPECT_EQ(screen.bannerId, 0);
    // `screen` is declared after `sdk` and so is destroyed first; detaching it keeps the sdk from
    // holding a pointer to a dead object.
    sdk.SetScreen(nullptr);
}

TEST(SimulatedAds, DestroyingTheSdkWithLoadsInFlightStopsItsWorkers) {
    // Outside the inner scope so that it outlives the sdk and its workers, whose callbacks point
    // at it.
    Heard h;
    {
        SimulatedAds sdk(SimulatedNetwork::Fill, 5);
        for (int i = 0; i < 4; ++i) {
            auto ad = sdk.CreateRewardedAd("r");
            ad->Listen(h.Listener());
            sdk.LoadAd(ad, {});
        }
    }
    // No Poll ever moved the time on, so none of the four loads fell due, and destruction must not
    // deliver them.
    EXPECT_EQ(h.loaded, 0);
}

}  // namespace
