// HUD, hero and camera writes of the controller.
#include "fight/GameControllerHud.h"

#include <string>

#include "fight/CameraFollow.h"
#include "fight/GameController.h"
#include "fight/MainFighter.h"
#include "fight/MainFighterController.h"
#include "fight/FightLinks.h"
#include "hud/LevelComplete.h"
#include "save/SaveFields.h"

using engine::ui::SetActive;
using engine::ui::SetText;

// Copies the controller's state to the fight HUD, the hero, the camera follower and the screens
// around the fight; HeroLives goes the other way and reads the hero's lives back. Targets are
// looked up on each call and skipped when missing, so a level can load without them. Values are
// taken as they stand at the call, so the controller must update its fields first.
void GameControllerHud::ResetCombo(GameController& gc) {
    GameplayUI* hud = fight_links::Hud();
    if (!hud) return;
    // With no colours configured the labels keep their present colour, and index 0 is not read.
    if (!hud->comboColors.empty()) {
        if (hud->comboText) hud->comboText->color = hud->comboColors[0];
        if (hud->comboStrikeText) hud->comboStrikeText->color = hud->comboColors[0];
    }
    if (hud->comboObject) hud->comboObject->localScale = {1, 1, 1};
    hud->ShowComboTier(0);
    SetText(hud->comboStrikeText, gc.comboStrike);
    SetText(hud->coinsText, gc.incomeCoinsNum);
}

void GameControllerHud::FollowHero(const engine::Ref<engine::GameObject>& heroRoot) {
    if (CameraFollow* follow = CameraFollow::instance.get()) follow->mainFighter = heroRoot;
}

void GameControllerHud::ShowLevelPanels(GameController& gc) {
    GameplayUI* hud = fight_links::Hud();
    if (!hud) return;
    // Survival is tested first, so a level that is both survival and boss shows the countdown.
    if (gc.survival) {
        SetActive(hud->enemyNumber, false);
        SetActive(hud->timerObj, true);
    } else {
        SetActive(hud->enemyNumber, !gc.bossLevel);
        SetActive(hud->timerObj, false);
    }
}

void GameControllerHud::ShowAllMisses() {
    if (GameplayUI* hud = fight_links::Hud())
        for (auto& m : hud->misses) SetActive(m, true);
}

void GameControllerHud::SetStartingLives(GameController& gc, const engine::Ref<MainFighter>& hero) {
    // Comes before the HUD check, so the hero gets his lives even when there is no HUD.
    if (hero) hero->lives = gc.startingLives;
    GameplayUI* hud = fight_links::Hud();
    if (!hud) return;
    SetText(hud->lifeText, gc.startingLives);
    // Markers beyond the starting lives keep whatever state they had.
    for (int i = 0; i < gc.startingLives && i < static_cast<int>(hud->lives.size()); ++i)
        SetActive(hud->lives[static_cast<std::size_t>(i)], true);
}

void GameControllerHud::SetEnemyNumberText(int enemiesLeft) {
    if (GameplayUI* hud = fight_links::Hud()) SetText(hud->enemyNumberText, enemiesLeft);
}

void GameControllerHud::SetUpTapHandler(const engine::Ref<MainFighterController>& handler) {
    if (handler) handler->SetUp();
}

// 0 is a real count for a hero who is present, so a missing one needs a value of its own.
int GameControllerHud::HeroLives(GameController& gc) {
    MainFighter* hero = gc.mainFighter.get();
    return hero ? hero->lives : -1;
}

// --- the screens around the fight ---

void GameControllerHud::ShowLoading(bool on) {
    if (FightScreens* ui = FightScreens::current.get()) SetActive(ui->loading, on);
}

void GameControllerHud::ShowLevelComplete(bool on) {
    if (FightScreens* ui = FightScreens::current.get()) SetActive(ui->levelComplete, on);
}

// LoadData calls this after LoadLevelsData, since the star total and the campaign check depend on
// the stars merged there.
void GameControllerHud::ShowProgress(const GameController& gc) {
    FightScreens* ui = FightScreens::current.get();
    if (!ui) return;
    ui->Hooks().LoadUpgradeData();
    ui->Hooks().ShowSavedStars();
    ui->Hooks().OpenReachedLevels();
    ui->Hooks().ShowCoins(gc.incomeCoinsNum);
    ui->Hooks().ShowTotalStars(gc.totalStars);
    ui->Hooks().ShowCampaignDone(gc.CampaignComplete());
}

// isLevelComplete calls this once the new stars and coins are in the controller's fields.
void GameControllerHud::ShowWin(const GameController& gc, int improvedIndex, int income) {
    FightScreens* ui = FightScreens::current.get();
    if (!ui) return;
    LevelComplete* panel = ui->levelCompeteScript.get();
    if (panel) engine::ui::SetInteractable(panel->adButton, true);
    // The index is -1 when the win did not beat the level's best, and its map button then keeps
    // the stars it shows.
    if (improvedIndex >= 0) ui->Hooks().ShowLevelStars(improvedIndex, gc.currentLevelStars);
    if (panel)
        for (std::size_t i = 0; i < panel->stars.size(); ++i)
            SetActive(panel->stars[i], static_cast<int>(i) < gc.currentLevelStars);
    ui->Hooks().OpenReachedLevels();
    SetText(ui->levelCoins, gc.currentLevelCoins);
    SetText(ui->levelIncome, income);
    SetText(ui->comboCoins, gc.comboStrike);
    ui->Hooks().ShowCoins(gc.incomeCoinsNum);
    ui->Hooks().ShowTotalStars(gc.totalStars);
    ShowCampaignEnd(gc);
    ui->Hooks().ShowCampaignDone(gc.CampaignComplete());
}

void GameControllerHud::ShowCampaignEnd(const GameController& gc) {
    FightScreens* ui = FightScreens::current.get();
    if (!ui) return;
    // Null tells the hook that this was not the last level. It is sent each time, so totals shown
    // earlier do not stay on the panel.
    if (!gc.IsLastLevel(gc.activeLevel)) {
        ui->Hooks().ShowCampaignEnd(nullptr);
        return;
    }
    const CampaignTotals totals = gc.Totals();
    // The totals live on this stack frame, so the pointer is valid only during the call.
    ui->Hooks().ShowCampaignEnd(&totals);
}

// DoubleReward stores the new amounts before calling this, so the labels and the campaign totals
// agree.
void GameControllerHud::ShowDoubledReward(const GameController& gc, int levelIncome) {
    if (FightScreens* ui = FightScreens::current.get()) {
        SetText(ui->levelCoins, gc.currentLevelCoins);
        SetText(ui->levelIncome, levelIncome);
    }
    ShowCoins(gc.incomeCoinsNum);
    ShowCampaignEnd(gc);  // the totals count the doubled coins
}

void GameControllerHud::ShowCoins(int coins) {
    if (FightScreens* ui = FightScreens::current.get()) ui->Hooks().ShowCoins(coins);
}
