// The upgrade tracks: what a new player sees, a purchase at exactly its
// price, a refusal (sound and one notice for two presses), a complete track,
// the range total replaced rather than added, and the pointer gone for good.
#include "progression/UpgradeUI.h"

#include <fstream>
#include <sstream>

#include "ScreensFixture.h"

namespace {

// Drives the upgrade screen by pressing its buttons in a built scene, then checks labels, icons,
// the coin balance, the save record, reported events and the log. OpenUpgrades walks there from
// the first screen through the map; the tenth-life test goes its own way, because it must change
// the lives before the screen shows. Prices and reaches are read from the screen's own tracks, so
// a change of balance values does not break the tests. A restart is played in one process: destroy
// the scene, run a frame, reset the process state, build again.
struct UpgradeUITest : screens_test::ScreensFixture {
    void OpenUpgrades() {
        Open();
        gc().SaveData();
        // A failed ASSERT in this helper leaves the helper, not the test that called it.
        ASSERT_TRUE(Press(buttons().play));
        ASSERT_TRUE(Press(buttons().mapUpgrades));
        ASSERT_TRUE(Shown(ui().upgradeScreen));
        // NegativeSoundsPlaying counts whatever effect is playing, so a click still sounding would
        // add to its result; 0.6 s outlasts the 0.5 s of one effect.
        StepSeconds(0.6f);  // the clicks' sounds end
    }
    // The icon is passed as a pointer to member, so one function serves all three tracks. A step
    // without an icon counts as not owned, and activeSelf ignores whether the screen around the
    // icon is open.
    template <typename Step, typename Icon>
    static int OwnedIcons(const std::vector<Step>& steps, Icon icon) {
        int n = 0;
        for (const Step& s : steps) n += (s.*icon) && (s.*icon)->activeSelf();
        return n;
    }
    // Reads the file from disk rather than through SaveSystem, so it shows what was really
    // written. A file that does not open gives an empty string.
    std::string SaveFile() const {
        std::ifstream in(dataDir + "/SaveData/SaveGame.qv");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Effects playing now (each lasts 0.5 s).
    int NegativeSoundsPlaying() const {
        int n = 0;
        for (const auto& s : QV::Sound::SoundController::Instance->sfxSource)
            n += s.source && s.source->isPlaying();
        return n;
    }
};

TEST_F(UpgradeUITest, ANewPlayerOwnsThreeLivesAndSeesTheFirstPriceOfEachTrack) {
    OpenUpgrades();
    UpgradeUI& u = upgrades();
    EXPECT_EQ(OwnedIcons(u.lives, &Life::life), 3);
    EXPECT_EQ(OwnedIcons(u.ranges, &Range::range), 0);
    EXPECT_EQ(OwnedIcons(u.incomes, &Income::income), 0);
    // Three owned lives fill indexes 0 to 2, so the next one for sale is index 3; the other two
    // tracks start empty and sell index 0.
    EXPECT_EQ(u.healthPrice->text, std::to_string(u.lives[3].upgradePrice));
    EXPECT_EQ(u.rangePrice->text, std::to_string(u.ranges[0].upgradePrice));
    EXPECT_EQ(u.incomePrice->text, std::to_string(u.incomes[0].upgradePrice));
}

TEST_F(UpgradeUITest, PricesRiseAlongEachTrackAndRangeTotalsRise) {
    OpenUpgrades();
    UpgradeUI& u = upgrades();
    // Starts by comparing index 4 with index 3, the first life that can be bought; the three
    // before it are owned from the start.
    for (std::size_t i = 4; i < u.lives.size(); ++i) EXPECT_GT(u.lives[i].upgradePrice, u.lives[i - 1].upgradePrice);
    for (std::size_t i = 1; i < u.ranges.size(); ++i) {
        EXPECT_GT(u.ranges[i].upgradePrice, u.ranges[i - 1].upgradePrice);
        EXPECT_GT(u.ranges[i].upgradeRange, u.ranges[i - 1].upgradeRange);
    }
    for (std::size_t i = 1; i < u.incomes.size(); ++i) EXPECT_GT(u.incomes[i].upgradePrice, u.incomes[i - 1].upgradePrice);
}

TEST_F(UpgradeUITest, ExactlyThePriceBuysTheStepLeavesZeroSavesAndReports) {
    OpenUpgrades();
    UpgradeUI& u = upgrades();
    struct Case {
        const char* name;
        engine::Ref<engine::Button> game::ScreenButtons::*button;
        int price;
        const char* event;
    };
    const Case cases[] = {
        {"life", &game::ScreenButtons::buyLife, u.lives[3].upgradePrice, "upgrade_health"},
        {"range", &game::ScreenButtons::buyRange, u.ranges[0].upgradePrice, "upgrade_range"},
        {"income", &game::ScreenButtons::buyIncome, u.incomes[0].upgradePrice, "upgrade_income"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The balance equals the price, so a purchase that demanded more than the price would be
        // refused here.
        gc().incomeCoinsNum = c.price;
        ASSERT_TRUE(Press(buttons().*c.button));
        EXPECT_EQ(gc().incomeCoinsNum, 0);
        EXPECT_EQ(map().coinTextUpgrade->text, "0");
        EXPECT_EQ(map().coinTextCooseLevel->text, "0");
        EXPECT_EQ(FirstEvents(c.event), 1);
        EXPECT_EQ(SaveSystem::currentSaveData.coinsNum, 0);
        StepSeconds(0.7f);  // the celebration ends
    }
    // One life on top of three makes 4, which moves the price label to index 4; range and income
    // go from 0 to 1 and show index 1.
    EXPECT_EQ(gc().startingLives, 4);
    EXPECT_EQ(SaveSystem::currentSaveData.lives, 4);
    EXPECT_EQ(gc().rangeUpgradeNum, 1);
    EXPECT_FLOAT_EQ(gc().finalRangeUpgrade, u.ranges[0].upgradeRange);
    EXPECT_FLOAT_EQ(gc().increaseCoinsUpgrade, 1);
    EXPECT_EQ(u.healthPrice->text, std::to_string(u.lives[4].upgradePrice));
    EXPECT_EQ(u.rangePrice->text, std::to_string(u.ranges[1].upgradePrice));
    EXPECT_EQ(u.incomePrice->text, std::to_string(u.incomes[1].upgradePrice));
    // The income step is saved as a float, 1.0; the text searched for stops before the fraction.
    EXPECT_NE(SaveFile().find("\"incomeUpgrade\": 1"), std::string::npos) << SaveFile();
}

TEST_F(UpgradeUITest, TheSecondRangeStepReplacesTheReachOfTheFirst) {
    OpenUpgrades();
    UpgradeUI& u = upgrades();
    gc().incomeCoinsNum = u.ranges[0].upgradePrice + u.ranges[1].upgradePrice;
    ASSERT_TRUE(Press(buttons().buyRange));
    ASSERT_TRUE(Press(buttons().buyRange));
    EXPECT_EQ(gc().rangeUpgradeNum, 2);
    // upgradeRange is the whole reach of a step, not an increase: adding would give the sum of
    // both steps here.
    EXPECT_FLOAT_EQ(gc().finalRangeUpgrade, u.ranges[1].upgradeRange);
    EXPECT_FLOAT_EQ(SaveSystem::currentSaveData.rangeDistance, u.ranges[1].upgradeRange);
}

TEST_F(UpgradeUITest, TooFewCoinsRefusesWithASoundEachPressAndOneNotice) {
    OpenUpgrades();
    UpgradeUI& u = upgrades();
    gc().incomeCoinsNum = u.ranges[0].upgradePrice - 1;
    // The balance was changed in memory after the last save, so a refusal that saved would write
    // the new balance and differ from this copy.
    const std::string saved = SaveFile();
    ASSERT_TRUE(Press(buttons().buyRange));
    EXPECT_TRUE(Shown(u.rangeInfo));
    EXPECT_EQ(NegativeSoundsPlaying(), 1);
    // One second ends the 0.5 s sound but leaves the 2 s notice half way, so the second press
    // falls while the notice still shows.
    StepSeconds(1);
    ASSERT_EQ(NegativeSoundsPlaying(), 0);
    ASSERT_TRUE(Press(buttons().buyRange));
    EXPECT_EQ(NegativeSoundsPlaying(), 1);
    EXPECT_EQ(CountLines("<color=cyan> NEMAS PARA za Range </color>"), 2);
    StepSeconds(1);
    EXPECT_FALSE(Shown(u.rangeInfo));  // 2 s from the first press: the second did not start another
    EXPECT_EQ(gc().incomeCoinsNum, u.ranges[0].upgradePrice - 1);
    EXPECT_EQ(gc().rangeUpgradeNum, 0);
    EXPECT_EQ(FirstEvents("upgrade_range"), 0);
    EXPECT_EQ(SaveFile(), saved);
}

TEST_F(UpgradeUITest, TheTenthLifeHidesThePriceAndButtonNowAndAfterARestart) {
    Open();
    // Nine lives own indexes 0 to 8, which leaves index 9 as the last step. The tracks are loaded
    // again because the scene was built with another count.
    gc().startingLives = 9;
    gc().SaveData();
    upgrades().LoadUpgradeData();
    gc().incomeCoinsNum = upgrades().lives[9].upgradePrice;
    ui().chooseLevel->SetActive(false);
    ui().mainScreen->SetActive(false);
    ui().upgradeScreen->SetActive(true);
    ASSERT_TRUE(Press(buttons().buyLife));
    EXPECT_EQ(gc().startingLives, 10);
    EXPECT_FALSE(Shown(upgrades().healthButton));
    EXPECT_FALSE(upgrades().healthPrice->gameObject().activeSelf());
    upgrades().UpgradeLives();  // a press that still reached a complete track
    EXPECT_EQ(CountLines("<color=cyan> NEMA Vise zivota </color>"), 1);

    e.Destroy(scene->root.get());
    Frames(1);
    game::GameScene::ResetProcessState();
    Build(0);
    // The process state was reset, so the ten lives have to come back from the save.
    EXPECT_EQ(gc().startingLives, 10);
    // The upgrade screen has not been opened since the restart, so the objects' own flags are read
    // rather than their visibility.
    EXPECT_FALSE(upgrades().healthButton->activeSelf());
    EXPECT_FALSE(upgrades().healthPrice->gameObject().activeSelf());
    EXPECT_EQ(OwnedIcons(upgrades().lives, &Life::life), 10);
}

TEST_F(UpgradeUITest, ThePointerShowsUntilDismissedOnceAndStaysGoneAfterARestart) {
    OpenUpgrades();
    engine::GameObject* pointer = buttons().upgradePointerOk->gameObject().parent();
    EXPECT_TRUE(pointer->activeInHierarchy());
    // Leaving and coming back without pressing OK must not count as dismissing the pointer.
    ASSERT_TRUE(Press(buttons().upgradesBack));
    ASSERT_TRUE(Press(buttons().mapUpgrades));
    EXPECT_TRUE(pointer->activeInHierarchy());
    ASSERT_TRUE(Press(buttons().upgradePointerOk));
    EXPECT_FALSE(pointer->activeInHierarchy());
    EXPECT_FALSE(gc().upgradeTutorial);
    EXPECT_FALSE(SaveSystem::currentSaveData.upgradeTutorial);
    ASSERT_TRUE(Press(buttons().upgradesBack));
    ASSERT_TRUE(Press(buttons().mapUpgrades));
    EXPECT_FALSE(pointer->activeInHierarchy());

    e.Destroy(scene->root.get());
    Frames(1);
    game::GameScene::ResetProcessState();
    Build(0);
    // The screen is opened again first, since on a closed screen the pointer would be inactive
    // whatever was saved. It is looked up afresh because the earlier one went with the old scene.
    ASSERT_TRUE(Press(buttons().play));
    ASSERT_TRUE(Press(buttons().mapUpgrades));
    EXPECT_FALSE(buttons().upgradePointerOk->gameObject().activeInHierarchy());
}

}  // namespace
