// The ads in the game scene, against the scripted SDK: the double-reward
// button pays once per win and the paid reward is on disk at once; the
// map's banner comes and goes with the map; the level-end interstitial is
// never asked for during the first run and then spaced by its placement.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "analytics/FirebaseAnalyticsEvents.h"
#include "fight/GameController.h"
#include "fixtures/FightFixture.h"
#include "fixtures/TempFolder.h"
#include "platform/DiskFiles.h"
#include "platform/GameObject.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/ads_sdk/ScriptedAds.h"
#include "progression/UIController.h"
#include "save/SaveSystem.h"

namespace {

using engine::ads::AdFormat;

struct GameSceneAds : fight_test::FightFixture {
    std::shared_ptr<engine::ads::ScriptedAds> sdk = std::make_shared<engine::ads::ScriptedAds>();
    void BuildWithAds() {
        e.services().mobileAds = sdk;
        Build(0);
        sdk->CompleteInitialize();
        for (auto& ad : sdk->ads) ad->DeliverLoaded();
        Frames(2);
    }
    UIController& screens() { return *UIController::instance; }
    // A win's panel with 10 coins held and 6 made by the level; x2 pressed
    // and its ad watched to the reward and closed. Returns the x2 button.
    engine::Button* WatchTheDoubleReward() {
        GameController& g = gc();
        g.incomeCoinsNum = 10;
        g.currentLevelCoins = 6;
        screens().levelComplete->SetActive(true);
        Frames(1);
        engine::Button* x2 = scene->buttons.adDouble.get();
        if (!x2) return nullptr;
        x2->interactable = true;  // as a win makes it
        x2->Click();
        auto ad = sdk->Last(AdFormat::Rewarded);
        if (!ad) return nullptr;
        ad->DeliverOpening();
        ad->DeliverEarnedReward({"coins", 1});
        ad->DeliverClosed();
        Frames(1);
        return x2;
    }
};

TEST_F(GameSceneAds, TheDoubleRewardPaysOncePerWinAndIsSavedAtOnce) {
    BuildWithAds();
    engine::Button* x2 = WatchTheDoubleReward();
    ASSERT_TRUE(x2);
    ASSERT_EQ(sdk->Count("show", AdFormat::Rewarded), 1);
    const GameController& g = gc();
    EXPECT_EQ(g.incomeCoinsNum, 16);
    EXPECT_EQ(g.currentLevelCoins, 12);
    EXPECT_FALSE(x2->interactable) << "spent for this win";
    x2->Click();
    EXPECT_EQ(sdk->Count("show", AdFormat::Rewarded), 1);
    // On disk before any other save: a close of the program now loses nothing.
    std::string saved;
    for (int i = 0; i < 200 && saved.find("\"coinsNum\": 16") == std::string::npos; ++i) {
        Frames(1);
        saved = testing_support::TempFolder::Read(dataDir + "/SaveData/SaveGame.qv");
    }
    EXPECT_NE(saved.find("\"coinsNum\": 16"), std::string::npos) << saved;
}

// The disk, with every write of the save taking 300 ms (a slow card), and a
// note of what the save held on disk when the placement's history was written.
struct SlowSaves : engine::DiskFiles {
    std::string savePath;
    std::string saveAtCredit;  ///< the save's text when the show was first credited
    std::atomic<int> credits{0};
    engine::FileResult WriteFileAtomic(const std::string& path, std::string_view bytes) override {
        if (path == savePath) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (path.ends_with("settings.json") && bytes.find("_impressions_lowBits") != std::string_view::npos &&
            credits++ == 0)
            saveAtCredit = ReadFile(savePath).bytes;
        return DiskFiles::WriteFileAtomic(path, bytes);
    }
    bool ThreadSafe() const override { return true; }
};

TEST_F(GameSceneAds, TheRewardIsOnDiskBeforeTheShowIsCreditedOnASlowDisk) {
    auto slow = std::make_shared<SlowSaves>();
    slow->savePath = dataDir + "/SaveData/SaveGame.qv";
    e.services().files = slow;
    BuildWithAds();
    SaveSystem::StartWriter(e.services());  // as a session runs: saves are written on the task runner
    const bool watched = WatchTheDoubleReward();
    SaveSystem::StopWriter();
    ASSERT_TRUE(watched);
    ASSERT_EQ(slow->credits.load(), 1) << "the show was credited";
    EXPECT_NE(slow->saveAtCredit.find("\"coinsNum\": 16"), std::string::npos)
        << "a kill at the credit would have lost the reward:\n" << slow->saveAtCredit;
}

TEST_F(GameSceneAds, TheMapsCoinsAdPaysThreeTimesAQuarterHourThenSaysWhenAgain) {
    BuildWithAds();
    screens().chooseLevel->SetActive(true);
    Frames(2);
    engine::Button* coins = scene->buttons.adMapCoins.get();
    ASSERT_TRUE(coins);
    const int before = gc().incomeCoinsNum;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(coins->interactable) << i;
        coins->Click();
        auto ad = sdk->Last(AdFormat::Rewarded);
        ASSERT_EQ(sdk->Count("show", AdFormat::Rewarded), i + 1);
        ad->DeliverOpening();
        ad->DeliverEarnedReward({"coins", 1});
        ad->DeliverClosed();
        StepSeconds(1.1f);  // the next request comes a second after the close
        sdk->Last(AdFormat::Rewarded)->DeliverLoaded();
        StepSeconds(1.1f);  // the look asks for the next time once a second
    }
    EXPECT_EQ(gc().incomeCoinsNum, before + 75);
    EXPECT_FALSE(coins->interactable);
    const engine::Text* wait = coins->gameObject().Find("AdWait")->GetComponent<engine::Text>();
    ASSERT_TRUE(wait->gameObject().activeSelf());
    EXPECT_EQ(wait->text.rfind("again in 1", 0), 0u) << wait->text;  // 15 minutes after the first of the three
}

