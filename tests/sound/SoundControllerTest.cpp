// The sound controller on the null device: music, the effect pool and its
// repeat rules, pause, stops, fades, mixer volumes and the volume toggles.
#include <gtest/gtest.h>

#include "fixtures/SoundFixture.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Toggle.h"
#include "sound/SoundController.h"

using namespace sound_test;
using QV::Sound::SoundController;
using Type = SoundController::Type;
using Info = QV::Sound::Data::AudioClipInfo;

namespace {
// The pool sources holding `clip`.
int Holders(SoundController& sc, const Info& clip) {
    // Counts by clip identity, whether or not the source is playing. Entry makes a fresh clip each
    // time, so two entries with the same name still count apart. An entry without a clip would
    // match the cleared sources.
    int n = 0;
    for (auto& s : sc.sfxSource) n += s.source->clip() == clip.AudioClip;
    return n;
}
}  // namespace

TEST_F(SoundFixture, FirstControllerIsTheInstanceAndADuplicateRemovesItsObject) {
    EXPECT_EQ(SoundController::Instance.get(), sc);
    engine::GameObject* other = e.CreateGameObject("Sound 2");
    other->AddComponent<SoundController>();
    // The duplicate marks its whole object as destroyed during AddComponent. The look-up by name
    // is checked only after a step, once the removal has gone through.
    EXPECT_TRUE(other->destroyed());
    e.Step(kDt);
    EXPECT_EQ(SoundController::Instance.get(), sc);
    EXPECT_EQ(e.Find("Sound 2"), nullptr);
    ASSERT_TRUE(sc->musicSource && sc->oclussionSource);
    EXPECT_EQ(sc->musicSource->outputGroup, &e.audio().mixer().music);
    // Occlusion is routed through the music group, so the music volume also governs it.
    EXPECT_EQ(sc->oclussionSource->outputGroup, &e.audio().mixer().music);
}

TEST_F(SoundFixture, MusicAlreadyPlayingIsNotRestartedButMusicThatEndedIs) {
    Info theme = Entry("theme", 2);
    EXPECT_EQ(sc->Play(Type::Music, theme), theme.AudioClip);
    e.RunFrames(30, kDt);
    sc->Play(Type::Music, theme);
    // The second request came 30 frames in, so a position of 0.5 s shows it was ignored. A restart
    // would read 0.
    EXPECT_NEAR(sc->musicSource->time(), 0.5f, 0.02f) << "kept playing undisturbed";

    // Together with the first 30 this makes 130 frames, about 2.17 s, past the end of the 2 s
    // clip. The same request now starts it again from 0.
    e.RunFrames(100, kDt);
    ASSERT_FALSE(sc->musicSource->isPlaying());
    sc->Play(Type::Music, theme);
    EXPECT_TRUE(sc->musicSource->isPlaying());
    EXPECT_NEAR(sc->musicSource->time(), 0, 0.001f);

    Info fight = Entry("fight", 2);
    fight.loop = true;
    // A different clip replaces the current one at once, and the entry's loop flag is carried over
    // to the source.
    sc->Play(Type::Music, fight);
    EXPECT_EQ(sc->musicSource->clip(), fight.AudioClip);
    EXPECT_TRUE(sc->musicSource->loop);
}

// Unlike music, a repeated occlusion request goes back to the start: after 0.5 s of play the
// position is 0 again.
TEST_F(SoundFixture, OcclusionRestartsEvenWhilePlaying) {
    Info o = Entry("wind", 2);
    sc->Play(Type::Occlusion, o);
    e.RunFrames(30, kDt);
    sc->Play(Type::Occlusion, o);
    EXPECT_NEAR(sc->oclussionSource->time(), 0, 0.001f);
    EXPECT_TRUE(sc->oclussionSource->isPlaying());
}

TEST_F(SoundFixture, MissingEntriesAndEntriesWithoutClipPlayNothing) {
    Info theme = Entry("theme", 5);
    // Something has to be playing first, so that the last checks can show the empty requests left
    // it alone.
    sc->Play(Type::Music, theme);
    for (Type t : {Type::Music, Type::SFX, Type::Occlusion}) {
        EXPECT_EQ(sc->Play(t, nullptr), nullptr);
        // An entry without a clip is treated like a null one: the result is null and no effect
        // source is created.
        EXPECT_EQ(sc->Play(t, Info{}), nullptr);
    }
    EXPECT_TRUE(sc->sfxSource.empty());
    EXPECT_EQ(sc->musicSource->clip(), theme.AudioClip) << "the music is not cut by an empty request";
    EXPECT_TRUE(sc->musicSource->isPlaying());
}

