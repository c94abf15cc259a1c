// The sound-effect player: click hook-up, the three kinds of play and the
// delay on either clock.
#include <gtest/gtest.h>

#include "fixtures/SoundFixture.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Toggle.h"
#include "sound/SfxSoundPlayer.h"
#include "sound/SoundController.h"

using namespace sound_test;
using QV::Sound::SfxSoundPlayer;
using Info = QV::Sound::Data::AudioClipInfo;

namespace {

// Drives the sound-effect player through a real controller and looks for the result in the
// controller's pool of sources. Make builds a player, with or without a button or toggle beside
// it; a test then presses the widget or calls Play and steps the engine. Playing reports whether a
// named clip is running at that moment, while an empty pool shows that no effect has started at
// all. The fixture registers a click of 0.1 s and a named effect of 0.5 s, so the number of frames
// stepped decides whether a sound is still running.
struct SfxPlayerFixture : SoundFixture {
    void SetUp() override {
        SoundFixture::SetUp();
        sc->audioData->buttonClickSFX = Entry("ui_click", 0.1f);
        sc->audioData->sfx().push_back(Entry("Swoosh", 0.5f));
    }
    // A pool source plays a clip of that name.
    bool Playing(const std::string& name) {
        // The clip is tested before its name is read because a source may hold none. Holding a
        // clip is not enough either, as a paused or stopped source can keep one.
        for (auto& s : sc->sfxSource)
            if (s.source->clip() && s.source->clip()->name == name && s.source->isPlaying()) return true;
        return false;
    }
    // A widget object built as a template, so the player's fields are set before Awake.
    template <typename Widget>
    SfxSoundPlayer* Make(SfxSoundPlayer::PlayType type, bool autoPlay) {
        engine::GameObject* root = e.Instantiate([&](engine::Engine& en) {
            engine::GameObject* go = en.CreateGameObject("widget");
            // With void as the widget the player stands alone and is driven by Play. The check is
            // made at compile time, so AddComponent<void> is never instantiated.
            if constexpr (!std::is_void_v<Widget>) go->AddComponent<Widget>();
            auto* p = go->AddComponent<SfxSoundPlayer>();
            p->typeToPlay = type;
            p->autoPlay = autoPlay;
            return go;
        });
        // The pointer p lives only inside the builder, so the component is fetched again from the
        // object Instantiate returned.
        return root->GetComponent<SfxSoundPlayer>();
    }
};

}  // namespace

TEST_F(SfxPlayerFixture, ClickPlayerOnAButtonPlaysTheClickOnEveryPress) {
    SfxSoundPlayer* p = Make<engine::Button>(SfxSoundPlayer::PlayType::ButtonClick, true);
    auto* button = p->gameObject().GetComponent<engine::Button>();
    button->Click();
    EXPECT_TRUE(Playing("ui_click"));
    // Ten frames are about 0.167 s, past the 0.1 s click. The silence checked next proves that the
    // second press starts a new sound.
    e.RunFrames(10, kDt);
    ASSERT_FALSE(Playing("ui_click"));
    button->Click();
    EXPECT_TRUE(Playing("ui_click"));
}

TEST_F(SfxPlayerFixture, ClickPlayerOnAToggleIgnoresTheValue) {
    SfxSoundPlayer* p = Make<engine::Toggle>(SfxSoundPlayer::PlayType::ButtonClick, true);
    auto* toggle = p->gameObject().GetComponent<engine::Toggle>();
    // Each click flips the toggle, so the two passes cover a change to either value. The frames at
    // the end let the first click finish before the next pass.
    for (int i = 0; i < 2; ++i) {
        toggle->Click();
        EXPECT_TRUE(Playing("ui_click")) << "value " << toggle->isOn();
        e.RunFrames(10, kDt);
    }
}

TEST_F(SfxPlayerFixture, WithoutAutoPlayOrOfAnotherTypeAPressPlaysNothing) {
    SfxSoundPlayer* manual = Make<engine::Button>(SfxSoundPlayer::PlayType::ButtonClick, false);
    manual->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(Playing("ui_click"));
    // autoPlay governs only the reaction to the press; a direct call to Play still sounds.
    manual->Play();
    EXPECT_TRUE(Playing("ui_click"));
    // Lets the manual click end, since otherwise the last check below would find it still running.
    e.RunFrames(10, kDt);

    SfxSoundPlayer* named = Make<engine::Button>(SfxSoundPlayer::PlayType::Name, true);
    // A valid name, so the silence after the press comes from the play type and not from a failed
    // look-up.
    named->clipName = "swoosh";
    named->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(Playing("Swoosh"));
    EXPECT_FALSE(Playing("ui_click"));
}

