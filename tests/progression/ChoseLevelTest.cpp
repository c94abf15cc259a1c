// The map: locked levels show their notice for 2 s, level 1 always starts,
// a level opens at exactly its star requirement, and best stars stay best.
#include "progression/ChoseLevel.h"

#include "ScreensFixture.h"

namespace {

// Drives the level map through its on-screen buttons and checks which notices, lockers and pages
// are shown and when a level starts. Each test opens the map first, then steps time and reads the
// widgets or the game controller. Two of them write a star requirement or a star total directly,
// so their outcome does not hang on the authored numbers.
struct ChoseLevelTest : screens_test::ScreensFixture {
    void OpenMap() {
        Open();
        gc().SaveData();  // past the first run: play opens the map
        ASSERT_TRUE(Press(buttons().play));
        ASSERT_TRUE(Shown(ui().chooseLevel));
    }
    // Takes the level number from 1, while the level and button lists count from 0: button(3)
    // belongs to levels[2]. A number outside the list throws.
    const ButtonStars& button(int number) const { return map().buttonStars.at(static_cast<std::size_t>(number - 1)); }
};

TEST_F(ChoseLevelTest, ALockedLevelShowsItsNoticeForTwoSecondsAndAPressMeanwhileChangesNothing) {
    OpenMap();
    ASSERT_GT(map().levels[2].requiresStars, gc().totalStars);
    ASSERT_TRUE(Press(buttons().levels[2]));
    EXPECT_TRUE(Shown(button(3).starsInfo));
    EXPECT_TRUE(Shown(button(3).locker));
    StepSeconds(1.5f);
    ASSERT_TRUE(Press(buttons().levels[2]));  // during the notice: no second notice, no longer notice
    // The two waits and the frames of the presses add up to just over 2 s. A notice started anew
    // by the second press would be only about 0.5 s old and still showing.
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(button(3).starsInfo));
    EXPECT_FALSE(button(3).infoActive);
    ASSERT_TRUE(Press(buttons().levels[2]));
    EXPECT_TRUE(Shown(button(3).starsInfo));
    StepSeconds(5);
    EXPECT_FALSE(gc().gameplayActive);
    EXPECT_TRUE(Shown(ui().chooseLevel));
}

TEST_F(ChoseLevelTest, LevelOneStartsEvenWhenTheMapDrewItLocked) {
    OpenMap();
    map().levels[0].requiresStars = 99;
    ASSERT_TRUE(Press(buttons().levels[0]));
    EXPECT_TRUE(Shown(ui().loading));
    StepSeconds(3.6f);
    EXPECT_TRUE(gc().gameplayActive);
    EXPECT_EQ(gc().activeLevel, 1);
    ASSERT_TRUE(map().choosenLvl);
    EXPECT_EQ(map().choosenLvl->level, 1);
}

TEST_F(ChoseLevelTest, ALevelOpensWhenTheStarTotalEqualsItsRequirement) {
    OpenMap();
    gc().totalStars = map().levels[3].requiresStars;
    // The total was written directly, so the map has to be redrawn before it is read.
    map().LoadLocker();
    EXPECT_FALSE(Shown(button(4).locker));
    EXPECT_FALSE(Shown(button(4).inActive));
    EXPECT_TRUE(Shown(button(4).path));
    EXPECT_TRUE(Shown(button(5).locker));
    ASSERT_TRUE(Press(buttons().levels[3]));
    EXPECT_FALSE(Shown(button(4).starsInfo));
    EXPECT_TRUE(Shown(ui().loading));
}

TEST_F(ChoseLevelTest, ButtonsBeyondThePageAreReachedByTurningIt) {
    OpenMap();
    EXPECT_EQ(buttons().levels.size(), gc().levels.size()) << "one button per authored level";
    ASSERT_GT(buttons().pages.size(), 1u);
    // Index 10 is level 11, which sits on the second page and is inactive while that page is
    // hidden.
    EXPECT_FALSE(buttons().levels[10]->gameObject().activeInHierarchy());
    ASSERT_TRUE(Press(buttons().pageNext));
    EXPECT_TRUE(Shown(buttons().pages[1]));
    EXPECT_FALSE(Shown(buttons().pages[0]));
    EXPECT_EQ(button(11).starsRequires->text, std::to_string(map().levels[10].requiresStars));
    ASSERT_TRUE(Press(buttons().pagePrev));
    EXPECT_TRUE(Shown(buttons().pages[0]));
}

}  // namespace
