/*
 * Passes an ad's notifications to its current listener. Each Deliver method updates the loaded
 * flag where the event changes it, then goes through Call, which skips empty members and shares
 * one mutex with Listen.
 */
#include "MobileAds.h"

namespace engine::ads {

const char* FormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded interstitial";
    }
    return "unknown";
}

void Ad::Listen(AdListener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

template <typename F, typename... A>
void Ad::Call(F AdListener::*member, const A&... args) {
    // Under the lock, so Unlisten on the main loop cannot return while a
    // worker is still inside the old listener.
    std::lock_guard lock(mutex_);
    if (const F& f = listener_.*member) f(args...);
}

void Ad::DeliverLoaded() {
    // Set before the call, so the listener already sees the ad as loaded.
    loaded = true;
    Call(&AdListener::loaded);
}
void Ad::DeliverFailedToLoad(const AdError& e) {
    loaded = false;
    Call(&AdListener::failedToLoad, e);
}
void Ad::DeliverOpening() {
    // Showing uses up the load; another one must succeed before the flag is true again.
    loaded = false;
    Call(&AdListener::opening);
}
void Ad::DeliverFailedToShow(const AdError& e) { Call(&AdListener::failedToShow, e); }
void Ad::DeliverEarnedReward(const Reward& r) { Call(&AdListener::earnedReward, r); }
void Ad::DeliverClosed() { Call(&AdListener::closed); }
void Ad::DeliverPaid(const AdValue& v) { Call(&AdListener::paid, v); }

}  // namespace engine::ads
