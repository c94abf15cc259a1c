// The fight HUD, pinned to the frame's edges so it stays inside it at any
// width: lives (hearts) and misses at the top left, enemies left or the
// countdown at the top centre, coins and the settings button at the top
// right, the combo below the centre badge. Every figure has its word.
#include "fight/GameController.h"
#include "game/controls/BadgeFit.h"
#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneUi.h"
#include "game/tuning/Tunables.h"
#include "hud/GameplayUI.h"
#include "platform/Image.h"
#include "platform/UiRect.h"

namespace game::screens {

using engine::GameObject;
using engine::Vec2;

namespace {

engine::Text* Caption(engine::Engine& e, GameObject* badge, Vec2 at, const char* word) {
    engine::Text* t = ui::Label(e, "Caption", badge, at, word, ui::Type().caption);
    t->color = ui::Colors().muted;
    return t;
}

}  // namespace

GameplayUI* BuildHud(engine::Engine& e, GameObject* canvas, const Tunables& t) {
    using ui::Pin;
    const Palette& c = ui::Colors();
    const float number = ui::Type().number;
    GameObject* hudObj = ui::Fill(e, "Gameplay", canvas);
    auto* hud = hudObj->AddComponent<GameplayUI>();
    hud->comboColors = t.comboColors;
    hud->comboScale = t.comboScale;

    GameObject* livesBadge = ui::Badge(e, "LivesBadge", hudObj, {270, -65}, {500, 90}, Pin::TopLeft);
    Caption(e, livesBadge, {-185, 0}, "LIVES");
    hud->lifeText = ui::Label(e, "LifeText", livesBadge, {-100, 0}, "3", number);
    for (int i = 0; i < 10; ++i) {
        engine::Text* heart = ui::Label(e, "Life", livesBadge, {-50.0f + 30 * i, 0}, "\u2665", 36);
        heart->color = c.danger;
        heart->gameObject().SetActive(false);
        hud->lives.push_back(&heart->gameObject());
    }

    GameObject* missBadge = ui::Badge(e, "MissesBadge", hudObj, {270, -165}, {500, 90}, Pin::TopLeft);
    Caption(e, missBadge, {-170, 0}, "MISSES");
    for (int i = 0; i < GameController::kStartMisses; ++i) {
        const int col = i % 10, row = i / 10;
        hud->misses.push_back(ui::Decal(e, "Miss", missBadge, {-80.0f + 33 * col, 16.0f - 32 * row}, {24, 24}, c.text));
    }

    GameObject* enemies = ui::Badge(e, "EnemyNumber", hudObj, {0, -65}, {320, 90}, Pin::Top);
    Caption(e, enemies, {-65, 0}, "ENEMIES");
    hud->enemyNumberText = ui::Label(e, "EnemyNumberText", enemies, {95, 0}, "0", number);
    hud->enemyNumber = enemies;
    GameObject* timer = ui::Badge(e, "Timer", hudObj, {0, -65}, {320, 90}, Pin::Top);
    Caption(e, timer, {-90, 0}, "TIME");
    hud->timerObj = timer;
    hud->timerObj->SetActive(false);

    hud->comboObject = ui::Rect(e, "Combo", hudObj, {0, -230}, {400, 160}, Pin::Top);
    // The tier colours (yellow, orange) on an outlined dark badge like every
    // HUD figure: on the dusk sky they did not read. It grows and shakes with them.
    GameObject* comboBadge = ui::Badge(e, "ComboBadge", hud->comboObject.get(), {0, -20}, {320, 172});
    // Opaque: the reddest tiers need the dark behind them even over a white sky.
    comboBadge->Find("Box")->GetComponent<engine::Image>()->color.a = 1;
    hud->comboStrikeText = ui::Label(e, "ComboStrikeText", hud->comboObject.get(), {0, 25}, "0", 64);
    hud->comboText = ui::Label(e, "ComboText", hud->comboObject.get(), {0, -30}, "COMBO", 32);
    hud->comboTierText = ui::Label(e, "ComboTierText", hud->comboObject.get(), {0, -78}, "", 38);
    hud->comboTierText->raycastTarget = false;
    hud->comboTierWords = {"", "GOOD", "GREAT", "SUPER", "AWESOME", "UNSTOPPABLE"};
    auto* fit = comboBadge->AddComponent<BadgeFit>();
    fit->labels = {hud->comboStrikeText, hud->comboText, hud->comboTierText};
    fit->minSize = {200, 0};

    GameObject* coinsBadge = ui::Badge(e, "CoinsBadge", hudObj, {-290, -65}, {280, 90}, Pin::TopRight);
    Caption(e, coinsBadge, {-65, 0}, "COINS");
    hud->coinsText = ui::Label(e, "CoinsText", coinsBadge, {75, 0}, "0", number);
    hud->coinsText->color = c.accent;
    hud->settingsButton = ui::ButtonAt(e, "SettingsButton", hudObj, {-80, -60}, {100, 100}, "II");
    auto* pin = hud->settingsButton->gameObject().GetComponent<engine::UiRect>();
    pin->anchorMin = pin->anchorMax = {1, 1};
    return hud;
}

}  // namespace game::screens
