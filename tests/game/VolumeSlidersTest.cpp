// The settings' music and effects volumes: a finger on a slider sets the
// mixer group's dB parameter at once and the stored percent; the next
// session starts with both the sliders and the mixer where they were left.
// The music and sound switches stay as they were: stopping and pausing,
// never stored, and never touching the volumes.
#include "support/VolumeSettings.h"

#include <gtest/gtest.h>

#include "fixtures/RestartFixture.h"
#include "game/screens/GameScene.h"
#include "game/session/GameSession.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "platform/UiRect.h"
#include "progression/Options.h"
#include "progression/UIController.h"

namespace {

struct VolumeSliders : testing_support::RestartFixture {
    // A finger down at `share` of the slider's width, held a frame, lifted.
    static void Touch(game::GameSession& s, const engine::Slider& slider, float share) {
        const auto centre = game::GameScene::ScreenCenter(slider.gameObject());
        ASSERT_TRUE(centre);
        const engine::Vec2 size = slider.gameObject().GetComponent<engine::UiRect>()->size;
        const float scale = static_cast<float>(s.engine().input().screenHeight) / 1080.0f;
        const engine::Vec2 at{centre->x + (share - 0.5f) * size.x * scale, centre->y};
        s.engine().input().BeginTouch(7, at);
        s.Step(1 / 60.0f);
        s.engine().input().EndTouch(7);
        s.Step(1 / 60.0f);
    }
    static float Db(game::GameSession& s, const char* parameter) {
        float db = 99;
        EXPECT_TRUE(s.engine().audio().mixer().GetFloat(parameter, db));
        return db;
    }
};

TEST_F(VolumeSliders, ATouchSetsTheMixerAndTheStoreAndTheNextSessionStartsThere) {
    {
        auto s = Session();
        const game::ScreenButtons& b = s->scene()->buttons;
        EXPECT_FLOAT_EQ(b.musicVolume->value(), 1) << "a new player hears everything";
        EXPECT_FLOAT_EQ(Db(*s, "musicVol"), 0);
        UIController::instance->settings->SetActive(true);
        Touch(*s, *b.musicVolume, 0.5f);
        Touch(*s, *b.sfxVolume, 0.25f);
        const engine::SettingsStore& store = s->engine().services().settings();
        EXPECT_EQ(store.GetInt(volume::kMusicKey, -1), 50);
        EXPECT_EQ(store.GetInt(volume::kSfxKey, -1), 25);
        EXPECT_NEAR(Db(*s, "musicVol"), -9.03f, 0.01f);
        EXPECT_NEAR(Db(*s, "sfxVol"), -18.06f, 0.01f);
        // The switches: off stops the music but leaves its volume alone.
        ASSERT_TRUE(b.musicToggle->isOn());
        b.musicToggle->Click();
        EXPECT_FALSE(UIController::instance->optionsScript->musicOn);
        EXPECT_NEAR(Db(*s, "musicVol"), -9.03f, 0.01f);
        Touch(*s, *b.sfxVolume, 0.0f);
        EXPECT_FLOAT_EQ(Db(*s, "sfxVol"), engine::AudioMixer::kMinDb) << "the left end is silence";
        Touch(*s, *b.sfxVolume, 0.25f);
    }
    auto s = Restart();
    const game::ScreenButtons& b = s->scene()->buttons;
    EXPECT_FLOAT_EQ(b.musicVolume->value(), 0.5f);
    EXPECT_FLOAT_EQ(b.sfxVolume->value(), 0.25f);
    EXPECT_NEAR(Db(*s, "musicVol"), -9.03f, 0.01f);
    EXPECT_NEAR(Db(*s, "sfxVol"), -18.06f, 0.01f);
    EXPECT_TRUE(b.musicToggle->isOn()) << "the music switch is not stored";
    EXPECT_TRUE(UIController::instance->optionsScript->musicOn);
}

TEST(VolumeLevels, StoredValuesOutsideTheRangeAreClampedAndTheCurveIsMonotonic) {
    struct Case {
        int stored, read;
    } cases[] = {{-5, 0}, {0, 0}, {55, 55}, {100, 100}, {250, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::MemorySettingsStore store;
        store.SetInt(volume::kMusicKey, c.stored);
        EXPECT_EQ(volume::Levels::Read(store).music, c.read);
        EXPECT_EQ(volume::Levels::Read(store).sfx, 100);
    }
    float before = engine::AudioMixer::kMinDb - 1;
    for (int p = 0; p <= 100; ++p) {
        const float db = volume::PercentToDb(p);
        EXPECT_GT(db, before) << p;
        before = db;
    }
    EXPECT_FLOAT_EQ(volume::PercentToDb(100), 0);
}

}  // namespace
