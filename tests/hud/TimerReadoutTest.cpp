// The survival countdown as shown: "M:SS" from the four digits the
// countdown writes, and in a running survival level the readout counts
// down in that form.
#include "hud/TimerReadout.h"

#include <gtest/gtest.h>

#include <regex>

#include "fight/QVTimerScript.h"
#include "fixtures/TempFolder.h"
#include "game/screens/GameScene.h"
#include "game/session/GameSession.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "progression/UIController.h"

namespace {

TEST(TimerReadout, ComposesMinutesAndSecondsWithAColon) {
    struct Case {
        const char* digits[4];
        const char* shown;
    };
    const Case cases[] = {
        {{"0", "1", "2", "3"}, "1:23"},   // 83 s
        {{"0", "0", "0", "9"}, "0:09"},   // the last seconds keep the minute's zero
        {{"1", "2", "0", "5"}, "12:05"},  // from ten minutes both digits
        {{"", "", "", ""}, "0:00"},       // before the countdown wrote anything
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerReadout::Compose(c.digits[0], c.digits[1], c.digits[2], c.digits[3]), c.shown);
}

TEST(TimerReadout, ASurvivalLevelShowsItsCountdownAsMinutesColonSeconds) {
    engine::Debug::SetEcho(false);
    game::GameScene::ResetProcessState();
    testing_support::TempFolder dir;
    game::RunOptions o;
    o.dataDir = dir / "data";
    o.level = 6;  // "Hold the Line", a survival level
    game::GameSession session(o);
    ASSERT_TRUE(session.Setup()) << session.error();
    UIController* screens = UIController::instance.get();
    ASSERT_NE(screens, nullptr);
    auto* readout = screens->timerScripts->gameObject().GetComponent<TimerReadout>();
    ASSERT_NE(readout, nullptr);
    const std::regex mss("[1-9]?[0-9]:[0-5][0-9]");
    for (int second = 0; second < 4; ++second) {
        for (int f = 0; f < 60; ++f) session.StepFrame();
        EXPECT_TRUE(std::regex_match(readout->readout->text, mss)) << readout->readout->text;
    }
    engine::Debug::SetEcho(true);
}

}  // namespace
