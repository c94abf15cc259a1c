// The game controller: controls bound by the screens, level loading and
// teardown. The outcome is in GameControllerOutcome.cpp, the progress in
// GameControllerProgress.cpp.
#include "fight/GameController.h"

#include "analytics/FirebaseAnalyticsEvents.h"
#include "analytics/LevelAnalytics.h"
#include "fight/EnemyController.h"
#include "fight/GameControllerHud.h"
#include "fight/LeftTriggerZone.h"
#include "fight/LevelCotroller.h"
#include "fight/QVTimerScript.h"
#include "fight/RightTriggerZone.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Log.h"
#include "fight/FightLinks.h"
#include "sound/SoundController.h"

using QV::FirebaseAnalytics::FirebaseAnalyticsEvents;
using QV::Sound::SoundController;

namespace {

// Carries a level from load to teardown. LoadLevel resets the run state, clones the level template
// and takes the spawner and hero from the clone's LevelCotroller; DestroyLevel removes the clone
// again. In between, the setters that reach the spawner do nothing when there is none, and
// StopGameplay and ActivateGameplay act only while gameplayActive is set. Start loads the saved
// progress first, because LoadLevel reads the starting lives and the range upgrade from it.
void EnableTrigger(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<engine::BoxTrigger2D>()) t->SetEnabled(on);
}

}  // namespace

void GameController::Awake() {
    instance = this;
    // GameState is static, so without this it would keep the outcome left by an earlier
    // controller.
    GameState = gameState::playing;  // a new controller is a new run
}

void GameController::Start() { LoadData(); }

// --- controls ---------------------------------------------------------------

void GameController::SetCanMove(bool canMove) {
    if (enemyController) enemyController->canMove = canMove;
}

void GameController::SetCanClick(bool canClickBool) { canClick = canClickBool; }

// survivalPause remembers the kind of the loaded level. A survival level can be switched off and
// on again, while on any other level the call is ignored.
void GameController::SetSurvival(bool survivalBool) {
    if (survivalPause) survival = survivalBool;
}

void GameController::HoldCountdown(bool held) { countdownHeld = held; }

// A missing spawner counts as a living hero, so it does not stop the clock.
bool GameController::CountdownRuns() const {
    return survival && !pauseGameplay && !countdownHeld && (!enemyController || enemyController->mainfighterAlive);
}

void GameController::SetLeftClick(bool eneabledCollider) {
    if (enemyController) EnableTrigger(enemyController->leftClickArea, eneabledCollider);
}

void GameController::SetRightClick(bool eneabledCollider) {
    if (enemyController) EnableTrigger(enemyController->rightClickArea, eneabledCollider);
}

// pauseGameplay also stops the survival clock, through CountdownRuns.
void GameController::StopGameplay() {
    if (!gameplayActive) return;
    if (enemyController) enemyController->canMove = false;
    pauseGameplay = true;
}

void GameController::ActivateGameplay() {
    if (!gameplayActive) return;
    if (enemyController) enemyController->canMove = true;
    pauseGameplay = false;
}

// --- loading and teardown ---------------------------------------------------