TEST_F(SoundFixture, EffectPoolGrowsToItsLimitDropsTheRestAndIsReused) {
    Info a = Entry("a"), b = Entry("b"), c = Entry("c"), d = Entry("d");
    for (Info* x : {&a, &b, &c}) {
        sc->Play(Type::SFX, *x);
        // Six frames are 0.1 s, so all three clips of 1 s are still running when the fourth is
        // requested.
        e.RunFrames(6, kDt);
    }
    ASSERT_EQ(sc->sfxSource.size(), 3u);
    // The clip is returned although no source took it, so the return value does not tell whether
    // the effect is heard.
    EXPECT_EQ(sc->Play(Type::SFX, d), d.AudioClip);
    EXPECT_EQ(sc->sfxSource.size(), 3u) << "never past maxSFXToPlay";
    EXPECT_EQ(Holders(*sc, d), 0) << "a fourth effect is dropped";

    sc->Play(Type::SFX, b);  // a repeat restarts b on its own source, one pitch step up
    EXPECT_EQ(pool(1).clip(), b.AudioClip);
    EXPECT_NEAR(pool(1).time(), 0, 0.001f);
    EXPECT_FLOAT_EQ(pool(1).pitch, 1.05f);
    EXPECT_EQ(Holders(*sc, b), 1);

    // The restarted b is the last to end: at pitch 1.05 its 1 s takes about 0.95 s, or 58 frames.
    // 70 frames cover all three.
    e.RunFrames(70, kDt);  // everything has ended
    sc->Play(Type::SFX, d);
    EXPECT_EQ(sc->sfxSource.size(), 3u);
    EXPECT_EQ(pool(0).clip(), d.AudioClip) << "the first free source is reused";
    EXPECT_EQ(sc->sfxSource[0].source->outputGroup, &e.audio().mixer().sfx);
}

TEST_F(SoundFixture, RepeatsStepThePitchOfThePlayingCopyUntilItStartsAfresh) {
    Info hit = Entry("hit", 1);
    for (int i = 0; i < 5; ++i) {
        sc->Play(Type::SFX, hit);
        e.Step(kDt);
    }
    ASSERT_EQ(sc->sfxSource.size(), 1u);
    // The first play starts at 1.0 and the four repeats add 0.05 each, giving 1.2. They all land
    // on one source, so repeats do not use up the pool.
    EXPECT_NEAR(pool(0).pitch, 1.2f, 1e-5);

    // At pitch 1.2 the clip lasts about 0.83 s, or 50 frames, so it has ended. The next play
    // counts as a first one and drops the raised pitch.
    e.RunFrames(60, kDt);
    ASSERT_FALSE(pool(0).isPlaying());
    sc->Play(Type::SFX, hit);
    EXPECT_FLOAT_EQ(pool(0).pitch, 1.0f);
}

