// The units and their format components against the scripted SDK: holder
// objects, the per-frame handling of the SDK's flags and its order, and when
// a format asks for another ad (or never again).
#include <gtest/gtest.h>

#include "ads/QV_AdMob_Banner.h"
#include "ads/QV_AdMob_Interstitial.h"
#include "ads/QV_AdMob_RewardedInterstitial.h"
#include "ads/QV_AdMob_RewardedVideo.h"
#include "fight/GameController.h"
#include "fixtures/AdsFixture.h"
#include "platform/Log.h"

namespace ads_test {
namespace {

using engine::ads::AdFormat;

// Setup keeps its unit in the fixture, so a test can deliver SDK events and then look at the
// unit's state. Calling it again replaces the unit, which the failed-load test does once per ad
// type.
struct AdFormatsTest : AdsFixture {
    // A manager with one unit of `type` and one placement of it that has no limits.
    std::shared_ptr<QV_AdMob_AdPlacement> Setup(AdType type) {
        unit = Unit(type, "id-" + std::to_string(static_cast<int>(type)));
        auto p = Placement("p", {}, unit);
        // Five coins, so that a payout is easy to tell from the amount of 1 the scripted SDK
        // reports.
        p->reward.coins = 5;
        Manager({unit}, {p});
        return p;
    }
    std::shared_ptr<QV_AdMob_AdUnitId> unit;
};

// Two banners of the same type show that holders belong to units and not to types: their names
// match, the objects differ. The disabled third unit accounts for the count of two loads rather
// than three.
TEST_F(AdFormatsTest, EachEnabledUnitGetsAHolderObjectOfItsOwnThatLevelsDoNotTouch) {
    auto a = Unit(AdType::Banner, "a"), b = Unit(AdType::Banner, "b"), off = Unit(AdType::RewardedVideo, "off");
    off->isEnabled = false;
    Manager({a, b, off}, {});
    ASSERT_TRUE(a->adInstanceObject && b->adInstanceObject);
    EXPECT_NE(a->adInstanceObject.get(), b->adInstanceObject.get());
    EXPECT_EQ(a->adInstanceObject->name, "adInstanceObjectBanner");
    EXPECT_EQ(b->adInstanceObject->name, "adInstanceObjectBanner");
    EXPECT_EQ(a->adInstanceObject->parent(), nullptr) << "a scene root, outside every level";
    EXPECT_FALSE(off->customAdInstance);
    EXPECT_FALSE(a->IsAdReady()) << "not until the SDK reports the load";
    EXPECT_EQ(sdk->Count("load"), 2);
    EXPECT_EQ(sdk->Count("hide", AdFormat::Banner), 2) << "a requested banner is hidden at once";

    auto p = Placement("p", {}, off);
    off->ShowAd(p);
    EXPECT_TRUE(off->currentPlacementSettings.expired()) << "a disabled unit neither remembers nor shows";
    // The value 7 stands for a type the code has no format for; the throw must come before a
    // holder object is made.
    QV_AdMob_AdUnitId bad;
    bad.adType = static_cast<AdType>(7);
    EXPECT_THROW(bad.InitializeAd(engine), std::out_of_range);
    EXPECT_FALSE(bad.adInstanceObject);
}

// The SDK delivers opening, close and reward in that order, yet the reward must be handled before
// the credit. The order is therefore that of the per-frame handling, not of arrival.
TEST_F(AdFormatsTest, ARewardAndACloseInOneFramePayFirstThenCreditTheShow) {
    auto* gc = engine.CreateGameObject("GameController")->AddComponent<GameController>();
    Frame();  // its Start loads the (empty) progress
    // Set after the frame above, so that loading the progress cannot overwrite the starting 10.
    gc->incomeCoinsNum = 10;
    auto p = Setup(AdType::RewardedVideo);
    auto ad = sdk->Last(AdFormat::Rewarded);
    ad->DeliverLoaded();
    EXPECT_FALSE(unit->isLoaded) << "the flag waits for the frame";
    Frame();
    EXPECT_TRUE(unit->IsAdReady());
    QV_AdMob_Manager::instance->ADS_ShowAd(Location::LevelComplete, AdType::RewardedVideo);
    EXPECT_EQ(sdk->Count("show"), 1);

    std::vector<std::string> order;
    Qorvell::AdsSystem::Editable::QV_AdMob_AdReward::onRewardCollected.Subscribe(
        [&](const auto&, int) { order.push_back("reward"); });
    QV_AdMob_AdPlacement::onAdClosed.Subscribe([&] { order.push_back("credit"); });
    ad->DeliverOpening();
    ad->DeliverClosed();
    ad->DeliverEarnedReward({"coins", 1});
    // The deliveries have so far only raised flags; neither event fires until the next frame
    // handles them.
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "credit"}));
    // 10 + 5: the placement's reward is paid, not the 1 coin in the SDK's report.
    EXPECT_EQ(gc->incomeCoinsNum, 15) << "the placement's 5 coins";
    EXPECT_EQ(p->numOfAdImpressions, 1);
    EXPECT_TRUE(engine::Debug::Contains("QV Log [Rewarded Video] user has earned reward"));
    const auto& lines = engine::Debug::Lines();
    // Index of the first log line containing the text, or the number of lines when there is none,
    // so a missing reward line fails the comparison below.
    auto at = [&](const char* text) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return lines.size();
    };
    EXPECT_LT(at("user has earned reward"), at("] ad closed"));
    EXPECT_FALSE(unit->isLoaded) << "opened";
    // A new request a second of game time after the close.
    const int loads = sdk->Count("load");
    // The two runs bracket the one-second wait: 55 frames are about 0.92 s, with no new load yet,
    // and 65 frames are about 1.08 s, with exactly one.
    engine.RunFrames(55, 1.0f / 60);
    EXPECT_EQ(sdk->Count("load"), loads);
    engine.RunFrames(10, 1.0f / 60);
    EXPECT_EQ(sdk->Count("load"), loads + 1);
    EXPECT_TRUE(ad->destroyed) << "the old ad object goes with the new request";
}

