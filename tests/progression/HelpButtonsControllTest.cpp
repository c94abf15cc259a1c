// The help: three pages in order, page buttons hidden by a page change and
// shown again by the page's animation, the close button held 1 s after the
// last change.
#include "progression/HelpButtonsControll.h"

#include "ScreensFixture.h"

namespace {

// Opens the help from the level map and turns its pages by tapping their buttons. A page change
// takes time, so the tests that go on turning step 0.6 s before they look for the next page or
// button. The page buttons and the close button come back on separate timings, and the last test
// hides the panel in the middle of a change.
struct HelpTest : screens_test::ScreensFixture {
    void OpenHelp() {
        Open();
        gc().SaveData();
        ASSERT_TRUE(Press(buttons().play));
        ASSERT_TRUE(Press(buttons().mapHelp));
        Frames(1);
        // Press returns false for a button that is not active in the hierarchy, so the first page
        // gets time to settle before a test taps on it.
        StepSeconds(0.6f);
    }
    engine::GameObject* Page(const char* name) const { return ui().help->Find(name); }
};

TEST_F(HelpTest, PagesGoInOrderAndTheirButtonsComeBackWithThePage) {
    OpenHelp();
    EXPECT_TRUE(Page("Page1")->activeSelf());
    EXPECT_FALSE(Page("Page2")->activeSelf());
    ASSERT_TRUE(Press(buttons().helpRight1));
    EXPECT_FALSE(buttons().helpRight1->gameObject().activeSelf());
    EXPECT_FALSE(buttons().helpRight2->gameObject().activeSelf());
    StepSeconds(0.6f);
    EXPECT_TRUE(Page("Page2")->activeSelf());
    EXPECT_FALSE(Page("Page1")->activeSelf());
    ASSERT_TRUE(Press(buttons().helpRight2));
    StepSeconds(0.6f);
    EXPECT_TRUE(Page("Page3")->activeSelf());
    // The digit names the gap between two pages, not the page: 2 lies between pages 2 and 3, so
    // helpLeft2 is the way back from page 3.
    EXPECT_TRUE(buttons().helpLeft2->gameObject().activeSelf());
    EXPECT_FALSE(buttons().helpRight2->gameObject().activeSelf());
    ASSERT_TRUE(Press(buttons().helpLeft2));
    StepSeconds(0.6f);
    ASSERT_TRUE(Press(buttons().helpLeft1));
    StepSeconds(0.6f);
    EXPECT_TRUE(Page("Page1")->activeSelf());
}

TEST_F(HelpTest, TwoPageChangesWithinASecondHoldTheCloseButtonUntilASecondAfterTheSecond) {
    OpenHelp();
    ASSERT_TRUE(Press(buttons().helpRight1));
    EXPECT_FALSE(buttons().helpClose->interactable);
    StepSeconds(0.6f);
    ASSERT_TRUE(Press(buttons().helpRight2));  // 0.63 s after the first
    StepSeconds(0.5f);                          // 1.1 s after the first
    // If the first change's second still released the button, it would be usable by now. The
    // second change has to start the wait again.
    EXPECT_FALSE(buttons().helpClose->interactable);
    StepSeconds(0.5f);                          // 1.0 s after the second
    EXPECT_TRUE(buttons().helpClose->interactable);
    ASSERT_TRUE(Press(buttons().helpClose));
    EXPECT_FALSE(Shown(ui().help));
}

TEST_F(HelpTest, ClosingDuringAPageChangeStillGivesTheCloseButtonBack) {
    OpenHelp();
    ASSERT_TRUE(Press(buttons().helpRight1));
    ui().help->SetActive(false);
    StepSeconds(1.1f);
    EXPECT_TRUE(buttons().helpClose->interactable);
}

}  // namespace