TEST_F(SoundFixture, PitchRulesOfEntryAndController) {
    struct Case {
        const char* what;
        bool canIncrease, overridePitch, overrideStep;
        float entryPitch, entryStep, controllerPitch, controllerStep;
        float afterStart, afterRepeat;
    };
    // The entry's pitch and step count only when their override flags are set; the zeros in the
    // other rows are ignored. In the third row the entry's 0.8 is combined with the controller's
    // step: 0.8 + 0.05 = 0.85.
    const Case cases[] = {
        {"defaults", true, false, false, 0, 0, 1, 0.05f, 1, 1.05f},
        {"no step on repeat", false, false, false, 0, 0, 1, 0.05f, 1, 1},
        {"entry pitch", true, true, false, 0.8f, 0, 1, 0.05f, 0.8f, 0.85f},
        {"entry step", true, false, true, 0, 0.2f, 1, 0.05f, 1, 1.2f},
        {"controller values", true, false, false, 0, 0, 0.9f, 0.1f, 0.9f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Info x = Entry(c.what);
        x.canIncreasePitchOnSoundRepeat = c.canIncrease;
        x.overrideDefaultPitch = c.overridePitch;
        x.defaultPitch = c.entryPitch;
        x.overrideDefaultPitchIncrease = c.overrideStep;
        x.increasePitch = c.entryStep;
        // Changed between plays without setting the controller up again, so these values must be
        // read at the time of each play.
        sc->defaultPitchValue = c.controllerPitch;
        sc->pitchIncreaseAmount = c.controllerStep;
        sc->Play(Type::SFX, x);
        EXPECT_FLOAT_EQ(pool(0).pitch, c.afterStart);
        sc->Play(Type::SFX, x);
        EXPECT_FLOAT_EQ(pool(0).pitch, c.afterRepeat);
        // Frees the first source for the next case. Otherwise the next clip would go to a second
        // source, and pool(0) would still show this one.
        sc->Stop(Type::SFX, x);
    }
}

TEST_F(SoundFixture, CutoffRestartsARepeatAndOneShotLayersACopy) {
    Info cut = Entry("cut", 1), layer = Entry("layer", 1);
    layer.onSoundAlreadyPlaying = Info::OnSameSound::OneShot;
    // With room for a single source, the layered copy has to sound on the source that already
    // plays the clip. The second entry can also start only after the first has ended.
    sc->maxSFXToPlay = 1;
    for (Info* x : {&cut, &layer}) {
        SCOPED_TRACE(x->name());
        sc->Play(Type::SFX, *x);
        e.RunFrames(30, kDt);
        sc->Play(Type::SFX, *x);
        const bool oneShot = x == &layer;
        // 30 frames put the first copy at 0.5 s. A one-shot leaves that position alone, while a
        // cutoff sends it back to 0.
        EXPECT_NEAR(pool(0).time(), oneShot ? 0.5f : 0.0f, 0.02f);
        // 70 frames after the first start its 1 s is over, so whatever still plays comes from the
        // repeat, 40 frames old. The 60 frames after that outlast the repeat as well.
        e.RunFrames(40, kDt);  // past the first copy's end
        EXPECT_TRUE(pool(0).isPlaying()) << "the restarted clip or the layered copy still plays";
        e.RunFrames(60, kDt);
        EXPECT_FALSE(pool(0).isPlaying());
    }
}

TEST_F(SoundFixture, PausedSourcesStayBusyUntilResumedAndLoseTheirClipToTheNextScan) {
    Info a = Entry("a", 2), b = Entry("b", 2), c = Entry("c", 2), d = Entry("d", 2);
    sc->Play(Type::SFX, a);
    sc->Play(Type::SFX, b);
    e.RunFrames(10, kDt);
    sc->PauseAllSfx(true);
    // The isPaused flag lies beside the source, not in it. It marks as busy a source that by its
    // own isPlaying looks free.
    EXPECT_TRUE(sc->sfxSource[0].isPaused && sc->sfxSource[1].isPaused);
    EXPECT_FALSE(pool(0).isPlaying());

    sc->Play(Type::SFX, c);
    ASSERT_EQ(sc->sfxSource.size(), 3u) << "paused sources are busy: c takes a new one";
    EXPECT_EQ(pool(2).clip(), c.AudioClip);
    sc->Play(Type::SFX, d);
    EXPECT_EQ(Holders(*sc, d), 0) << "pool full of paused and playing sources";
    EXPECT_EQ(pool(0).clip(), nullptr) << "the scan cleared the paused sources";

    sc->PauseAllSfx(false);
    // The scan dropped the clip and with it the position, so a request made during a pause costs
    // the paused effects their resumption.
    EXPECT_FALSE(pool(0).isPlaying()) << "resuming a cleared source plays nothing";
    // c began after the pause and was never part of it: it has kept playing throughout.
    EXPECT_TRUE(pool(2).isPlaying());
    sc->Play(Type::SFX, d);
    // With the pause lifted the cleared source counts as free again, so d goes there and the pool
    // stays at three.
    EXPECT_EQ(pool(0).clip(), d.AudioClip);
}

TEST_F(SoundFixture, PauseWithoutARequestInBetweenResumesWhereItStopped) {
    Info a = Entry("a", 2);
    sc->Play(Type::SFX, a);
    e.RunFrames(30, kDt);
    sc->PauseAllSfx(true);
    // The clock runs for another 0.5 s while the source is paused, yet its position stays at 0.5
    // s. No play request comes in between, so no scan clears the clip.
    e.RunFrames(30, kDt);
    sc->PauseAllSfx(false);
    EXPECT_TRUE(pool(0).isPlaying());
    EXPECT_NEAR(pool(0).time(), 0.5f, 0.02f);
    EXPECT_FALSE(sc->sfxSource[0].isPaused);
}

TEST_F(SoundFixture, StopOfAnEffectStopsOnlyTheFirstSourceHoldingIt) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        Info a = Entry("a", 2), b = Entry("b", 2);
        sc->Play(Type::SFX, a);
        sc->Play(Type::SFX, b);
        // Written straight to the source because the controller would not make this second copy: a
        // repeat of a goes to the source already holding it.
        pool(1).SetClip(a.AudioClip);  // a second copy, put there by hand
        pool(1).Play();
        if (paused) sc->PauseAllSfx(true);
        sc->Stop(Type::SFX, a);
        EXPECT_EQ(pool(0).clip(), nullptr);
        EXPECT_FALSE(pool(0).isPlaying() || pool(0).isPaused());
        // Stopping must lower the pause flag too, or the emptied source would go on counting as
        // busy.
        EXPECT_FALSE(sc->sfxSource[0].isPaused);
        EXPECT_EQ(pool(1).clip(), a.AudioClip);
        EXPECT_EQ(sc->sfxSource[1].isPaused, paused);
        // In the paused pass this resumes the second copy, and in the other pass it must do no
        // harm. Either way the copy is playing afterwards.
        sc->PauseAllSfx(false);
        EXPECT_TRUE(pool(1).isPlaying());
        // Frees the second source for the next pass, which expects a on the first source and b on
        // the second.
        pool(1).Stop();
    }
}

