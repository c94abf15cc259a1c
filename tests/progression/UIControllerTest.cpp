// The screen controller: restart reported only while a level is in play,
// the quit report (level 0 before any level), leaving a level, back to the
// map with the theme, the settings pausing a fight, the end panels' way on.
#include "progression/UIController.h"

#include <filesystem>
#include <fstream>

#include "ScreensFixture.h"
#include "fight/QVTimerScript.h"
#include "hud/GameplayUI.h"

namespace {

// Presses the buttons of the fight display, the settings and the end panels, and follows each
// press to the panels shown, the state of the game controller and the events recorded by the two
// analytics services. Most tests enter a level through PlayLevel; the quit test stays on the
// title. Some set up an end panel or a star total by hand, which spares them from playing a fight
// to its end.
struct UIControllerTest : screens_test::ScreensFixture {
    void PlayLevel(int n) {
        Open();
        gc().lvl1Tutorial = gc().lvl2Tutorial = gc().lvl3Tutorial = gc().lvl4Tutorial = false;
        LoadLevel(n);
        Frames(1);
    }
    // Builds the exact text expected at the second service, because SentFinish compares whole
    // strings. The level goes out as a quoted string, and the space after the comma counts.
    static std::string Finish(int level, const char* result) {
        return "{\"level_number\":\"" + std::to_string(level) + "\", \"result\":\"" + result + "\"}";
    }
};

TEST_F(UIControllerTest, RestartDuringAFightReportsItToBothServicesAndReloads) {
    PlayLevel(2);
    StepSeconds(3);
    ASSERT_EQ(GameController::GameState, gameState::playing);
    ASSERT_TRUE(Press(buttons().hudSettings));
    ASSERT_TRUE(Press(buttons().settingsRestart));
    EXPECT_EQ(FirstEvents("lv_2_finished_restart"), 1);
    EXPECT_TRUE(SentFinish(Finish(2, "restart")));
    EXPECT_FALSE(Shown(ui().settings));
    EXPECT_TRUE(gc().gameplayActive);
    EXPECT_EQ(gc().activeLevel, 2);
    // Opening the settings paused the fight, so the restart has to lift the pause as well or the
    // new fight would stand still.
    EXPECT_FALSE(gc().pauseGameplay);
}

TEST_F(UIControllerTest, RetryFromTheEndPanelsReloadsWithoutAReport) {
    PlayLevel(2);
    // With no input the fight is lost by itself; 300 only limits the wait.
    ASSERT_TRUE(StepUntil([&] { return Lost(); }, 300));
    ASSERT_TRUE(Press(buttons().failedRetry));
    EXPECT_EQ(FirstEvents("lv_2_finished_restart"), 0);
    EXPECT_FALSE(SentFinish(Finish(2, "restart")));
    EXPECT_TRUE(gc().gameplayActive);
    EXPECT_EQ(gc().activeLevel, 2);
}

TEST_F(UIControllerTest, QuittingBeforeAnyLevelReportsLevelZeroClosed) {
    Open();
    e.services().application.Quit();
    EXPECT_TRUE(SentFinish(Finish(0, "game_closed")));
}

TEST_F(UIControllerTest, SettingsPauseTheFightAndResumeLetsItGoOn) {
    PlayLevel(2);
    StepSeconds(2);
    ASSERT_TRUE(spawner()->canMove);
    ASSERT_TRUE(Press(buttons().hudSettings));
    EXPECT_TRUE(Shown(ui().settings));
    EXPECT_TRUE(gc().pauseGameplay);
    EXPECT_FALSE(spawner()->canMove);
    // In a fight the settings offer the leave button; the plain map button is for settings opened
    // from the map.
    EXPECT_TRUE(buttons().settingsLeave->gameObject().activeInHierarchy());
    EXPECT_FALSE(buttons().settingsMap->gameObject().activeSelf());
    ASSERT_TRUE(Press(buttons().settingsResume));
    EXPECT_FALSE(Shown(ui().settings));
    EXPECT_FALSE(gc().pauseGameplay);
    EXPECT_TRUE(spawner()->canMove);
}

TEST_F(UIControllerTest, TheSettingsHoldASurvivalCountdownAndResumeStartsItAgain) {
    PlayLevel(6);  // the first survival level
    ASSERT_TRUE(gc().survivalPause);
    // The level loads with the countdown still held back, so the test waits until survival is on
    // before it opens the settings.
    ASSERT_TRUE(StepUntil([&] { return gc().survival; }, 10));
    StepSeconds(1);
    ASSERT_TRUE(Press(buttons().hudSettings));
    const float held = ui().timerScripts->timer;
    // The list counts from 0, so entry 5 is level 6. Its duration in minutes times 60, plus one
    // second, would run out a countdown that was not held, and the level would be won.
    StepSeconds(gc().levels[5].level.timerDuration * 60 + 1);  // longer than the whole countdown
    EXPECT_FLOAT_EQ(ui().timerScripts->timer, held);
    EXPECT_FALSE(Won());
    EXPECT_EQ(GameController::GameState, gameState::playing);
    ASSERT_TRUE(Press(buttons().settingsResume));
    StepSeconds(1);
    EXPECT_LT(ui().timerScripts->timer, held);
}

TEST_F(UIControllerTest, LeavingALevelReportsItOnceAndReturnsToTheMapWithTheTheme) {
    PlayLevel(3);
    StepSeconds(2);
    gc().incomeCoinsNum += 5;  // as strikes pay, without a word to the map
    ASSERT_TRUE(Press(buttons().hudSettings));
    ASSERT_TRUE(Press(buttons().settingsLeave));
    EXPECT_EQ(FirstEvents("lv_3_finished_leave"), 1);
    EXPECT_TRUE(SentFinish(Finish(3, "leave")));
    EXPECT_FALSE(gc().gameplayActive);
    EXPECT_TRUE(Shown(ui().chooseLevel));
    EXPECT_FALSE(Shown(ui().settings));
    EXPECT_FALSE(hud().gameObject().activeSelf());
    // The coins were changed on the controller alone, so the map has to read them afresh when it
    // is shown.
    EXPECT_EQ(map().coinTextCooseLevel->text, std::to_string(gc().incomeCoinsNum)) << "coins the strikes paid";
    EXPECT_EQ(CountLines("<color=red> MUSIC ON </color>"), 1);
    StepSeconds(0.6f);
    EXPECT_EQ(Music(), "theme");
    e.services().application.Quit();
    EXPECT_FALSE(SentFinish(Finish(3, "game_closed")));  // a level left is not closed a second time
}

TEST_F(UIControllerTest, TheCompletePanelsMapButtonShowsTheMap) {
    PlayLevel(2);
    ui().levelComplete->SetActive(true);
    // Ends the level without a win, so only the panel opened by hand is left to press.
    gc().DestroyLevel();
    ASSERT_TRUE(Press(buttons().completeMap));
    EXPECT_FALSE(Shown(ui().levelComplete));
    EXPECT_TRUE(Shown(ui().chooseLevel));
}

TEST_F(UIControllerTest, NextIsRefusedBelowTheStarGateWithATwoSecondNoticeAndDoesNothingOnTheLastLevel) {
    PlayLevel(2);
    gc().totalStars = 0;
    ui().levelComplete->SetActive(true);
    ASSERT_TRUE(Press(buttons().completeNext));
    EXPECT_TRUE(Shown(ui().levelComplete));
    EXPECT_TRUE(Shown(gc().starsInfo));
    EXPECT_EQ(CountLines("<color=cyan> Treba ti jos zvezdica </color>"), 1);
    StepSeconds(2.1f);
    EXPECT_FALSE(Shown(gc().starsInfo));
    EXPECT_EQ(gc().activeLevel, 2);

    const int last = static_cast<int>(gc().levels.size());
    // With 1000 stars the gate no longer stands in the way, so the press can only be refused
    // because no level follows. Levels count from 1, which makes the list's size the number of the
    // last one.
    gc().totalStars = 1000;
    LoadLevel(last);
    ui().levelComplete->SetActive(true);
    ASSERT_TRUE(Press(buttons().completeNext));
    EXPECT_TRUE(Shown(ui().levelComplete));
    EXPECT_EQ(gc().activeLevel, last);
}

// Winning the last level ends the campaign: the panel says so with the
// game's totals and offers no NEXT (it did nothing there), and the map shows
// the campaign done. Any other level's win keeps the ordinary panel.
TEST_F(UIControllerTest, TheLastLevelsWinEndsTheCampaignOnThePanelAndTheMap) {
    const auto win = [&](int level) {
        PlayLevel(level);
        gc().totalStars = 1000;
        spawner()->enemiesToDestory = 0;
        gc().isLevelComplete();
        ASSERT_TRUE(StepUntil([&] { return Shown(ui().levelComplete); }, 5));
    };
    Open();
    const int last = static_cast<int>(gc().levels.size());
    EXPECT_FALSE(gc().CampaignComplete());
    win(last - 1);
    EXPECT_TRUE(Shown(ui().levelCompleteCaption));
    EXPECT_FALSE(Shown(ui().campaignEnd));
    EXPECT_TRUE(buttons().completeNext->gameObject().activeInHierarchy());
    EXPECT_FALSE(gc().CampaignComplete());
    EXPECT_TRUE(map().title->activeSelf());
    EXPECT_FALSE(map().campaignDone->activeSelf());

    win(last);
    EXPECT_TRUE(gc().CampaignComplete());
    EXPECT_FALSE(Shown(ui().levelCompleteCaption));
    EXPECT_TRUE(Shown(ui().campaignEnd));
    EXPECT_FALSE(buttons().completeNext->gameObject().activeInHierarchy()) << "no level comes after the last";
    const CampaignTotals t = gc().Totals();
    EXPECT_EQ(t.levels, last);
    EXPECT_EQ(t.levelsWon, 2);
    EXPECT_EQ(t.maxStars, 3 * last);
    EXPECT_EQ(ui().campaignTotals->text, "2/" + std::to_string(last) + " LEVELS   " + std::to_string(gc().totalStars) +
                                             "/" + std::to_string(3 * last) + " STARS   " +
                                             std::to_string(gc().incomeCoinsNum) + " COINS");
    ASSERT_TRUE(Press(buttons().completeMap));
    EXPECT_TRUE(Shown(map().campaignDone));
    EXPECT_FALSE(Shown(map().title));

    // A replay of an earlier level after the end: the ordinary panel again, the map still done.
    win(1);
    EXPECT_TRUE(Shown(ui().levelCompleteCaption));
    EXPECT_FALSE(Shown(ui().campaignEnd));
    EXPECT_TRUE(buttons().completeNext->gameObject().activeInHierarchy());
    EXPECT_TRUE(map().campaignDone->activeSelf());
}

// A player who finished the campaign in an earlier run finds the map done at start.
TEST_F(UIControllerTest, ASaveWithTheLastLevelWonOpensOnAMapThatShowsTheCampaignDone) {
    SaveData save;
    save.levels.push_back({1, 29});  // one star on the last level alone: won is enough
    std::filesystem::create_directories(dataDir + "/SaveData");
    std::ofstream(dataDir + "/SaveData/SaveGame.qv") << SaveSystem::Serialize(save);
    Open();
    ASSERT_EQ(gc().levels.size(), 30u);
    EXPECT_TRUE(gc().CampaignComplete());
    EXPECT_TRUE(map().campaignDone->activeSelf());
    EXPECT_FALSE(map().title->activeSelf());
}

// Both endings in one survival level: the countdown wins it, and the last
// life goes during the 2.2 s before its panel. The defeat takes the panel, as
// the win's wait says; it used to tear the level down with the defeat's own
// routine, so neither panel showed and the fight screen stayed for good.
// The other order: a hero defeated first is not made a winner by the clock.
TEST_F(UIControllerTest, ASurvivalLevelWonAndThenLostShowsTheFailedPanelAndALostOneIsNotWonByTheClock) {
    for (const bool winFirst : {true, false}) {
        PlayLevel(6);
        ASSERT_TRUE(gc().survivalPause);
        hero()->lives = 1;
        ui().timerScripts->timer = 0.5f;
        if (winFirst) {
            ASSERT_TRUE(StepUntil([&] { return gc().timerFinish; }, 2));
            ASSERT_EQ(GameController::GameState, gameState::win);
            StepSeconds(1);
        }
        hero()->LoseLife();
        ASSERT_EQ(GameController::GameState, gameState::lost);
        ASSERT_TRUE(StepUntil([&] { return Lost() || Won(); }, 5)) << (winFirst ? "win, then defeat" : "defeat first");
        EXPECT_TRUE(Lost());
        EXPECT_FALSE(Won());
        EXPECT_FALSE(gc().gameplayActive);
        EXPECT_EQ(gc().timerFinish, winFirst) << "the countdown stops with the hero";
        EXPECT_EQ(GameController::GameState, gameState::lost);
        EXPECT_TRUE(hud().settingsButton->interactable);
        ui().levelFilded->SetActive(false);
    }
}

}  // namespace
