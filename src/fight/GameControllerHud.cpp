// HUD, hero and camera writes of the controller.
#include "fight/GameControllerHud.h"

#include <string>

#include "fight/CameraFollow.h"
#include "fight/GameController.h"
#include "fight/MainFighter.h"
#include "fight/MainFighterController.h"
#include "progression/GameplayUI.h"

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void GameControllerHud::ResetCombo(GameController& gc) {
    GameplayUI* hud = gc.gameplayUI.get();
    if (!hud) return;
    if (!hud->comboColors.empty()) {
        if (hud->comboText) hud->comboText->color = hud->comboColors[0];
        if (hud->comboStrikeText) hud->comboStrikeText->color = hud->comboColors[0];
    }
    if (hud->comboObject) hud->comboObject->localScale = {1, 1, 1};
    SetText(hud->comboStrikeText, std::to_string(gc.comboStrike));
    SetText(hud->coinsText, std::to_string(gc.incomeCoinsNum));
}

void GameControllerHud::FollowHero(const engine::Ref<engine::GameObject>& heroRoot) {
    if (CameraFollow* follow = CameraFollow::instance.get()) follow->mainFighter = heroRoot;
}

void GameControllerHud::ShowLevelPanels(GameController& gc) {
    GameplayUI* hud = gc.gameplayUI.get();
    if (!hud) return;
    if (gc.survival) {
        SetActive(hud->enemyNumber, false);
        SetActive(hud->timerObj, true);
    } else {
        SetActive(hud->enemyNumber, !gc.bossLevel);
        SetActive(hud->timerObj, false);
    }
}

void GameControllerHud::ShowAllMisses(GameController& gc) {
    if (GameplayUI* hud = gc.gameplayUI.get())
        for (auto& m : hud->misses) SetActive(m, true);
}

void GameControllerHud::SetStartingLives(GameController& gc, const engine::Ref<MainFighter>& hero) {
    if (hero) hero->lives = gc.startingLives;
    GameplayUI* hud = gc.gameplayUI.get();
    if (!hud) return;
    SetText(hud->lifeText, std::to_string(gc.startingLives));
    // Markers beyond the starting lives keep whatever state they had.
    for (int i = 0; i < gc.startingLives && i < static_cast<int>(hud->lives.size()); ++i)
        SetActive(hud->lives[static_cast<std::size_t>(i)], true);
}

void GameControllerHud::SetEnemyNumberText(GameController& gc, int enemiesLeft) {
    if (GameplayUI* hud = gc.gameplayUI.get()) SetText(hud->enemyNumberText, std::to_string(enemiesLeft));
}

void GameControllerHud::SetSettingsInteractable(GameController& gc, bool on) {
    if (GameplayUI* hud = gc.gameplayUI.get())
        if (hud->settingsButton) hud->settingsButton->interactable = on;
}

void GameControllerHud::SetUpTapHandler(const engine::Ref<MainFighterController>& handler) {
    if (handler) handler->SetUp();
}

int GameControllerHud::HeroLives(GameController& gc) {
    MainFighter* hero = gc.mainFighter.get();
    return hero ? hero->lives : -1;
}