TEST_F(SoundFixture, StopOfMusicOrOcclusionStopsOnlyItsOwnClip) {
    Info theme = Entry("theme", 5), other = Entry("other", 5), wind = Entry("wind", 5);
    sc->Play(Type::Music, theme);
    sc->Play(Type::Occlusion, wind);
    // Stop compares the channel's own clip with the entry. A request for a clip that the channel
    // does not hold leaves it running, even if another channel is playing that clip.
    sc->Stop(Type::Music, other);
    sc->Stop(Type::Music, wind);  // the occlusion clip, asked of the music channel
    EXPECT_TRUE(sc->musicSource->isPlaying() && sc->oclussionSource->isPlaying());
    sc->Stop(Type::Music, theme);
    EXPECT_EQ(sc->musicSource->clip(), nullptr);
    EXPECT_FALSE(sc->musicSource->isPlaying());
    sc->Stop(Type::Occlusion, wind);
    EXPECT_EQ(sc->oclussionSource->clip(), nullptr);
}

TEST_F(SoundFixture, FadeOutLowersTheVolumeOverItsTimeThenClearsAndRestores) {
    Info theme = Entry("theme", 10);
    theme.stopType = Info::StopType::Fadeout;
    theme.fadeOutTime = 0.5f;
    sc->Play(Type::Music, theme);
    sc->musicSource->volume = 0.8f;
    // The entry's stopType turns this Stop into a fade. 0.5 s is 30 steps, and the first is taken
    // inside the call, leaving 29/30 of 0.8.
    sc->Stop(Type::Music, theme);  // fades: the first step is taken at once
    EXPECT_NEAR(sc->musicSource->volume, 0.8f * (1 - 1 / 30.f), 1e-4);
    // With the first step that makes 15 of 30, so the volume is half of 0.8.
    e.RunFrames(14, kDt);  // 0.25 s in
    EXPECT_NEAR(sc->musicSource->volume, 0.4f, 1e-3);
    // 28 of 30 steps are done, leaving about 0.053. The clip has to stay on the source until the
    // fade is over.
    e.RunFrames(13, kDt);
    EXPECT_EQ(sc->musicSource->clip(), theme.AudioClip) << "still fading";
    EXPECT_GT(sc->musicSource->volume, 0);
    e.RunFrames(5, kDt);
    EXPECT_EQ(sc->musicSource->clip(), nullptr);
    EXPECT_FALSE(sc->musicSource->isPlaying());
    // The original volume is put back after the clip is cleared; otherwise the next music on this
    // source would start silent.
    EXPECT_FLOAT_EQ(sc->musicSource->volume, 0.8f);
}

