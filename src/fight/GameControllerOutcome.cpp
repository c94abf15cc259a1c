// The level outcome: the win check and its settlement (stars, map locks,
// coins, save, reports, the win jingle and the delayed panel), the ad
// rewards, leaving a level and the next-level button. Coins, levels reached
// and stars saturate at the save's counter maximum (WinSettlement).
#include <algorithm>

#include "analytics/FirebaseAnalyticsEvents.h"
#include "analytics/LevelAnalytics.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/GameControllerHud.h"
#include "fight/MainFighter.h"
#include "fight/FightLinks.h"
#include "fight/FightScreens.h"
#include "fight/WinSettlement.h"
#include "platform/Log.h"
#include "save/SaveFields.h"
#include "save/SaveSystem.h"
#include "sound/SoundController.h"

using QV::Analytics::LevelAnalytics;
using QV::Analytics::LevelResult;
using QV::FirebaseAnalytics::FirebaseAnalyticsEvents;
using QV::Sound::SoundController;

void GameController::isLevelComplete() {
    const bool quotaDone = enemyController && enemyController->enemiesToDestory == 0;
    const bool bossDown = bossEndsLevel && bossLives == 0;
    if (!quotaDone && !survival && !bossDown) return;

    GameState = gameState::win;
    FirebaseAnalyticsEvents::LogDependentEvent("lv_" + std::to_string(lvlLoad) + "_finished_win",
                                               FirebaseAnalyticsEvents::LogType::Regular_Or_Ftu,
                                               FirebaseAnalyticsEvents::Suffix::none, false);
    canClick = false;

    // Stars: a win, no miss, no life lost. The level keeps its best result.
    const int index = activeLevel - 1;
    const bool known = index >= 0 && index < static_cast<int>(levels.size());
    const int old = known ? levels[index].stars : 0;
    const WinSettlement won = SettleWin({old, currentLevelStars, misses, GameControllerHud::HeroLives(*this),
                                         startingLives, totalStars, levelReach, incomeCoinsNum, currentLevelCoins,
                                         increaseCoinsUpgrade, comboStrike});
    currentLevelStars = won.currentLevelStars;
    levelReach = won.levelReach;
    int improvedIndex = -1;
    if (won.newBest) {
        totalStars = won.totalStars;
        if (known) levels[index].stars = currentLevelStars;
        auto& entries = SaveSystem::currentSaveData.levels;
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Level_Data& e) { return e.lvlIndex == index; });
        if (it != entries.end())
            it->stars = currentLevelStars;
        else
            entries.push_back({currentLevelStars, index});
        improvedIndex = index;
    }

    // Coins: the attacks already paid; the win adds the income bonus and the combo.
    incomeCoinsNum = won.incomeCoinsNum;
    GameControllerHud::ShowWin(*this, improvedIndex, won.incomeBonus);

    LevelAnalytics::ReportLevelFinish(engine(), lvlLoad, LevelResult::win);
    StartCoroutine(FinishLeevelSound());
    SaveData();
    StartCoroutine(WaitWinDialog());
}

engine::Routine GameController::FinishLeevelSound() {
    co_await engine::Seconds{1};
    if (SoundController::Instance)
        SoundController::Instance->Play(QV::Sound::Data::Type::Music, SoundController::Instance->Data().levelComplete);
}

engine::Routine GameController::WaitWinDialog() {
    fight_links::SetSettingsInteractable(false);
    co_await engine::Seconds{2.2f};
    // A hero defeated during the wait (a survival level's countdown ends
    // while an enemy is upon him) gets the failed panel instead: the defeat
    // shows it, frees the settings button and tears the level down 2.2 s
    // after the last life. Torn down here, the defeat's routine went with the
    // level and no panel showed.
    if (MainFighter* hero = mainFighter.get(); hero && hero->dead) co_return;
    fight_links::SetSettingsInteractable(true);
    if (enemyController && enemyController->mainfighterAlive) GameControllerHud::ShowLevelComplete(true);
    DestroyLevel();
}

void GameController::DoubleReward() {
    const DoubleRewardPay pay = PayDoubleReward(incomeCoinsNum, currentLevelCoins, increaseCoinsUpgrade);
    incomeCoinsNum = pay.incomeCoinsNum;
    currentLevelCoins = pay.currentLevelCoins;
    GameControllerHud::ShowDoubledReward(*this, pay.levelIncome);
}

void GameController::AdCoinsReward(int coins) {
    incomeCoinsNum = AddToCounter(incomeCoinsNum, coins);
    GameControllerHud::ShowCoins(incomeCoinsNum);
}

void GameController::LogLvlLeave() {
    FirebaseAnalyticsEvents::LogDependentEvent("lv_" + std::to_string(lvlLoad) + "_finished_leave",
                                               FirebaseAnalyticsEvents::LogType::Regular_Or_Ftu,
                                               FirebaseAnalyticsEvents::Suffix::none, false);
    LevelAnalytics::ReportLevelFinish(engine(), lvlLoad, LevelResult::leave);
}

void GameController::FindNextLevel() {
    FightScreens* ui = FightScreens::current.get();
    const Level* chosen = ui ? ui->Hooks().ChosenLevel() : nullptr;
    if (!chosen) return;
    for (std::size_t j = 0; j < levels.size(); ++j) {
        if (chosen->name != levels[j].level.name) continue;
        const std::size_t next = j + 1;
        if (next >= levels.size()) return;  // the last level has no successor
        if (totalStars < levels[next].level.requiresStars) {
            if (!infoActive) StartCoroutine(StarsInfoPopUp());
            engine::Debug::Log("<color=cyan> Treba ti jos zvezdica </color>");
            return;
        }
        if (SoundController::Instance) SoundController::Instance->FadeOutSound(SoundController::Instance->Data().themeMusic);
        GameControllerHud::ShowLoading(true);
        GameControllerHud::ShowLevelComplete(false);
        NextLevel(static_cast<int>(next));
        return;
    }
}

void GameController::NextLevel(int index) {
    if (index < 0 || index >= static_cast<int>(levels.size())) return;
    const Level lvl = levels[index].level;  // a copy: LoadLevel may not keep a reference into the list
    if (FightScreens* ui = FightScreens::current.get()) ui->Hooks().SetChosenLevel(lvl);
    LoadLevel(lvl);
    StartCoroutine(TurnOffLoading());
}

engine::Routine GameController::StarsInfoPopUp() {
    infoActive = true;
    if (starsInfo) starsInfo->SetActive(true);
    co_await engine::Seconds{2};
    infoActive = false;
    if (starsInfo) starsInfo->SetActive(false);
}