// The same show as above without the earned reward: the impression is credited on the close alone,
// while the reward event stays silent.
TEST_F(AdFormatsTest, ACloseWithoutARewardCreditsThePlacementAndPaysNothing) {
    auto p = Setup(AdType::RewardedVideo);
    auto ad = sdk->Last(AdFormat::Rewarded);
    ad->DeliverLoaded();
    Frame();
    QV_AdMob_Manager::instance->ADS_ShowAd(Location::LevelComplete, AdType::RewardedVideo);
    int completed = 0;
    Qorvell::AdsSystem::Editable::QV_AdMob_AdReward::onRewardCollected.Subscribe([&](const auto&, int) { ++completed; });
    ad->DeliverOpening();
    ad->DeliverClosed();
    Frame();
    EXPECT_EQ(p->numOfAdImpressions, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(engine::Debug::Contains("user has earned reward"));
}

// Rewarded interstitials are left out because their load reports through a callback; the last test
// covers their error.
TEST_F(AdFormatsTest, AFailedLoadIsNeverRetried) {
    for (AdType type : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner}) {
        Setup(type);
        // Counted after Setup, so the first request is already in. The 600 frames are 10 s, well
        // past the one-second wait that follows a rewarded video's close.
        const int loads = sdk->Count("load");
        sdk->ads.back()->DeliverFailedToLoad({"No fill"});
        engine.RunFrames(600, 1.0f / 60);
        EXPECT_EQ(sdk->Count("load"), loads) << Qorvell::AdsSystem::Core::QV_AdMob_AdUnitId::AdTypeName(type);
        EXPECT_FALSE(unit->IsAdReady());
    }
    EXPECT_TRUE(engine::Debug::Contains("ad failed to load"));
}

