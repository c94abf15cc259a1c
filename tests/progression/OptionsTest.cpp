// The music and sound switches: music on plays the level music in a fight
// and the theme elsewhere; sound off pauses the effects and silences new
// button sounds, sound on lets the paused ones go on.
#include "progression/Options.h"

#include "ScreensFixture.h"
#include "progression/ButtonSounds.h"

namespace {

struct OptionsTest : screens_test::ScreensFixture {
    int EffectsPlaying() const {
        int n = 0;
        for (const auto& s : QV::Sound::SoundController::Instance->sfxSource) n += s.source && s.source->isPlaying();
        return n;
    }
};

TEST_F(OptionsTest, MusicOnPlaysTheLevelMusicInAFightAndTheThemeOnTheMap) {
    Open();
    gc().SaveData();
    ASSERT_TRUE(Press(buttons().play));
    ASSERT_TRUE(Press(buttons().mapSettings));
    ASSERT_TRUE(Press(buttons().musicToggle));
    EXPECT_FALSE(options().musicOn);
    EXPECT_EQ(Music(), "");
    ASSERT_TRUE(Press(buttons().musicToggle));
    EXPECT_TRUE(options().musicOn);
    EXPECT_EQ(Music(), "theme");
    ASSERT_TRUE(Press(buttons().settingsMap));
    EXPECT_FALSE(Shown(ui().settings));

    gc().lvl1Tutorial = gc().lvl2Tutorial = false;
    LoadLevel(2);
    Frames(1);
    ASSERT_TRUE(Press(buttons().hudSettings));
    ASSERT_TRUE(Press(buttons().musicToggle));
    EXPECT_EQ(Music(), "");
    ASSERT_TRUE(Press(buttons().musicToggle));
    EXPECT_EQ(Music(), "level");
}

TEST_F(OptionsTest, SoundOffPausesEffectsAndStopsNewButtonSoundsSoundOnResumesThem) {
    Open();
    StepSeconds(0.1f);
    ButtonSounds::instance->RegularButtonSound();
    ASSERT_EQ(EffectsPlaying(), 1);
    options().TurnOffSound();
    EXPECT_EQ(EffectsPlaying(), 0);
    ButtonSounds::instance->NegativeButtonSound();
    ButtonSounds::instance->UpgradeButtonSound();
    EXPECT_EQ(EffectsPlaying(), 0);
    options().TurnOnSound();
    EXPECT_EQ(EffectsPlaying(), 1);
}

}  // namespace