void GameController::LoadLevel(const Level& lvl) {
    // The hook runs before any field is reset, so the controller still holds the previous level's
    // values here.
    if (FightScreens* ui = FightScreens::current.get()) ui->Hooks().LevelLoaded();
    GameState = gameState::playing;
    FirebaseAnalyticsEvents::LogDependentEvent("lv_" + std::to_string(lvl.level) + "_start",
                                               FirebaseAnalyticsEvents::LogType::Regular_Or_Ftu,
                                               FirebaseAnalyticsEvents::Suffix::none, true);
    lvlLoad = lvl.level;
    QV::Analytics::LevelAnalytics::ReportLevelStart(engine(), lvlLoad);
    gameplayActive = true;
    pauseGameplay = false;
    StartCoroutine(PlayGameplaySound());
    // An index outside the list shows no backdrop. The others are not switched off here;
    // DestroyLevel does that.
    if (lvl.background >= 0 && lvl.background < static_cast<int>(backgrounds.size()) && backgrounds[lvl.background])
        backgrounds[lvl.background]->SetActive(true);
    activeLevel = lvl.level;
    currentLevelStars = 0;
    survival = lvl.survival;
    survivalPause = lvl.survival;
    bossLevel = lvl.bossLevel;
    bossScale = lvl.bossScale;
    // isLevelComplete takes 0 as a beaten boss, so ordinary levels need -1 or they would count as
    // won at once.
    bossLives = lvl.bossLevel ? lvl.bossLives : -1;
    bossEndsLevel = true;
    comboStrike = 0;
    // Writes comboStrike into its label, so it has to follow the reset above.
    GameControllerHud::ResetCombo(*this);
    timerFinish = false;
    countdownHeld = false;
    if (FightScreens* ui = FightScreens::current.get(); ui && ui->timerScripts)
        ui->timerScripts->timer = lvl.timerDuration * 60;

    level = levelInstance ? engine().Instantiate(levelInstance) : nullptr;
    LevelCotroller* c = level ? level->GetComponentInChildren<LevelCotroller>(true) : nullptr;
    if (!c) {
        engine::Debug::LogError("GameController: the level template has no LevelCotroller");
        return;
    }
    GameControllerHud::FollowHero(c->MainFighterParent);
    enemyController = c->enemyController;
    mainFighter = c->mainFighter;
    // Picks the panels from survival and bossLevel, which must be set by now.
    GameControllerHud::ShowLevelPanels(*this);
    misses = kStartMisses;
    GameControllerHud::ShowAllMisses();
    currentLevelCoins = 0;
    GameControllerHud::SetStartingLives(*this, c->mainFighterScript);

    // The range upgrade pushes each zone's outer edge out by r; the inner edge stays.
    const float r = finalRangeUpgrade;
    auto shift = [](engine::GameObject& o, float dx) { o.SetPosition(o.position() + engine::Vec3{dx, 0, 0}); };
    // These objects are moved, not stretched, so they take the full r.
    if (c->leftRangeUpgrade) shift(*c->leftRangeUpgrade, -r);
    if (c->rightRangeUpgrade) shift(*c->rightRangeUpgrade, r);
    auto widen = [r, &shift](engine::Component* zone, float dir) {
        if (!zone) return;
        // Half the growth goes into the centre and all of it into the width. At scale 1, a left
        // zone centred on -2 with width 2 spans -3 to -1; r = 1 gives centre -2.5 and width 3, so
        // -4 to -1.
        shift(zone->gameObject(), dir * r / 2);
        if (auto* t = zone->gameObject().GetComponent<engine::BoxTrigger2D>()) t->size.x += r;
    };
    widen(c->leftTriggerZone.get(), -1);
    widen(c->rightTriggerZone.get(), +1);

    // Runs last, when the lives, misses and zones of the clone are already set.
    c->LevelInitialization(lvl);
}

void GameController::DestroyLevel() {
    // Switches off the whole list, so it need not know which backdrop was shown.
    for (auto& b : backgrounds)
        if (b) b->SetActive(false);
    if (fight_links::MusicOn() && SoundController::Instance)
        SoundController::Instance->FadeOutSound(SoundController::Instance->Data().levelMusic);
    if (level) engine().Destroy(level.get());
    gameplayActive = false;
    if (FightScreens* ui = FightScreens::current.get()) ui->Hooks().LevelRemoved();
}

// The music switch is read after the wait, so a change during that second still counts.
engine::Routine GameController::PlayGameplaySound() {
    co_await engine::Seconds{1};
    if (fight_links::MusicOn() && SoundController::Instance)
        SoundController::Instance->Play(QV::Sound::Data::Type::Music, SoundController::Instance->Data().levelMusic);
}

engine::Routine GameController::TurnOffLoading() {
    co_await engine::Seconds{2};
    GameControllerHud::ShowLoading(false);
}
