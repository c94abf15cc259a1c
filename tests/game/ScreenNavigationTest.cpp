// Each screen's default and back buttons as the keyboard and game pad reach
// them: the front-most panel shown answers, with the point of its button.
#include "game/screens/ScreenNavigation.h"

#include <functional>

#include "fixtures/FightFixture.h"
#include "platform/PanelNavigation.h"
#include "platform/UiWrites.h"
#include "progression/UIController.h"

namespace {

using engine::PanelNavigation;

struct ScreenNavigationTest : fight_test::FightFixture {
    // Where confirm or back would tap now, or none.
    std::optional<engine::Vec2> Tap(PanelNavigation::Choice c) { return PanelNavigation::Find(e, c).tap; }
    static std::optional<engine::Vec2> At(const engine::Ref<engine::Button>& b) {
        return b ? game::GameScene::ScreenCenter(b->gameObject()) : std::nullopt;
    }
};

TEST_F(ScreenNavigationTest, EachScreenConfirmsItsDefaultAndGoesBackItsWay) {
    Build(0);
    UIController& ui = *scene->screens;
    const game::ScreenButtons& b = scene->buttons;
    const auto show = [](const engine::Ref<engine::GameObject>& o) { engine::ui::SetActive(o, true); };
    struct Case {
        const char* name;
        std::function<void()> open;
        engine::Ref<engine::Button> confirm;  // null: confirm presses nothing
        engine::Ref<engine::Button> back;     // null: see asksToQuit
        bool asksToQuit;
    };
    const Case cases[] = {
        {"title", [] {}, b.play, nullptr, true},
        // A new player's map: level 1 is the newest open one.
        {"map", [&] { engine::ui::SetActive(ui.mainScreen, false); show(ui.chooseLevel); }, b.levels.at(0), nullptr,
         true},
        // A new player's first visit shows the pointer, whose OK is the default.
        {"upgrades", [&] { show(ui.upgradeScreen); }, b.upgradePointerOk, b.upgradesBack, false},
        {"help, its first page", [&] { show(ui.help); StepSeconds(0.6f); }, b.helpRight1, b.helpClose, false},
        {"settings over the help", [&] { show(ui.settings); }, b.settingsResume, b.settingsResume, false},
        {"level failed", [&] {
             for (auto* s : {&ui.settings, &ui.help, &ui.upgradeScreen, &ui.chooseLevel}) engine::ui::SetActive(*s, false);
             show(ui.levelFilded);
         }, b.failedRetry, b.failedMap, false},
        {"loading takes neither", [&] { engine::ui::SetActive(ui.levelFilded, false); show(ui.loading); }, nullptr,
         nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_EQ(Tap(PanelNavigation::Choice::Confirm), At(c.confirm));
        EXPECT_EQ(Tap(PanelNavigation::Choice::Back), At(c.back));
        EXPECT_EQ(PanelNavigation::Find(e, PanelNavigation::Choice::Back).askToQuit, c.asksToQuit);
    }
}

TEST_F(ScreenNavigationTest, InAFightBackPausesAndAWonLevelConfirmsNext) {
    StartLevelWithoutTutorials(2);
    const game::ScreenButtons& b = scene->buttons;
    EXPECT_EQ(Tap(PanelNavigation::Choice::Back), At(b.hudSettings));
    EXPECT_EQ(Tap(PanelNavigation::Choice::Confirm), std::nullopt) << "nothing to confirm in a fight";
    engine::ui::SetActive(scene->screens->levelComplete, true);
    EXPECT_EQ(Tap(PanelNavigation::Choice::Confirm), At(b.completeNext));
    EXPECT_EQ(Tap(PanelNavigation::Choice::Back), At(b.completeMap));
    b.completeNext->interactable = false;  // no next level: retry instead
    EXPECT_EQ(Tap(PanelNavigation::Choice::Confirm), At(b.completeRetry));
}

}  // namespace
