/*
 * Turns each request into a timed job and finishes it in a later Poll. Loads draw their outcome
 * and delay at once and go through Later into jobs_; Poll posts the due ones to one lane of the
 * runner, waits for them, then runs on its own thread what they queued with OnMainLoop. Work that
 * touches the screen or bannerWanted_ must take that second step, since tasks may run on another
 * thread. Full-screen ads are shown by Show alone, while a banner appears once it is both wanted
 * and loaded, whichever comes last.
 */
#include "SimulatedAds.h"

#include <algorithm>
#include <utility>

namespace engine::ads {

// Compares with the names SimulatedNetworkName gives, so the two cannot drift apart; `out` is
// untouched when nothing matches.
bool ParseSimulatedNetwork(std::string_view text, SimulatedNetwork& out) {
    for (SimulatedNetwork n : {SimulatedNetwork::Fill, SimulatedNetwork::NoFill, SimulatedNetwork::Offline})
        if (text == SimulatedNetworkName(n)) {
            out = n;
            return true;
        }
    return false;
}

const char* SimulatedNetworkName(SimulatedNetwork n) {
    switch (n) {
        case SimulatedNetwork::Fill: return "fill";
        case SimulatedNetwork::NoFill: return "nofill";
        case SimulatedNetwork::Offline: return "offline";
    }
    return "?";
}

SimulatedAds::SimulatedAds(SimulatedNetwork network, std::uint64_t seed, std::shared_ptr<TaskRunner> tasks)
    : network_(network), random_(seed), tasks_(tasks ? std::move(tasks) : std::make_shared<TaskRunner>()) {
    // Draws lie in [0, 1), so none is below a rate of 0 and every request fails.
    if (network_ == SimulatedNetwork::NoFill) fillRate = 0;
    lane_ = tasks_->NewLane();
}

// Every task handed over was waited for by its Poll: none is left to run.
SimulatedAds::~SimulatedAds() = default;

void SimulatedAds::Later(double delay, std::function<void()> work) {
    // The delay counts from the last Poll's time, not from a clock: after Poll(10.0), a delay of
    // 0.5 falls due in the first Poll at 10.5 or later.
    jobs_.push_back(Job{now_ + delay, nextOrder_++, std::move(work)});
}

void SimulatedAds::OnMainLoop(std::function<void()> f) {
    std::lock_guard lock(mutex_);
    mainQueue_.push_back(std::move(f));
}

double SimulatedAds::DrawDelay() {
    return std::uniform_real_distribution<double>(kMinLoadSeconds, kMaxLoadSeconds)(random_);
}

// Returns string literals, so the pointer stays valid in a job that runs much later. Offline
// returns before drawing, so its loads take only the delay from random_ and the sequence differs
// from the other modes.
const char* SimulatedAds::DrawFailure() {
    if (network_ == SimulatedNetwork::Offline) return "Network error: no connection";
    return std::uniform_real_distribution<double>(0, 1)(random_) < fillRate ? nullptr : "No fill";
}

void SimulatedAds::Poll(double realTime) {
    now_ = realTime;
    // Leaving early strands nothing in mainQueue_: only tasks fill it, and the Poll that posted
    // them has emptied it.
    if (jobs_.empty()) return;  // idle: no lock, no allocation
    // Whatever has fallen due is delivered before this frame goes on, earliest first.
    due_.clear();
    std::size_t kept = 0;
    // Splits the jobs in place. At time 5, jobs due at 1, 9, 2 and 8 leave 9 and 8 in jobs_ and
    // move 1 and 2 to due_; the index test avoids moving a job onto itself.
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        if (jobs_[i].due <= now_) due_.push_back(std::move(jobs_[i]));
        else if (kept++ != i) jobs_[kept - 1] = std::move(jobs_[i]);
    }
    jobs_.resize(kept);
    if (due_.empty()) return;
    std::sort(due_.begin(), due_.end(),
              [](const Job& a, const Job& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    TaskRunner::Ticket last;
    for (Job& j : due_) last = tasks_->Post(lane_, std::move(j.work));
    deliveriesRun_ += due_.size();
    due_.clear();
    // Waiting for the last ticket alone relies on the lane running its tasks in posting order. The
    // main queue is complete only after this.
    tasks_->Wait(last);
    {
        // The lock covers just the swap, so the callbacks run without it. They may request new
        // loads, which go to jobs_ and wait for a later Poll.
        std::lock_guard lock(mutex_);
        mainRun_.swap(mainQueue_);
    }
    for (auto& f : mainRun_) f();
    mainRun_.clear();
}

void SimulatedAds::Initialize(std::function<void()> done) { Later(kInitSeconds, std::move(done)); }

std::shared_ptr<Ad> SimulatedAds::CreateBannerView(const std::string& unitId, AdSize, AdPosition position) {
    auto ad = std::make_shared<Ad>(AdFormat::Banner, unitId, position, nextId_++);
    // As on a phone, a new banner view is displayed until hidden.
    bannerWanted_[ad->id] = true;
    return ad;
}

std::shared_ptr<Ad> SimulatedAds::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<Ad>(AdFormat::Interstitial, unitId, AdPosition::Top, nextId_++);
}

std::shared_ptr<Ad> SimulatedAds::CreateRewardedAd(const std::string& unitId) {
    return std::make_shared<Ad>(AdFormat::Rewarded, unitId, AdPosition::Top, nextId_++);
}

void SimulatedAds::LoadAd(const std::shared_ptr<Ad>& ad, const AdRequest&) {
    ad->loaded = false;
    const char* failure = DrawFailure();
    // A pending load does not keep the ad alive; if the game lets go of it or destroys it first,
    // the job ends without a notification.
    std::weak_ptr<Ad> weak = ad;
    Later(DrawDelay(), [this, weak, failure] {
        std::shared_ptr<Ad> a = weak.lock();
        if (!a || a->destroyed) return;
        if (failure) {
            a->DeliverFailedToLoad({failure});
            return;
        }
        a->DeliverLoaded();
        if (a->format == AdFormat::Banner)
            OnMainLoop([this, weak] {
                if (auto b = weak.lock()) ShowBannerIfReady(b);
            });
    });
}

void SimulatedAds::LoadRewardedInterstitial(const std::string& unitId, const AdRequest&,
                                            RewardedInterstitialLoaded done) {
    // Captured by shared pointer, unlike in LoadAd, because nobody else holds this ad until `done`
    // receives it.
    auto ad = std::make_shared<Ad>(AdFormat::RewardedInterstitial, unitId, AdPosition::Top, nextId_++);
    const char* failure = DrawFailure();
    // This completion acts at once in the game, so it runs on the main loop.
    Later(DrawDelay(), [this, ad, failure, done = std::move(done)] {
        OnMainLoop([ad, failure, done] {
            if (failure) {
                // The error lives on the stack, so `done` may use the pointer only during the
                // call.
                const AdError e{failure};
                done(nullptr, &e);
                return;
            }
            ad->loaded = true;
            done(ad, nullptr);
        });
    });
}

void SimulatedAds::Show(const std::shared_ptr<Ad>& ad) {
    if (!ad || ad->destroyed) return;
    if (ad->format == AdFormat::Banner) {
        bannerWanted_[ad->id] = true;
        ShowBannerIfReady(ad);
        return;
    }
    // An ad that is not loaded is ignored without any notification.
    if (!ad->loaded) return;
    if (!screen_) {
        ad->DeliverFailedToShow({"no screen to show the ad on"});
        return;
    }
    const bool rewarded = ad->format == AdFormat::Rewarded || ad->format == AdFormat::RewardedInterstitial;
    // The screen's callbacks hold the ad weakly: if the game releases it while it is showing,
    // neither the reward nor the close is delivered.
    std::weak_ptr<Ad> weak = ad;
    FullScreenAd shown;
    shown.format = ad->format;
    shown.unitId = ad->unitId;
    shown.rewarded = rewarded;
    shown.seconds = rewarded ? kRewardedSeconds : kInterstitialSeconds;
    shown.earned = [weak] {
        if (auto a = weak.lock()) a->DeliverEarnedReward({"coins", 1});
    };
    shown.closed = [weak] {
        if (auto a = weak.lock()) a->DeliverClosed();
    };
    // Opening and paid follow only once the screen has taken the ad; a refusal reports a failure
    // instead.
    if (!screen_->ShowFullScreen(std::move(shown))) {
        ad->DeliverFailedToShow({"another ad is showing"});
        return;
    }
    ad->DeliverOpening();
    ad->DeliverPaid({0, "USD"});  // a test impression earns nothing
}

void SimulatedAds::ShowBannerIfReady(const std::shared_ptr<Ad>& ad) {
    // Called both by Show and after a load, so either may come last. The destroyed test precedes
    // the map lookup, which would otherwise put back the entry Destroy erased.
    if (!screen_ || ad->destroyed || !bannerWanted_[ad->id] || !ad->loaded) return;
    std::weak_ptr<Ad> weak = ad;
    // A press opens the banner's page: a full-screen test ad, closed by hand.
    screen_->ShowBanner(ad->id, ad->position, [this, weak] {
        std::shared_ptr<Ad> a = weak.lock();
        if (!a || !screen_) return;
        FullScreenAd page;
        page.format = AdFormat::Banner;
        page.unitId = a->unitId;
        page.closed = [weak] {
            if (auto b = weak.lock()) b->DeliverClosed();
        };
        // The page has no countdown and no reward. If another full-screen ad is up, the press has
        // no effect and opening is not reported.
        if (screen_->ShowFullScreen(std::move(page))) a->DeliverOpening();
    });
}

void SimulatedAds::Hide(const std::shared_ptr<Ad>& ad) {
    if (!ad || ad->format != AdFormat::Banner) return;
    // Recorded even without a screen, so a load still under way does not bring the banner up; a
    // later Show sets it again.
    bannerWanted_[ad->id] = false;
    if (screen_) screen_->HideBanner(ad->id);
}

void SimulatedAds::Destroy(const std::shared_ptr<Ad>& ad) {
    if (!ad) return;
    // Jobs already queued check this flag before delivering. A full-screen ad that is already up
    // stays until it is closed, as only banners are taken off the screen here.
    ad->destroyed = true;
    if (ad->format == AdFormat::Banner) {
        if (screen_) screen_->HideBanner(ad->id);
        bannerWanted_.erase(ad->id);
    }
}

}  // namespace engine::ads
