// The settings' volumes by keys and pad, as the input pump reaches them: the
// settings take the arrows (a fight's screen does not), the music volume has
// the focus and its frame shows when they open, up and down move it, and left
// and right press the focused volume's - or +, which step it by 5 %, store it
// and click; an end that moves nothing is silent.
#include "platform/PanelNavigation.h"

#include <array>

#include "ScreensFixture.h"
#include "platform/SettingsStore.h"
#include "support/VolumeSettings.h"

namespace {

using engine::PanelNavigation;

struct VolumeKeysTest : screens_test::ScreensFixture {
    int EffectsPlaying() const {
        int n = 0;
        for (const auto& s : QV::Sound::SoundController::Instance->sfxSource) n += s.source && s.source->isPlaying();
        return n;
    }
    // What the pump does for left (-1) or right (1): taps the focused step button.
    void Arrow(int dx) {
        const auto answer = PanelNavigation::Find(e, dx < 0 ? PanelNavigation::Choice::Less : PanelNavigation::Choice::More);
        ASSERT_TRUE(answer.tap);
        TapAt(*answer.tap);
        Frames(2);
    }
    // Each volume's focus frame shown or not: music, effects.
    std::array<bool, 2> Marks() const {
        return {buttons().volumeSteps[0].focus->activeSelf(), buttons().volumeSteps[1].focus->activeSelf()};
    }
    int Stored(const char* key) { return e.services().settings().GetInt(key, -1); }
};

TEST_F(VolumeKeysTest, TheArrowsChooseAVolumeAndStepItWithAClick) {
    Open();
    gc().SaveData();  // a returning player: play leads to the map
    ASSERT_TRUE(Press(buttons().play));
    EXPECT_FALSE(PanelNavigation::TakesArrows(e)) << "the map leaves the arrows alone";
    ASSERT_TRUE(Press(buttons().mapSettings));
    ASSERT_TRUE(PanelNavigation::TakesArrows(e));
    EXPECT_EQ(Marks(), (std::array<bool, 2>{true, false}));
    StepSeconds(0.6f);  // the settings button's click is over

    for (int i = 0; i < 3; ++i) Arrow(-1);
    EXPECT_FLOAT_EQ(buttons().musicVolume->value(), 0.85f);
    EXPECT_EQ(Stored(volume::kMusicKey), 85);
    EXPECT_EQ(buttons().musicVolume->gameObject().parent()->Find("Value")->GetComponent<engine::Text>()->text, "85%");
    EXPECT_GE(EffectsPlaying(), 1);

    PanelNavigation::Front(e)->MoveFocus(1);
    EXPECT_EQ(Marks(), (std::array<bool, 2>{false, true}));
    StepSeconds(0.6f);
    Arrow(1);  // the effects are at the top already
    EXPECT_EQ(Stored(volume::kSfxKey), -1) << "nothing moved, nothing stored";
    EXPECT_EQ(EffectsPlaying(), 0);
    Arrow(-1);
    EXPECT_EQ(Stored(volume::kSfxKey), 95);
    EXPECT_EQ(EffectsPlaying(), 1) << "heard at the new effects volume";
    EXPECT_FLOAT_EQ(buttons().musicVolume->value(), 0.85f);
    // A finger on + steps it back, as the keys do.
    ASSERT_TRUE(Press(buttons().volumeSteps[1].more));
    EXPECT_EQ(Stored(volume::kSfxKey), 100);

    // Closed and opened again: the music volume has the focus once more.
    ASSERT_TRUE(Press(buttons().settingsMap));
    EXPECT_FALSE(PanelNavigation::TakesArrows(e));
    ASSERT_TRUE(Press(buttons().mapSettings));
    EXPECT_EQ(Marks(), (std::array<bool, 2>{true, false}));
}

TEST_F(VolumeKeysTest, InAFightTheArrowsAreTheFightsUntilTheSettingsAreOpen) {
    Open();
    gc().lvl1Tutorial = gc().lvl2Tutorial = false;
    LoadLevel(2);
    Frames(1);
    EXPECT_FALSE(PanelNavigation::TakesArrows(e)) << "left and right tap the sides";
    ASSERT_TRUE(Press(buttons().hudSettings));
    ASSERT_TRUE(PanelNavigation::TakesArrows(e));
    Arrow(-1);
    EXPECT_EQ(Stored(volume::kMusicKey), 95);
    ASSERT_TRUE(Press(buttons().settingsResume));
    EXPECT_FALSE(PanelNavigation::TakesArrows(e));
}

}  // namespace