TEST_F(SfxPlayerFixture, SettingsChangedRightAfterAddComponentStillDecideThePress) {
    auto* go = e.CreateGameObject("late");
    auto* button = go->AddComponent<engine::Button>();
    auto* p = go->AddComponent<SfxSoundPlayer>();  // Awake has run with the defaults
    // AddComponent on a live object runs Awake before this assignment, unlike in Make. The press
    // therefore has to read autoPlay when it happens; a decision fixed in Awake would still play
    // the click.
    p->autoPlay = false;
    button->Click();
    EXPECT_FALSE(Playing("ui_click"));
}

TEST_F(SfxPlayerFixture, NamePlayerFindsTheEffectIgnoringCaseAndUnknownNamesPlayNothing) {
    SfxSoundPlayer* p = Make<void>(SfxSoundPlayer::PlayType::Name, true);
    p->clipName = "no such sound";
    p->Play();
    // An unknown name does not even create a source, because the pool grows only when an effect is
    // started.
    EXPECT_TRUE(sc->sfxSource.empty());
    p->clipName = "SWOOSH";
    p->Play();
    EXPECT_TRUE(Playing("Swoosh"));
}

TEST_F(SfxPlayerFixture, ClipPlayerPlaysItsOwnEntryOrNothingWithoutOne) {
    SfxSoundPlayer* p = Make<void>(SfxSoundPlayer::PlayType::Clip, true);
    p->Play();
    EXPECT_TRUE(sc->sfxSource.empty());
    // This entry is not in the controller's effect list, so the player must hand over its own
    // entry instead of looking up a name.
    p->clip = Entry("own", 0.5f);
    p->Play();
    EXPECT_TRUE(Playing("own"));
}

TEST_F(SfxPlayerFixture, UnscaledDelayRunsOnRealTimeWhileTheGameIsFrozen) {
    SfxSoundPlayer* p = Make<void>(SfxSoundPlayer::PlayType::ButtonClick, false);
    p->delay = 0.5f;
    p->timeType = SfxSoundPlayer::TimeType::Unscaled;
    e.time().timeScale = 0;
    p->Play();
    EXPECT_FALSE(Playing("ui_click"));
    // The delay of 0.5 s is 30 frames of 1/60 s: 29 leave it pending and the next one ends it.
    // With a time scale of 0, a wait on game time would never end.
    e.RunFrames(29, kDt);
    EXPECT_FALSE(Playing("ui_click"));
    e.RunFrames(1, kDt);
    EXPECT_TRUE(Playing("ui_click"));
}

TEST_F(SfxPlayerFixture, ScaledDelayWaitsForGameTimeAndEachCallWaitsOnItsOwn) {
    SfxSoundPlayer* p = Make<void>(SfxSoundPlayer::PlayType::Clip, false);
    p->clip = Entry("own", 0.05f);
    p->delay = 0.5f;
    e.time().timeScale = 0;
    p->Play();
    // A full second of real time, twice the delay, passes without using up any of the wait.
    e.RunFrames(60, kDt);
    EXPECT_TRUE(sc->sfxSource.empty()) << "no game time has passed";

    e.time().timeScale = 1;
    e.RunFrames(15, kDt);
    // The first call has waited 15 frames of game time here and needs 15 more, while this one
    // needs 30. A single shared timer would drop one of them or play both together.
    p->Play();  // a second call 0.25 s after the first is resumed
    e.RunFrames(15, kDt);
    EXPECT_TRUE(Playing("own"));
    // The clip lasts 0.05 s, or 3 frames, so it has ended by now. The second call is 21 frames
    // into its wait and plays after the 9 below.
    e.RunFrames(6, kDt);
    EXPECT_FALSE(Playing("own"));
    e.RunFrames(9, kDt);
    EXPECT_TRUE(Playing("own")) << "the second call plays at its own time";
}

TEST_F(SfxPlayerFixture, DeactivatingThePlayerDropsItsPendingPlays) {
    SfxSoundPlayer* p = Make<void>(SfxSoundPlayer::PlayType::ButtonClick, false);
    p->delay = 0.2f;
    p->Play();
    // Switching the object off ends the wait of 0.2 s, or 12 frames. The 30 frames that follow
    // would be ample for it to run out.
    p->gameObject().SetActive(false);
    e.RunFrames(30, kDt);
    EXPECT_TRUE(sc->sfxSource.empty());
}
