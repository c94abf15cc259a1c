// Restart, quit, the quit report and the theme music of the screens.
#include "progression/UIController.h"

#include "analytics/FirebaseAnalyticsEvents.h"
#include "analytics/LevelAnalytics.h"
#include "fight/GameController.h"
#include "hud/GameplayUI.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UiWrites.h"
#include "progression/ChoseLevel.h"
#include "progression/Options.h"
#include "sound/SoundController.h"

using QV::Analytics::LevelAnalytics;
using QV::Analytics::LevelResult;
using QV::FirebaseAnalytics::FirebaseAnalyticsEvents;
using QV::Sound::SoundController;

// Moves the player between the fight, the settings and the map while keeping the level, GameState
// and countdownHeld_ in step. RestartLevel and LeaveLevel make their reports before the level is
// destroyed. The quit report depends on GameState alone, so a level left early must stop being in
// the playing state. OpenSettings and CloseSettings work as a pair, with countdownHeld_ carrying
// the stopped countdown from one to the other.
void UIController::Awake() {
    instance = this;
    current = this;
    engine().services().application.quitting.Subscribe([this] { OnApplicationQuit(); }, this);
}

void UIController::OnDestroy() {
    // The subscription's lambda holds this, so it must be removed before the component is gone;
    // the pointer given to Subscribe is the key. The removal is skipped while the engine itself is
    // tearing down.
    if (!engine().tearingDown()) engine().services().application.quitting.Unsubscribe(this);
}

void UIController::RestartLevel() {
    GameController* gc = GameController::instance.get();
    ChoseLevel* map = chooseLevelScript.get();
    if (!gc || !map || !map->choosenLvl) return;
    const Level lvl = *map->choosenLvl;
    if (GameController::GameState == gameState::playing) {
        FirebaseAnalyticsEvents::LogDependentEvent("lv_" + std::to_string(lvl.level) + "_finished_restart",
                                                   FirebaseAnalyticsEvents::LogType::Regular_Or_Ftu,
                                                   FirebaseAnalyticsEvents::Suffix::none, false);
        LevelAnalytics::ReportLevelFinish(engine(), gc->lvlLoad, LevelResult::restart);
    }
    engine::ui::SetActive(settings, false);
    gc->DestroyLevel();
    gc->LoadLevel(lvl);
    StartCoroutine(CloseLoadingAndPlay());
}

engine::Routine UIController::CloseLoadingAndPlay() {
    co_await engine::Seconds{2};
    if (loading) loading->SetActive(false);
}

void UIController::QuitApplication() { engine().services().application.Quit(); }

void UIController::MainMenuMusicOn() {
    if (!optionsScript || !optionsScript->musicOn) return;
    engine::Debug::Log("<color=red> MUSIC ON </color>");
    StartCoroutine(playThemeMusic());
}

engine::Routine UIController::playThemeMusic() {
    co_await engine::Seconds{0.5f};
    if (SoundController::Instance)
        SoundController::Instance->Play(QV::Sound::Data::Type::Music, SoundController::Instance->Data().themeMusic);
}

void UIController::BackToMap() {
    for (auto* screen : {&levelComplete, &levelFilded, &settings, &help, &upgradeScreen, &wardrobe, &mainScreen, &loading})
        engine::ui::SetActive(*screen, false);
    if (GameController* gc = GameController::instance.get()) {
        if (gc->gameplayActive) gc->DestroyLevel();
        // Strikes pay coins during a fight, and only a win writes the map: a
        // level lost or left would leave the map's balance behind.
        ShowCoins(gc->incomeCoinsNum);
        ShowTotalStars(gc->totalStars);
    }
    engine::ui::SetActive(chooseLevel, true);
    MainMenuMusicOn();
}

void UIController::LeaveLevel() {
    GameController* gc = GameController::instance.get();
    if (gc && gc->gameplayActive) {
        // Runs while the level still stands; BackToMap tears it down afterwards.
        gc->LogLvlLeave();
        // The level is over: the quit report must not report it a second time.
        GameController::GameState = gameState::lost;
    }
    BackToMap();
}

void UIController::OnApplicationQuit() {
    if (GameController::GameState != gameState::playing) return;
    // A session ended for another in the same run (a watch from the map) is
    // no close of the game: the player's real quit reports it.
    if (engine().services().application.switching) return;
    const GameController* gc = GameController::instance.get();
    LevelAnalytics::ReportLevelFinish(engine(), gc ? gc->lvlLoad : 0, LevelResult::game_closed);
}
