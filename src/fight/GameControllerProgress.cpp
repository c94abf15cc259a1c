// The controller's side of the save file: loading the progress at start,
// copying it back before each save, and folding the saved stars into the
// level list.
#include "fight/GameController.h"
#include "fight/FightScreens.h"
#include "fight/InputManager.h"
#include "fight/ProgressFields.h"
#include "platform/Log.h"
#include "fight/GameControllerHud.h"
#include "save/SaveFields.h"
#include "save/SaveSystem.h"
#include "sound/SoundController.h"

using QV::Sound::SoundController;

void GameController::LoadData() {
    SaveSystem::LoadGame(engine().services());
    if (SoundController::Instance) SoundController::Instance->Data().SetUp();
    for (const ProgressField& f : kProgressFields)
        std::visit([&](auto p) { this->*p.second = SaveSystem::currentSaveData.*p.first; }, f);
    LoadLevelsData();
    GameControllerHud::ShowProgress(*this);
    if (InputManager::Instance) InputManager::Instance->Setup();
}

void GameController::SaveData() {
    for (const ProgressField& f : kProgressFields)
        std::visit([&](auto p) { SaveSystem::currentSaveData.*p.first = this->*p.second; }, f);
    SaveSystem::currentSaveData.firstTimePlay = false;
    SaveSystem::SaveGame(engine().services());
}

void GameController::Update() { SaveSystem::ReportFailedWrites(); }

void GameController::LoadLevelsData() {
    // An entry for a level this build does not have is not trusted, and is
    // dropped from the record so the next save does not write it back.
    std::erase_if(SaveSystem::currentSaveData.levels, [&](const Level_Data& e) {
        if (e.lvlIndex >= 0 && e.lvlIndex < static_cast<int>(levels.size())) return false;
        engine::Debug::LogWarning("SaveSystem: SaveGame.qv: lvlIndex " + std::to_string(e.lvlIndex) +
                                  " is not one of the " + std::to_string(levels.size()) + " levels, entry dropped");
        return true;
    });
    for (const Level_Data& e : SaveSystem::currentSaveData.levels) {
        levels[e.lvlIndex].stars = e.stars;
        totalStars = AddToCounter(totalStars, e.stars);
    }
}

bool GameController::CampaignComplete() const { return !levels.empty() && levels.back().stars > 0; }

bool GameController::IsLastLevel(int level) const {
    return !levels.empty() && level == static_cast<int>(levels.size());
}

CampaignTotals GameController::Totals() const {
    CampaignTotals t;
    t.levels = static_cast<int>(levels.size());
    for (const LevelGroup& g : levels)
        if (g.stars > 0) ++t.levelsWon;
    t.stars = totalStars;
    t.maxStars = AddToCounter(0, t.levels * 3);
    t.coins = incomeCoinsNum;
    return t;
}
