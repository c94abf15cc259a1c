// The manager's choice of placement, its network test, the analytics hooks
// and the ad buttons' availability.
#include <gtest/gtest.h>

#include "ads/QV_AdMob_ButtonManager.h"
#include "fixtures/AdsFixture.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/analytics_sdk/FirstAnalyticsRecorder.h"

namespace ads_test {
namespace {

using engine::ads::AdFormat;

// Drives the ad manager against a fake ad SDK and checks which placement counts, shows and
// reports. Each test builds units and placements, hands them to the manager, then reads the
// placements' counters, the SDK's call log and the recorded analytics events. A show needs a
// delivered load first, so LoadAll reports the SDK's ads as loaded and runs a frame before a show
// that should succeed.
struct AdManagerTest : AdsFixture {
    void LoadAll() {
        for (auto& ad : sdk->ads) ad->DeliverLoaded();
        Frame();
    }
};

TEST_F(AdManagerTest, ARewardedVideoWithoutNetworkReachesNoPlacement) {
    auto unit = Unit(AdType::RewardedVideo);
    auto p = Placement("lv", {{LimitType::MaxNumberInLevelFrame, 0, 0, 2}}, unit);
    auto& m = Manager({unit}, {p});
    LoadAll();
    int raised = 0;
    QV_AdMob_Manager::onNoNetworkConnection.Add([&] { ++raised; });
    device.reachability = engine::NetworkReachability::NotReachable;
    m.ADS_ShowAd(Location::LevelComplete, AdType::RewardedVideo);
    // A count of 0 proves that the refusal came before the limits were walked: a non-peeking check
    // would have raised it to 1.
    EXPECT_EQ(p->numOfLevelsShown, 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(sdk->Count("show"), 0);
    EXPECT_TRUE(first.events.empty());
    EXPECT_TRUE(engine::Debug::Contains("Ad cant be shown without network connection"));
    // Other types skip the test.
    auto banner = Unit(AdType::Banner, "b");
    auto bp = Placement("bp", {{LimitType::MaxNumberInLevelFrame, 0, 0, 2}}, banner, Location::MainMenu);
    m.adPlacements.push_back(bp);
    m.ADS_ShowAd(Location::MainMenu, AdType::Banner);
    // The device is still offline, yet the check ran: the count is 1 of 2, so it is the limit and
    // not the network that holds the banner.
    EXPECT_EQ(bp->numOfLevelsShown, 1);
}

TEST_F(AdManagerTest, TheFirstPassingPlacementShowsAndTheAttemptAndShowAreReported) {
    auto unit = Unit(AdType::RewardedVideo);
    // Listed ahead of "open" so that it is checked first. It reaches 1 and then 2 of 5 in the two
    // attempts below and fails both times.
    auto blocked = Placement("blocked", {{LimitType::MaxNumberInLevelFrame, 0, 0, 5}}, unit);
    auto open = Placement("open", {{LimitType::MaxNumberInLevelFrame, 0, 0, 1}}, unit);
    open->reward.coins = 7;
    auto& m = Manager({unit}, {blocked, open});
    // Availability reflects the limits only: a button reads ready before the load.
    EXPECT_TRUE(m.ADS_IsAdReady(Location::LevelComplete, AdType::RewardedVideo));
    m.ADS_ShowAd(Location::LevelComplete, AdType::RewardedVideo);
    EXPECT_EQ(first.events, (std::vector<std::string>{"ad_try_openAsset"})) << "tried, not loaded: no show";
    // The reward is set by a show and not by an attempt, so the unloaded ad leaves nothing to
    // collect.
    EXPECT_FALSE(m.rewardToCollect);
    LoadAll();
    m.ADS_ShowAd(Location::LevelComplete, AdType::RewardedVideo);
    EXPECT_EQ(first.events, (std::vector<std::string>{"ad_try_openAsset", "ad_try_openAsset", "ad_show_openAsset"}));
    EXPECT_EQ(blocked->numOfLevelsShown, 2) << "both placements counted each attempt";
    ASSERT_TRUE(m.rewardToCollect);
    EXPECT_EQ(m.rewardToCollect->coins, 7);
    // The unit refers to its placement weakly, hence the lock; the placement must be kept alive
    // elsewhere.
    EXPECT_EQ(unit->currentPlacementSettings.lock(), open);

    // A location without a placement has no limit to wait for, so the answer is the present time.
    EXPECT_EQ(m.ADS_GetNextAvailableTime(Location::Upgrade, AdType::RewardedVideo), clock.Now());
    m.ADS_ShowAd(Location::Upgrade, AdType::RewardedVideo);  // no placement: nothing, silently
    EXPECT_EQ(first.events.size(), 3u);
}

TEST_F(AdManagerTest, ManualActivationArmsEveryMatchingPlacement) {
    auto unit = Unit(AdType::Interstitial);
    auto a = Placement("a", {{LimitType::MaxNumberManualActivation, 1, 0, 0}}, unit, Location::LevelEnd);
    auto b = Placement("b", {{LimitType::MaxNumberManualActivation, 1, 0, 0}}, unit, Location::LevelEnd);
    auto& m = Manager({unit}, {a, b});
    // Neither placement is armed yet, and one armed placement would be enough to make this true.
    // The flags are therefore checked one by one after the activation.
    EXPECT_FALSE(m.ADS_IsAdReady(Location::LevelEnd, AdType::Interstitial));
    m.ActivateManualLimit(Location::LevelEnd, AdType::Interstitial);
    EXPECT_TRUE(a->manuallyActivated && b->manuallyActivated);
    EXPECT_TRUE(m.ADS_IsAdReady(Location::LevelEnd, AdType::Interstitial));
}

TEST_F(AdManagerTest, AButtonGreysWhileNoAdIsAllowedAndComesBackWhenThePollFindsOne) {
    auto unit = Unit(AdType::RewardedVideo);
    auto p = Placement("coins", {{LimitType::MaxNumberInTimeFrame, 1, 60, 0}}, unit, Location::MainMenu);
    auto& m = Manager({unit}, {p});
    engine::GameObject* o = engine.CreateGameObject("AdButton");
    // The object stays inactive while its location and subscription are set, so both are in place
    // when it is activated.
    o->SetActive(false);
    auto* button = o->AddComponent<engine::Button>();
    auto* ab = o->AddComponent<Qorvell::AdsSystem::QV_AdMob_ButtonManager>();
    ab->location = Location::MainMenu;
    int ready = 0;
    ab->onAdReady.Subscribe([&] { ++ready; });
    o->SetActive(true);
    Frame();
    EXPECT_FALSE(ab->isAdReady) << "waits for the SDK's initialisation";
    sdk->CompleteInitialize();
    Frame();
    EXPECT_TRUE(ab->isAdReady);
    EXPECT_EQ(ready, 1);
    LoadAll();

    // The click goes through the manager to the loaded ad. Opening and closing are delivered by
    // hand because the fake SDK does not finish a show by itself.
    button->Click();
    sdk->Last(AdFormat::Rewarded)->DeliverOpening();
    sdk->Last(AdFormat::Rewarded)->DeliverClosed();
    Frame();
    EXPECT_FALSE(ab->isAdReady) << "the close checked the button: one show a minute";
    EXPECT_FALSE(button->interactable);
    ASSERT_TRUE(m.adButtons);
    EXPECT_EQ(m.adButtons->size(), 1u);
    // The limit needs more than 60 s since the show, so 61 s on the clock is enough. The poll runs
    // on frame time instead: 40 frames of 1/60 s are about 0.67 s, past its half second.
    clock.Advance(61);
    engine.RunFrames(40, 1.0f / 60);  // the poll waits half a second of real time
    EXPECT_TRUE(button->interactable);
    // A button stays on the manager's list only while it waits for an ad, and the empty list is
    // what ends the poll.
    EXPECT_TRUE(m.adButtons->empty());
    EXPECT_FALSE(m.buttonsUpdate.running()) << "the poll ends with its list";
}

}  // namespace
}  // namespace ads_test