TEST_F(SoundFixture, FadeOutOfZeroSecondsClearsAtOnceOnWhicheverChannelHoldsTheClip) {
    for (Type t : {Type::Music, Type::Occlusion, Type::SFX}) {
        SCOPED_TRACE(int(t));
        Info x = Entry("x", 5);
        sc->Play(t, x);
        // Only the chosen branch is evaluated. That matters for pool(0), which throws while no
        // effect source exists, as in the first two passes.
        engine::AudioSource& s =
            t == Type::Music ? *sc->musicSource : t == Type::Occlusion ? *sc->oclussionSource : pool(0);
        s.volume = 0.7f;
        // FadeOutSound is given no channel, so it has to find the source by its clip. With no time
        // to fade it clears at once and still restores the volume of 0.7.
        sc->FadeOutSound(x);
        EXPECT_EQ(s.clip(), nullptr);
        EXPECT_FLOAT_EQ(s.volume, 0.7f);
    }
}

TEST_F(SoundFixture, FadeOutOfAnEntryNoSourceHoldsDoesNothing) {
    Info theme = Entry("theme", 5), other = Entry("other", 5);
    // A time above zero matters here: a fade started by mistake would still be running and would
    // raise the routine count.
    other.fadeOutTime = 1;
    sc->Play(Type::Music, theme);
    const auto routines = e.routines().Count();
    sc->FadeOutSound(other);
    sc->FadeOutSound(nullptr);
    EXPECT_EQ(e.routines().Count(), routines);
    e.RunFrames(5, kDt);
    EXPECT_FLOAT_EQ(sc->musicSource->volume, 1);
}

TEST_F(SoundFixture, MusicVolumeTransitionMovesTheVolumeInRealTimeAndMayStop) {
    Info theme = Entry("theme", 10);
    e.time().timeScale = 0;
    // Nothing was playing before, so the call also starts the music. The volume then moves from 1
    // towards 0.2 over 0.5 s.
    sc->MusicVolumeTransition(theme, 0.2f, 0.5f, true, false);
    EXPECT_EQ(sc->musicSource->clip(), theme.AudioClip);
    e.RunFrames(15, kDt);  // 16 steps of 1/60 s of real time
    // One step is taken in the call and 15 in the frames. 16/60 s is 0.533 of the time, so the
    // volume has fallen by 0.533 * 0.8 to about 0.573.
    EXPECT_NEAR(sc->musicSource->volume, 1 - 16 / 60.f / 0.5f * 0.8f, 1e-3);
    e.RunFrames(20, kDt);
    EXPECT_EQ(sc->musicSource->clip(), nullptr) << "stopPlaying ends it";
    // Unlike a fade-out, this leaves the source at the target volume, so later music starts at 0.2
    // unless something raises it.
    EXPECT_NEAR(sc->musicSource->volume, 0.2f, 1e-4);
}

TEST_F(SoundFixture, MusicTransitionFadesThroughSilenceToTheNewMusic) {
    Info theme = Entry("theme", 10), fight = Entry("fight", 10);
    sc->Play(Type::Music, theme);
    // The 1 s is split into two halves of about 30 steps, one down and one up. The clip is
    // exchanged at the bottom, where the volume is near 0.
    sc->MusicTransition(fight, 1);
    e.RunFrames(29, kDt);
    EXPECT_EQ(sc->musicSource->clip(), theme.AudioClip);
    EXPECT_LT(sc->musicSource->volume, 0.05f);
    e.RunFrames(2, kDt);
    EXPECT_EQ(sc->musicSource->clip(), fight.AudioClip);
    // More than the 30 frames the rise needs, so the volume is back at exactly 1.
    e.RunFrames(35, kDt);
    EXPECT_FLOAT_EQ(sc->musicSource->volume, 1);
}

TEST_F(SoundFixture, PlaysNamedEffectsIgnoringCaseAndIgnoresUnknownNames) {
    sc->audioData->sfx().push_back(Entry("Whoosh"));
    sc->Play("nothing");
    // An unknown name takes no source. The match below proves that the stored spelling is found
    // from a request in another case.
    EXPECT_TRUE(sc->sfxSource.empty());
    sc->Play("WHOOSH");
    ASSERT_EQ(sc->sfxSource.size(), 1u);
    EXPECT_EQ(pool(0).clip()->name, "Whoosh");
}