// The close is delivered before the load, the reverse of the expected handling, so the test cannot
// pass by arrival order.
TEST_F(AdFormatsTest, LoadedAndClosedInOneFrameLoadFirstAndAnInterstitialAsksAgainAtOnce) {
    auto p = Setup(AdType::Interstitial);
    auto ad = sdk->Last(AdFormat::Interstitial);
    // Set by hand because no show took place; it gives the close a placement to credit.
    unit->currentPlacementSettings = p;
    ad->DeliverClosed();
    ad->DeliverLoaded();
    // Starts at -1 to tell an event that never fired from one that saw the unit unloaded (0) or
    // loaded (1).
    int loadedWhenCredited = -1;
    QV_AdMob_AdPlacement::onAdClosed.Subscribe([&] { loadedWhenCredited = unit->isLoaded; });
    const int loads = sdk->Count("load");
    Frame();
    EXPECT_EQ(loadedWhenCredited, 1) << "AdLoaded ran before AdClosed";
    // One frame is enough here, where the rewarded video waits a second.
    EXPECT_EQ(sdk->Count("load"), loads + 1) << "the interstitial's new request is at once";
}

// Follows one banner through load, show, hide and a page opening. The show and hide calls leave
// the impression count at 0; the opened and closed page raises it to 1.
TEST_F(AdFormatsTest, ABannerStaysHiddenAfterItsLoadUntilShownAndCountsOnlyWhenItsPageOpensAndCloses) {
    auto p = Setup(AdType::Banner);
    // The manager is asked by location below, so the placement has to carry the one requested.
    p->location = Location::MainMenu;
    auto view = sdk->Last(AdFormat::Banner);
    view->DeliverLoaded();
    Frame();
    EXPECT_EQ(sdk->Count("show"), 0);
    QV_AdMob_Manager::instance->ADS_ShowAd(Location::MainMenu, AdType::Banner);
    EXPECT_EQ(sdk->Count("show", AdFormat::Banner), 1);
    EXPECT_EQ(p->numOfAdImpressions, 0) << "displaying credits nothing";
    QV_AdMob_Manager::instance->ADS_HideBannerAd(Location::MainMenu);
    // The first hide came with the request itself, the second from this call.
    EXPECT_EQ(sdk->Count("hide", AdFormat::Banner), 2);
    view->DeliverOpening();
    view->DeliverClosed();
    Frame();
    EXPECT_EQ(p->numOfAdImpressions, 1);
}

// There is no Frame call between the load and the checks: this format acts directly in the SDK's
// callbacks, unlike the other formats, whose flags wait for a frame.
TEST_F(AdFormatsTest, ARewardedInterstitialIsAskedForOnceAndNeverAgainAfterItsShow) {
    auto p = Setup(AdType::RewardedInterstitial);
    ASSERT_EQ(sdk->rewardedInterstitialLoads.size(), 1u);
    auto ad = sdk->CompleteRewardedInterstitialLoad(0);
    EXPECT_TRUE(unit->IsAdReady()) << "it acts inside the callback";
    QV_AdMob_Manager::instance->ADS_ShowAd(Location::LevelComplete, AdType::RewardedInterstitial);
    ASSERT_EQ(sdk->Count("show"), 1);
    ad->DeliverOpening();
    ad->DeliverEarnedReward({"coins", 1});
    ad->DeliverClosed();
    EXPECT_FALSE(unit->isLoaded);
    EXPECT_EQ(p->numOfAdImpressions, 1);
    // Five seconds of game time pass without a second request, so the unit stays unready after its
    // one show.
    engine.RunFrames(300, 1.0f / 60);
    EXPECT_EQ(sdk->rewardedInterstitialLoads.size(), 1u);
    EXPECT_FALSE(unit->IsAdReady());
    EXPECT_EQ(sdk->Count("loadRewardedInterstitial"), 1);
}

// The second argument turns the completion into an error; its text must appear at the end of the
// logged line.
TEST_F(AdFormatsTest, ARewardedInterstitialLoadErrorIsLoggedAndLeavesTheUnitUnloaded) {
    Setup(AdType::RewardedInterstitial);
    sdk->CompleteRewardedInterstitialLoad(0, "No fill");
    EXPECT_FALSE(unit->IsAdReady());
    EXPECT_TRUE(engine::Debug::Contains("QV Error [Rewarded interstitial] adLoadCallback error: No fill"));
}

}  // namespace
}  // namespace ads_test
