// The title screen: its animation and theme after 3 s, and the play button
// that takes a new player straight into level 1 and anyone else to the map.
#include "progression/MainScreen.h"

#include "ScreensFixture.h"
#include "platform/Animator.h"

namespace {

struct MainScreenTest : screens_test::ScreensFixture {};

TEST_F(MainScreenTest, TheTitleAnimationAndItsCuesStartAfterThreeSecondsWithTheTheme) {
    Open();
    auto* anim = ui().mainScreen->GetComponent<MainScreen>()->animObject->GetComponent<engine::Animator>();
    StepSeconds(2.9f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(Music(), "");
    StepSeconds(0.2f);
    EXPECT_EQ(anim->currentClip(), "intro");
    EXPECT_EQ(Music(), "theme");
    int cues = 0;
    anim->onEvent.Subscribe([&](const std::string&) { ++cues; });
    StepSeconds(1);
    EXPECT_EQ(cues, 2);  // the first cue fell in the clip's first frame, before the count began
}

TEST_F(MainScreenTest, ANewPlayersPlayStartsLevelOneBehindTheLoadingPanelAndLaterOpensTheMap) {
    Open();
    ASSERT_TRUE(SaveSystem::currentSaveData.firstTimePlay);
    ASSERT_TRUE(Press(buttons().play));
    EXPECT_FALSE(Shown(ui().mainScreen));
    EXPECT_FALSE(Shown(ui().chooseLevel));
    EXPECT_TRUE(Shown(ui().loading));
    StepSeconds(3.4f);
    EXPECT_FALSE(gc().gameplayActive);
    StepSeconds(0.2f);
    EXPECT_TRUE(gc().gameplayActive);
    EXPECT_EQ(gc().activeLevel, 1);
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(ui().loading));

    // Any save ends the first run: the next play opens the map.
    gc().SaveData();
    ui().BackToMap();
    ui().mainScreen->SetActive(true);
    ui().chooseLevel->SetActive(false);
    ASSERT_TRUE(Press(buttons().play));
    EXPECT_TRUE(Shown(ui().chooseLevel));
    EXPECT_FALSE(Shown(ui().mainScreen));
    EXPECT_FALSE(Shown(ui().loading));
    EXPECT_FALSE(gc().gameplayActive);
}

}  // namespace