TEST_F(SoundFixture, VolumeSwitchesAreInverted) {
    auto& mixer = e.audio().mixer();
    // Starts at a value no volume here takes, so the check below passes only if GetFloat really
    // writes to it.
    float db = 1;
    sc->SetSfxVolume(true);
    ASSERT_TRUE(mixer.GetFloat("sfxVol", db));
    EXPECT_NEAR(db, -80, 1e-3);
    // By the usual formula -80 dB would be a factor of 0.0001, so an exact 0 means the group
    // treats that level as full silence.
    EXPECT_EQ(mixer.sfx.gain(), 0) << "true silences";
    EXPECT_EQ(mixer.music.gain(), 1) << "the other group is untouched";
    sc->SetSfxVolume(false);
    EXPECT_EQ(mixer.sfx.volumeDb, 0);
    sc->SetMusicVolume(true);
    EXPECT_NEAR(mixer.music.volumeDb, -80, 1e-3);
    EXPECT_EQ(mixer.music.gain(), 0);
    sc->SetMusicVolume(false);
    EXPECT_EQ(mixer.music.gain(), 1);
}

TEST_F(SoundFixture, TogglesAreBoundToTheVolumesAndMoveTogether) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reversed" : "plain");
        auto* s1 = e.CreateGameObject("sfx1")->AddComponent<engine::Toggle>();
        auto* s2 = e.CreateGameObject("sfx2")->AddComponent<engine::Toggle>();
        auto* m1 = e.CreateGameObject("music1")->AddComponent<engine::Toggle>();
        // Puts the first toggle in the state opposite to the one expected after initialization, so
        // a call that changed nothing would fail.
        s1->SetIsOn(reverse);
        sc->sfxVolume = {s1, s2};
        sc->musicVolume = {m1};
        sc->reverseOnOffToggle = reverse;
        sc->InitializeSoundSettings();
        auto& mixer = e.audio().mixer();
        // Both passes begin silent. With the plain meaning that is "on", because the volume
        // switches silence on true; reversed, it is "off".
        EXPECT_EQ(s1->isOn(), !reverse);
        EXPECT_EQ(s2->isOn(), !reverse);
        EXPECT_EQ(m1->isOn(), !reverse);
        // The second pass inherits an audible music group from the last click of the first, so
        // initialization must set the mixer and not just the toggles.
        EXPECT_EQ(mixer.sfx.gain(), 0);
        EXPECT_EQ(mixer.music.gain(), 0);

        s2->Click();  // the plain switch now reads "off" = audible; reversed, "on" = audible
        EXPECT_EQ(s1->isOn(), reverse) << "every effect toggle follows";
        EXPECT_EQ(mixer.sfx.gain(), 1);
        EXPECT_EQ(mixer.music.gain(), 0) << "the music is its own switch";

        // The click comes from the other toggle this time: either one drives the group, and its
        // partner follows.
        s1->Click();
        EXPECT_EQ(s2->isOn(), !reverse);
        EXPECT_EQ(mixer.sfx.gain(), 0);
        m1->Click();
        EXPECT_EQ(mixer.music.gain(), 1);
    }
}

TEST_F(SoundFixture, CharacterDrawsThroughDataUseTheEngineRandom) {
    QV::Sound::Data::CharacterSound cs;
    cs.type = QV::Sound::Data::CharacterType::player;
    cs.punchSFX() = {{Entry("p1"), 0}, {Entry("p2"), 0}};
    sc->audioData->CharacterSounds().push_back(cs);
    // The fixture's first step ran before this character existed. This call gives its entries
    // weights and binds the random source, without which the getter draws nothing.
    sc->SetUp();
    auto* player = sc->Data().GetCharacterSound(QV::Sound::Data::CharacterType::player);
    ASSERT_NE(player, nullptr);
    const Info* first = player->GetPunchSFX();
    ASSERT_NE(first, nullptr);
    // The first draw leaves its entry at 0 and the other at 100, so the second must differ
    // whatever number comes up.
    EXPECT_NE(player->GetPunchSFX(), first);
    sc->Play(Type::SFX, first);
    EXPECT_EQ(pool(0).clip(), first->AudioClip);
}