TEST_F(GameSceneAds, TheMapShowsItsBannerWhileOpenAndHidesItAfter) {
    BuildWithAds();
    const int hides = sdk->Count("hide", AdFormat::Banner);
    screens().chooseLevel->SetActive(true);
    Frames(2);
    EXPECT_EQ(sdk->Count("show", AdFormat::Banner), 1);
    Frames(30);
    EXPECT_EQ(sdk->Count("show", AdFormat::Banner), 1) << "shown once while it stays";
    screens().chooseLevel->SetActive(false);
    EXPECT_EQ(sdk->Count("hide", AdFormat::Banner), hides + 1);
}

TEST_F(GameSceneAds, NoInterstitialDuringTheFirstRunThenOneAtMostEveryThreeMinutes) {
    BuildWithAds();
    auto showAnEnd = [&](const engine::Ref<engine::GameObject>& panel) {
        panel->SetActive(true);
        Frames(1);
        panel->SetActive(false);
    };
    showAnEnd(screens().levelComplete);
    showAnEnd(screens().levelFilded);
    EXPECT_EQ(sdk->Count("show", AdFormat::Interstitial), 0) << "the first run";

    QV::FirebaseAnalytics::FirebaseAnalyticsEvents::SetIsGameFirstTimeOpened(e.services().settings(), false);
    showAnEnd(screens().levelFilded);
    ASSERT_EQ(sdk->Count("show", AdFormat::Interstitial), 1);
    auto ad = sdk->Last(AdFormat::Interstitial);
    ad->DeliverOpening();
    ad->DeliverClosed();
    Frames(1);
    sdk->Last(AdFormat::Interstitial)->DeliverLoaded();  // asked for again at once
    Frames(1);
    showAnEnd(screens().levelComplete);
    EXPECT_EQ(sdk->Count("show", AdFormat::Interstitial), 1) << "within 3 minutes of the last";
}

// The map's banner page closed, then "+25 AD" pressed at once: the banner,
// asked for anew a second after its page closed, used to be shown under the
// video, and its show became the placement the video's reward went to (its
// empty reward: 0 coins for a whole video). Nor does another placement's
// close bring the banner round again (it used to, once per credited close).
TEST_F(GameSceneAds, ARewardedVideoOnTheMapPaysWhileTheBannerComesBackAndTheBannerWaitsForItsClose) {
    BuildWithAds();
    screens().chooseLevel->SetActive(true);
    Frames(2);
    ASSERT_EQ(sdk->Count("show", AdFormat::Banner), 1);
    auto banner = sdk->Last(AdFormat::Banner);
    banner->DeliverOpening();  // its page
    banner->DeliverClosed();
    Frames(1);
    engine::Button* coins = scene->buttons.adMapCoins.get();
    ASSERT_TRUE(coins && coins->interactable);
    const int before = gc().incomeCoinsNum;
    coins->Click();
    ASSERT_EQ(sdk->Count("show", AdFormat::Rewarded), 1);
    auto video = sdk->Last(AdFormat::Rewarded);
    video->DeliverOpening();
    StepSeconds(1.1f);
    ASSERT_NE(sdk->Last(AdFormat::Banner), banner) << "the banner asked for anew";
    sdk->Last(AdFormat::Banner)->DeliverLoaded();
    StepSeconds(1);
    EXPECT_EQ(sdk->Count("show", AdFormat::Banner), 1) << "no banner starts under the video";
    video->DeliverEarnedReward({"coins", 1});
    video->DeliverClosed();
    Frames(2);
    EXPECT_EQ(gc().incomeCoinsNum, before + 25) << "the video's own reward";
    EXPECT_EQ(sdk->Count("show", AdFormat::Banner), 2) << "the banner back once the video closed";

    // Another video: its close leaves the banner as it is.
    StepSeconds(1.1f);
    sdk->Last(AdFormat::Rewarded)->DeliverLoaded();
    StepSeconds(1.1f);
    ASSERT_TRUE(coins->interactable);
    coins->Click();
    ASSERT_EQ(sdk->Count("show", AdFormat::Rewarded), 2);
    video = sdk->Last(AdFormat::Rewarded);
    video->DeliverOpening();
    video->DeliverEarnedReward({"coins", 1});
    video->DeliverClosed();
    StepSeconds(1);
    EXPECT_EQ(gc().incomeCoinsNum, before + 50);
    EXPECT_EQ(sdk->Count("show", AdFormat::Banner), 2) << "no banner show for another placement's close";
}

}  // namespace
