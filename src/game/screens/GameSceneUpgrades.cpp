// The upgrade screen: three ten-step tracks, prices, buy buttons, notices,
// the purchase burst, the pointer until dismissed, back to the map.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneUi.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "progression/ChoseLevel.h"
#include "progression/UIController.h"
#include "progression/UpgradeTutorial.h"
#include "progression/UpgradeUI.h"

namespace game::screens {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Ref;

namespace {
constexpr float kBurstY = -430;                  // the figures' chests
constexpr engine::Vec2 kBurstReach{120, 62};     // how far the sparks fly: the strip under the INCOME row
constexpr int kBurstSparks = 8;                  // per figure
constexpr float kBurstSeconds = 0.6f;            // as long as the figures' cheer
}  // namespace

void BuildUpgrades(engine::Engine& e, GameObject* canvas, GameObject* scripts, UIController& screens,
                   const UpgradeTracks& tracks, ScreenButtons& out) {
    const Palette& c = ui::Colors();
    GameObject* screen = ui::Screen(e, "Upgrades", canvas, c.backdrop);
    auto* up = scripts->AddComponent<UpgradeUI>();
    ui::Label(e, "UpgradesTitle", screen, {0, 470}, "UPGRADES", ui::Type().heading)->color = c.accent;
    screens.chooseLevelScript->coinTextUpgrade = ui::Counter(e, screen, "Coins", {760, 470}, "COINS");

    struct Row {
        const char* name;
        const char* effect;  // what a step gives, so the track is not told by its colour
        Ref<engine::Text>* price;
        Ref<GameObject>* info;
        Ref<GameObject>* button;
        Ref<Button>* press;
        Color color;
    };
    const Row rows[] = {
        {"LIFE", "+1 life a level", &up->healthPrice, &up->healthInfo, &up->healthButton, &out.buyLife, c.danger},
        {"RANGE", "longer reach", &up->rangePrice, &up->rangeInfo, &up->rangeButton, &out.buyRange, c.button},
        {"INCOME", "+10% coins at a win", &up->incomePrice, &up->incomeInfo, &up->incomeButton, &out.buyIncome, c.accent},
    };
    std::vector<Ref<GameObject>> icons[3];
    for (int r = 0; r < 3; ++r) {
        const float y = 260.0f - 260 * r;
        GameObject* rowObj = ui::Rect(e, rows[r].name, screen, {0, y}, {1920, 200});
        ui::Label(e, "Name", rowObj, {-780, 15}, rows[r].name, ui::Type().body);
        ui::Label(e, "Effect", rowObj, {-780, -35}, rows[r].effect, ui::Type().caption * 0.8f)->color = c.muted;
        for (int s = 0; s < UpgradeTracks::kSteps; ++s) {
            ui::Decal(e, "Slot", rowObj, {-560.0f + 75 * s, 0}, {62, 62}, c.empty);
            GameObject* icon = ui::Decal(e, "Icon", rowObj, {-560.0f + 75 * s, 0}, {50, 50}, rows[r].color);
            icon->SetActive(false);
            icons[r].push_back(icon);
        }
        ui::Label(e, "PriceCaption", rowObj, {330, 40}, "price", ui::Type().caption * 0.8f)->color = c.muted;
        *rows[r].price = ui::Label(e, "Price", rowObj, {330, -10}, "0", ui::Type().number);
        (*rows[r].price)->color = c.accent;
        Button* buy = ui::ButtonAt(e, "BuyButton", rowObj, {600, 0}, {240, 110}, "BUY");
        *rows[r].button = &buy->gameObject();
        *rows[r].press = buy;
        GameObject* info = ui::Decal(e, "NotEnoughCoins", rowObj, {600, 95}, {420, 60}, c.danger);
        ui::Label(e, "Text", info, {0, 0}, "not enough coins", ui::Type().caption);
        info->SetActive(false);
        *rows[r].info = info;
    }
    for (int s = 0; s < UpgradeTracks::kSteps; ++s) {
        const auto i = static_cast<std::size_t>(s);
        up->lives.push_back({icons[0][i], tracks.life.at(i).upgradePrice});
        up->ranges.push_back({icons[1][i], tracks.range.at(i).upgradeRange, tracks.range.at(i).upgradePrice});
        up->incomes.push_back({icons[2][i], tracks.income.at(i).upgradePrice});
    }
    Ref<UpgradeUI> u = up;
    // The buy buttons play their own sounds (an upgrade or a refusal).
    ui::OnPress(out.buyLife.get(), [u] { if (u) u->UpgradeLives(); }, false);
    ui::OnPress(out.buyRange.get(), [u] { if (u) u->UpgradeRange(); }, false);
    ui::OnPress(out.buyIncome.get(), [u] { if (u) u->UpgradeIncome(); }, false);

    // Five hero figures celebrate a purchase.
    engine::Ref<engine::skeleton::SkeletonGraphic>* figures[] = {&up->upgradeHero, &up->hero1, &up->hero2, &up->hero3,
                                                                 &up->hero4};
    for (int f = 0; f < 5; ++f) {
        // Skeletons are in world units (the hero stands about 2.9 tall): 45 reference px a unit.
        GameObject* fig = ui::Rect(e, "HeroFigure", screen, {-450.0f + 300 * f, -490}, {120, 200});
        fig->localScale = {45, 45, 1};
        auto* g = fig->AddComponent<engine::skeleton::SkeletonGraphic>();
        g->dataPath = "skeletons/hero.json";
        g->initialAnimation = "idle";
        g->loop = true;
        *figures[f] = g;
    }
    // The animator stays on an object that is always active; the burst it
    // shows comes and goes: solid sparks fly out from each figure's chest and
    // shrink away, inside the figures' strip (a see-through square once grew
    // over the INCOME row).
    GameObject* effectHost = ui::Rect(e, "UpgradeEffect", screen, {0, kBurstY}, {1920, 2 * kBurstReach.y + 40});
    GameObject* sparks = ui::Rect(e, "Burst", effectHost, {0, 0}, {1920, 2 * kBurstReach.y + 40});
    std::vector<engine::PropertyCurve> curves{ui::Key("Burst", "active", {{0, 1}, {kBurstSeconds, 0}})};
    for (int f = 0; f < 5; ++f) {
        const std::string fig = "F" + std::to_string(f);
        ui::Rect(e, fig.c_str(), sparks, {-450.0f + 300 * f, 0}, {0, 0});
        GameObject* figObj = sparks->Find(fig);
        for (int s = 0; s < kBurstSparks; ++s) {
            const std::string name = "S" + std::to_string(s);
            GameObject* spark = ui::Decal(e, name.c_str(), figObj, {0, 0}, {22, 22}, s % 2 ? c.text : c.accent);
            spark->localRotation = 45;
            const float a = 6.2831853f * (static_cast<float>(s) + 0.5f * static_cast<float>(f % 2)) / kBurstSparks;
            const float dx = kBurstReach.x * std::cos(a), dy = kBurstReach.y * std::sin(a);
            const std::string path = "Burst/" + fig + "/" + name;
            // Fast out, easing to a stop as they shrink.
            const float t1 = kBurstSeconds * 0.35f, t2 = kBurstSeconds;
            curves.push_back(ui::Key(path, "localPosition.x", {{0, 0}, {t1, dx * 0.7f}, {t2, dx}}));
            curves.push_back(ui::Key(path, "localPosition.y", {{0, 0}, {t1, dy * 0.7f}, {t2, dy}}));
            curves.push_back(ui::Key(path, "localScale", {{0, 1.2f}, {t1, 1}, {t2, 0.2f}}));
        }
    }
    sparks->SetActive(false);
    auto burst = std::make_shared<engine::AnimatorController>();
    burst->Add({"burst", kBurstSeconds, false, std::move(curves), {}}, "upgradeOn");
    ui::AddAnimator(effectHost, burst);
    up->upgradeEffect = effectHost;

    out.upgradesBack = ui::ButtonAt(e, "BackButton", screen, {-800, -440}, {240, 110}, "MAP");
    Ref<UIController> uiRef = &screens;
    ui::OnPress(out.upgradesBack.get(), [uiRef] { if (uiRef) uiRef->BackToMap(); });

    // The pointer on the first buy button, until dismissed once.
    auto pulse = std::make_shared<engine::AnimatorController>();
    pulse->Add({"pulse", 0.8f, true, {ui::Key("", "localScale", {{0, 1}, {0.4f, 1.12f}, {0.8f, 1}})}, {}}, "startTutorial");
    pulse->Add({"still", 0, false, {ui::Key("", "localScale", {{0, 1}})}, {}}, "endTutorial");
    ui::AddAnimator(&out.buyLife->gameObject(), pulse);
    // Above the button it points at, clear of it at the pulse's largest and of the coins badge.
    GameObject* pointer = ui::Badge(e, "UpgradePointer", screen, {580, 380}, {700, 76});
    ui::Label(e, "Text", pointer, {-95, 0}, "buy upgrades here \u25BC", ui::Type().button);
    out.upgradePointerOk = ui::ButtonAt(e, "PointerOk", pointer, {270, 0}, {140, 62}, "OK");
    pointer->SetActive(false);
    auto* tut = screen->AddComponent<UpgradeTutorial>();
    tut->tutorialObject = pointer;
    tut->upgradeButton = &out.buyLife->gameObject();
    Ref<UpgradeTutorial> t = tut;
    ui::OnPress(out.upgradePointerOk.get(), [t] { if (t) t->DisableUpgradeTutorial(); });

    screen->SetActive(false);
    screens.upgradeScreen = screen;
    screens.upgradeScript = up;
}

}  // namespace game::screens
