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

// What the player sees of it: the scenery drifts from the start, the name is
// not there until the trigger and then lands at its size, and the hero
// strikes and cheers as it lands and then idles again.
TEST_F(MainScreenTest, TheSceneryDriftsAndTheIntroLandsTheNameWhileTheHeroStrikes) {
    Open();
    engine::GameObject& title = *ui().mainScreen;
    engine::GameObject& name = *title.Find("Title");
    engine::GameObject& clouds = *title.Find("Clouds");
    auto* hero = buttons().titleHeroes.at(0).get();
    ASSERT_TRUE(hero);
    const float cloudsAt = clouds.localPosition.x;
    StepSeconds(2.9f);
    EXPECT_LT(clouds.localPosition.x, cloudsAt - 40) << "the clouds drift left";
    EXPECT_FLOAT_EQ(name.localScale.x, 0) << "the name waits for the intro";
    EXPECT_EQ(hero->AnimationName(), "idle");
    StepSeconds(0.6f);  // the intro's landing
    EXPECT_GT(name.localScale.x, 0.9f);
    EXPECT_TRUE(hero->AnimationName() == "hit-5" || hero->AnimationName() == "upgrade") << hero->AnimationName();
    StepSeconds(2);
    EXPECT_FLOAT_EQ(name.localScale.x, 1);
    EXPECT_EQ(hero->AnimationName(), "idle");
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
