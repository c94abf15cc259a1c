// The comfort switches of the settings: shake and flashes on and larger
// text off for a new player; each press is kept in the settings store under
// its key at once; larger text grows every label by the theme's factor at
// once and in the next session, which shows the switches as they were left.
#include "support/ComfortSettings.h"

#include <gtest/gtest.h>

#include "fixtures/RestartFixture.h"
#include "fixtures/TempFolder.h"
#include "game/screens/GameScene.h"
#include "game/screens/GameSceneUi.h"
#include "game/session/GameSession.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progression/UIController.h"

namespace {

struct ComfortSwitches : testing_support::RestartFixture {
    static float TitleSize() {
        return UIController::instance->settings->Find("Title")->GetComponent<engine::Text>()->fontSize;
    }
};

TEST_F(ComfortSwitches, PressesAreStoredAtOnceAndTheNextSessionShowsThem) {
    float plainTitle = 0;
    {
        auto s = Session();
        const game::ScreenButtons& b = s->scene()->buttons;
        EXPECT_TRUE(b.shakeToggle->isOn());
        EXPECT_TRUE(b.flashToggle->isOn());
        EXPECT_FALSE(b.largeTextToggle->isOn());
        plainTitle = TitleSize();

        UIController::instance->settings->SetActive(true);
        b.shakeToggle->Click();
        b.largeTextToggle->Click();
        const engine::SettingsStore& store = s->engine().services().settings();
        EXPECT_EQ(store.GetInt(comfort::kShakeKey, -1), 0);
        EXPECT_EQ(store.GetInt(comfort::kFlashKey, -1), -1) << "an untouched switch is not written";
        EXPECT_EQ(store.GetInt(comfort::kLargeTextKey, -1), 1);
        EXPECT_FLOAT_EQ(TitleSize(), plainTitle * game::ui::CurrentStyle().theme.largeTextScale);
        b.flashToggle->Click();
        b.flashToggle->Click();
        EXPECT_EQ(store.GetInt(comfort::kFlashKey, -1), 1);
    }
    auto s = Restart();
    const game::ScreenButtons& b = s->scene()->buttons;
    EXPECT_FALSE(b.shakeToggle->isOn());
    EXPECT_TRUE(b.flashToggle->isOn());
    EXPECT_TRUE(b.largeTextToggle->isOn());
    EXPECT_FLOAT_EQ(TitleSize(), plainTitle * game::ui::CurrentStyle().theme.largeTextScale);
    UIController::instance->settings->SetActive(true);
    b.largeTextToggle->Click();
    EXPECT_FLOAT_EQ(TitleSize(), plainTitle);
}

}  // namespace
