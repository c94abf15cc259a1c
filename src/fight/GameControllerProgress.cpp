// The controller's side of the save file: loading the progress at start,
// copying it back before each save, and folding the saved stars into the
// level list.
#include "fight/GameController.h"
#include "fight/InputManager.h"
#include "platform/Log.h"
#include "fight/GameControllerHud.h"
#include "save/SaveSystem.h"
#include "sound/SoundController.h"

using QV::Sound::SoundController;

void GameController::LoadData() {
    SaveSystem::LoadGame(engine().services());
    if (SoundController::Instance) SoundController::Instance->Data().SetUp();
    const ::SaveData& d = SaveSystem::currentSaveData;
    incomeCoinsNum = d.coinsNum;
    increaseCoinsUpgrade = d.incomeUpgrade;
    startingLives = d.lives;
    finalRangeUpgrade = d.rangeDistance;
    rangeUpgradeNum = d.rageNum;
    levelReach = d.levelReach;
    lvl1Tutorial = d.lvl1Tutorial;
    lvl2Tutorial = d.lvl2Tutorial;
    lvl3Tutorial = d.lvl3Tutorial;
    lvl4Tutorial = d.lvl4Tutorial;
    upgradeTutorial = d.upgradeTutorial;
    LoadLevelsData();
    GameControllerHud::ShowProgress(*this);
    if (InputManager::Instance) InputManager::Instance->Setup();
}

void GameController::SaveData() {
    ::SaveData& d = SaveSystem::currentSaveData;
    d.coinsNum = incomeCoinsNum;
    d.lives = startingLives;
    d.rangeDistance = finalRangeUpgrade;
    d.rageNum = rangeUpgradeNum;
    d.incomeUpgrade = increaseCoinsUpgrade;
    d.firstTimePlay = false;
    d.levelReach = levelReach;
    d.lvl1Tutorial = lvl1Tutorial;
    d.lvl2Tutorial = lvl2Tutorial;
    d.lvl3Tutorial = lvl3Tutorial;
    d.lvl4Tutorial = lvl4Tutorial;
    d.upgradeTutorial = upgradeTutorial;
    SaveSystem::SaveGame(engine().services());
}

void GameController::LoadLevelsData() {
    for (const Level_Data& e : SaveSystem::currentSaveData.levels) {
        // An entry for a level this build does not have is not trusted.
        if (e.lvlIndex < 0 || e.lvlIndex >= static_cast<int>(levels.size())) {
            engine::Debug::LogWarning("SaveSystem: SaveGame.qv: lvlIndex " + std::to_string(e.lvlIndex) +
                                      " is not one of the " + std::to_string(levels.size()) + " levels, entry ignored");
            continue;
        }
        levels[e.lvlIndex].stars = e.stars;
        totalStars += e.stars;
    }
}
