// What the screen controller answers to the fight through UIControllerHooks:
// the settings' switches and the map widgets the fight writes at load and at a win.
#include <string>

#include "progression/ChoseLevel.h"
#include "progression/Options.h"
#include "progression/UIController.h"
#include "progression/UpgradeUI.h"
#include "platform/UiWrites.h"
#include "hud/GameplayUI.h"

// Lets the fight read the settings' switches and drive the map, HUD and complete panel without
// knowing those components. Switch queries go to optionsScript, the level's own widgets to
// gameplay, and map and coin widgets to chooseLevelScript. A reference that is not set turns a
// call into nothing, and a query into false or null, so scenes without some screens still work.
// The chosen level is kept on the map component, not here.
bool UIController::MusicOn() const { return optionsScript && optionsScript->musicOn; }

bool UIController::SoundOn() const { return optionsScript && optionsScript->soundOn; }

void UIController::LevelLoaded() {
    for (auto* screen : {&mainScreen, &chooseLevel, &upgradeScreen, &help}) engine::ui::SetActive(*screen, false);
    if (gameplay) gameplay->gameObject().SetActive(true);
}

void UIController::LevelRemoved() {
    if (gameplay) gameplay->gameObject().SetActive(false);
}

void UIController::LoadUpgradeData() {
    if (upgradeScript) upgradeScript->LoadUpgradeData();
}

void UIController::ShowLevelStars(int index, int stars) {
    if (chooseLevelScript) chooseLevelScript->ShowButtonStars(index, stars);
}

void UIController::ShowSavedStars() {
    if (chooseLevelScript) chooseLevelScript->LoadStars();
}

void UIController::OpenReachedLevels() {
    if (chooseLevelScript) chooseLevelScript->LoadLocker();
}

// The same balance stands on the map and on the upgrade screen, so one call after a purchase keeps
// both labels equal.
void UIController::ShowCoins(int coins) {
    if (!chooseLevelScript) return;
    engine::ui::SetText(chooseLevelScript->coinTextCooseLevel, coins);
    engine::ui::SetText(chooseLevelScript->coinTextUpgrade, coins);
}

void UIController::ShowTotalStars(int stars) {
    if (chooseLevelScript) engine::ui::SetText(chooseLevelScript->totalStars, stars);
}

// Null both without a map component and while nothing is chosen on it, so callers must check
// before reading.
const Level* UIController::ChosenLevel() const {
    return chooseLevelScript && chooseLevelScript->choosenLvl ? &*chooseLevelScript->choosenLvl : nullptr;
}

void UIController::SetChosenLevel(const Level& lvl) {
    if (chooseLevelScript) chooseLevelScript->choosenLvl = lvl;
}

// A null `end` is an ordinary win: caption and NEXT on, campaign face off; otherwise all three
// flip. With 12 of 15 levels, 30 of 45 stars and 900 coins the text reads "12/15 LEVELS   30/45
// STARS   900 COINS".
void UIController::ShowCampaignEnd(const CampaignTotals* end) {
    engine::ui::SetActive(levelCompleteCaption, !end);
    engine::ui::SetActive(campaignEnd, end != nullptr);
    engine::ui::SetActive(completeNext, !end);
    if (end && campaignTotals)
        campaignTotals->text = std::to_string(end->levelsWon) + "/" + std::to_string(end->levels) + " LEVELS   " +
                               std::to_string(end->stars) + "/" + std::to_string(end->maxStars) + " STARS   " +
                               std::to_string(end->coins) + " COINS";
}

void UIController::ShowCampaignDone(bool done) {
    if (chooseLevelScript) chooseLevelScript->ShowCampaignDone(done);
}
