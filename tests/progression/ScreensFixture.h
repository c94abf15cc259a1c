// The whole game scene opened on its title, with recorders for both
// analytics services and silent clips for the catalogue entries the screens
// play, so tests press the screens' buttons like a finger and read what the
// rules did.
#pragma once

#include <string>

#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/MainFighter.h"
#include "fixtures/FightFixture.h"
#include "game/screens/GameScene.h"
#include "game/controls/TutorialControls.h"
#include "hud/GameplayUI.h"
#include "hud/Tutorial.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progression/UIController.h"
#include "platform/Audio.h"
#include "platform/analytics_sdk/FirstAnalyticsRecorder.h"
#include "platform/analytics_sdk/SecondAnalyticsRecorder.h"
#include "progression/ChoseLevel.h"
#include "progression/Options.h"
#include "progression/UpgradeUI.h"
#include "save/SaveSystem.h"
#include "sound/SoundController.h"

namespace screens_test {

struct ScreensFixture : fight_test::FightFixture {
    engine::analytics::FirstAnalyticsRecorder& first =
        engine::Services::Install<engine::analytics::FirstAnalyticsRecorder>(e.services().firstAnalytics);
    engine::analytics::SecondAnalyticsRecorder& second =
        engine::Services::Install<engine::analytics::SecondAnalyticsRecorder>(e.services().secondAnalytics);

    // The title scene, with a silent clip behind each entry the screens play.
    void Open() {
        Build(0);
        auto& data = QV::Sound::SoundController::Instance->Data();
        for (auto* entry : {&data.themeMusic, &data.levelMusic, &data.buttonClickSFX, &data.upgradeButtonClickSFX,
                            &data.buttonNegativeClickSFX, &data.mainAnim1, &data.mainAnim2, &data.mainAnim3}) {
            entry->AudioClip = engine::AudioClip::Silent(entry == &data.themeMusic   ? "theme"
                                                         : entry == &data.levelMusic ? "level"
                                                                                      : "sfx",
                                                         entry == &data.themeMusic || entry == &data.levelMusic ? 30 : 0.5f);
        }
    }

    UIController& ui() const { return *scene->screens; }
    ChoseLevel& map() const { return *ui().chooseLevelScript; }
    UpgradeUI& upgrades() const { return *ui().upgradeScript; }
    Options& options() const { return *ui().optionsScript; }
    const game::ScreenButtons& buttons() const { return scene->buttons; }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

    // Taps the middle of `b` and steps the two frames a tap takes; false when it is not on screen.
    bool Press(const engine::Ref<engine::Button>& b) {
        if (!b || !b->gameObject().activeInHierarchy()) return false;
        const auto at = game::GameScene::ScreenCenter(b->gameObject());
        if (!at) return false;
        TapAt(*at);
        Frames(2);
        return true;
    }
    bool Press(const engine::Ref<engine::Toggle>& t) {
        if (!t || !t->gameObject().activeInHierarchy()) return false;
        TapAt(*game::GameScene::ScreenCenter(t->gameObject()));
        Frames(2);
        return true;
    }
    // The clip on the music channel, empty when none.
    std::string Music() const {
        const auto* sc = QV::Sound::SoundController::Instance.get();
        if (!sc || !sc->musicSource || !sc->musicSource->clip() || !sc->musicSource->isPlaying()) return {};
        return sc->musicSource->clip()->name;
    }
    int FirstEvents(const std::string& name) const {
        int n = 0;
        for (const auto& ev : first.events) n += ev == name;
        return n;
    }
    bool SentFinish(const std::string& json) const {
        for (const auto& ev : second.sent)
            if (ev.name == "level_finish" && ev.json == json) return true;
        return false;
    }
};

}  // namespace screens_test
