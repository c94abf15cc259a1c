// The panels of the fight: loading (the level coming and a fill bar), level
// complete (curved caption, three stars earned in order, labelled coins,
// income bonus and combo bonus, Retry / Map / Next apart), level failed
// (Retry, Map), the survival countdown's digits and the level banner.
#include "fight/QVTimerScript.h"
#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneUi.h"
#include "game/controls/LevelBanner.h"
#include "game/controls/LoadingPanel.h"
#include "hud/GameplayUI.h"
#include "hud/LevelComplete.h"
#include "hud/TimerReadout.h"
#include "platform/UiRect.h"
#include "platform/UiWrites.h"
#include "progression/Options.h"
#include "progression/UIController.h"

namespace game::screens {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

// An end panel: an outlined box that the fight shows and hides whole.
GameObject* EndPanel(engine::Engine& e, const char* name, GameObject* canvas) {
    GameObject* edge = ui::Panel(e, name, canvas, {0, 0}, {1008, 708}, ui::Colors().edge);
    ui::Decal(e, "Box", edge, {0, 0}, {1000, 700}, ui::Colors().panel);
    return edge;
}

// A label aligned to one side of a rect `width` wide centred at `at`.
engine::Text* Aligned(engine::Engine& e, GameObject* parent, const char* name, Vec2 at, float width,
                      const std::string& text, float size, engine::TextAlignment align) {
    engine::Text* t = ui::Label(e, name, parent, at, text, size);
    t->gameObject().GetComponent<engine::UiRect>()->size.x = width;
    t->alignment = align;
    return t;
}

// One labelled figure of the complete panel: the word on the left, the number on the right.
engine::Text* Figure(engine::Engine& e, GameObject* panel, float y, const char* word) {
    Aligned(e, panel, "Caption", {-120, y}, 500, word, ui::Type().caption * 1.2f, engine::TextAlignment::MiddleLeft)
        ->color = ui::Colors().muted;
    engine::Text* n = Aligned(e, panel, "Value", {230, y}, 260, "0", ui::Type().number, engine::TextAlignment::MiddleRight);
    n->color = ui::Colors().accent;
    return n;
}

void BuildLoading(engine::Engine& e, GameObject* canvas, UIController& screens) {
    const Palette& c = ui::Colors();
    GameObject* loading = ui::Screen(e, "Loading", canvas, c.backdrop);
    ui::Label(e, "Text", loading, {0, 60}, "LOADING...", ui::Type().heading)->color = c.accent;
    auto* panel = loading->AddComponent<LoadingPanel>();
    panel->levelText = ui::Label(e, "Level", loading, {0, -40}, "", ui::Type().body);
    GameObject* track = ui::Badge(e, "Bar", loading, {0, -150}, {808, 40});
    // The fill grows from the track's left end.
    GameObject* fill = ui::Decal(e, "Fill", track, {0, 0}, {800, 24}, c.accent);
    auto* r = fill->GetComponent<engine::UiRect>();
    r->anchorMin = r->anchorMax = {0, 0.5f};
    r->pivot = {0, 0.5f};
    r->anchoredPosition = {4, 0};
    fill->localScale.x = 0;
    panel->bar = fill;
    loading->SetActive(false);
    screens.loading = loading;
}

void BuildBanner(engine::Engine& e, GameObject* canvas, UIController& screens) {
    // On the floor, below the fighters.
    GameObject* banner = ui::Badge(e, "LevelBanner", canvas, {0, -300}, {900, 150});
    auto* b = canvas->AddComponent<LevelBanner>();
    b->numberText = ui::Label(e, "Number", banner, {0, 32}, "LEVEL 1", ui::Type().caption * 1.3f);
    b->numberText->color = ui::Colors().accent;
    b->nameText = ui::Label(e, "Name", banner, {0, -28}, "", ui::Type().heading * 0.85f);
    b->banner = banner;
    b->loading = screens.loading;
    b->banner->SetActive(false);
}

}  // namespace

void BuildFightPanels(engine::Engine& e, GameObject* canvas, UIController& screens, GameplayUI& hud) {
    BuildLoading(e, canvas, screens);

    GameObject* complete = EndPanel(e, "LevelComplete", canvas);
    auto* lc = complete->AddComponent<LevelComplete>();
    for (int i = 0; i < 3; ++i) {
        // An outline star under each filled one: earned stars differ in shape, not only in colour.
        // Close enough together that the x2 button beside them keeps its distance.
        const Vec2 at{-175.0f + 175 * i, i == 1 ? 145.0f : 125.0f};
        ui::Label(e, "StarSlot", complete, at, "\u2606", 170)->color = ui::Colors().muted;
        GameObject* s = ui::Rect(e, "Star", complete, at, {170, 170});
        ui::Label(e, "Fill", s, {0, 0}, "\u2605", 170)->color = ui::Colors().accent;
        s->SetActive(false);
        lc->stars.push_back(s);
    }
    screens.levelCoins = Figure(e, complete, 10, "COINS");
    screens.levelIncome = Figure(e, complete, -60, "INCOME BONUS");
    screens.comboCoins = Figure(e, complete, -130, "COMBO BONUS");
    // The rewarded-ad button waits for the ads: until then it is not shown.
    lc->adButton = ui::ButtonAt(e, "DoubleReward", complete, {390, 150}, {160, 90}, "x2");
    lc->adButton->gameObject().SetActive(false);
    complete->SetActive(false);
    screens.levelComplete = complete;
    screens.levelCompeteScript = lc;

    GameObject* failed = EndPanel(e, "LevelFailed", canvas);
    ui::Label(e, "Message", failed, {0, 130}, "Defeated", ui::Type().heading * 1.3f)->color = ui::Colors().danger;
    // The session writes what cost the lives and what would help (ReplayExplainer's tally).
    ui::Label(e, "Reason", failed, {0, 20}, "no lives left", ui::Type().body * 0.85f);
    ui::Label(e, "Advice", failed, {0, -120}, "", ui::Type().body * 0.75f)->color = ui::Colors().muted;
    failed->SetActive(false);
    screens.levelFilded = failed;

    // The countdown writes four hidden digits; the readout shows them as "M:SS".
    GameObject* timerObj = ui::Rect(e, "SurvivalTimer", hud.timerObj.get(), {60, 0}, {200, 80});
    auto* timer = timerObj->AddComponent<QVTimerScript>();
    auto* readout = timerObj->AddComponent<TimerReadout>();
    engine::Ref<engine::Text>* digits[] = {&timer->firstMinute, &timer->secondMinute, &timer->firstSecond,
                                           &timer->secondSecond};
    engine::Ref<engine::Text>* shown[] = {&readout->firstMinute, &readout->secondMinute, &readout->firstSecond,
                                          &readout->secondSecond};
    for (int i = 0; i < 4; ++i) {
        *digits[i] = *shown[i] = ui::Label(e, "Digit", timerObj, {0, 0}, "0");
        (*digits[i])->gameObject().SetActive(false);
    }
    readout->readout = ui::Label(e, "Readout", timerObj, {0, 0}, "0:00", ui::Type().number);
    screens.timerScripts = timer;

    BuildBanner(e, canvas, screens);
    screens.optionsScript = e.CreateGameObject("Options", canvas)->AddComponent<Options>();
}

void BuildPanelButtons(engine::Engine& e, UIController& screens, ScreenButtons& out) {
    Ref<UIController> uiRef = &screens;
    auto retry = [uiRef] {
        if (!uiRef) return;
        engine::ui::SetActive(uiRef->levelComplete, false);
        engine::ui::SetActive(uiRef->levelFilded, false);
        uiRef->RestartLevel();
    };
    auto toMap = [uiRef] { if (uiRef) uiRef->BackToMap(); };
    GameObject* complete = screens.levelComplete.get();
    // The arc's top stays inside the panel's border, BIG TEXT included.
    engine::Text* caption = ui::Label(e, "Caption", complete, {0, 268}, "LEVEL COMPLETE", ui::Type().heading);
    caption->color = ui::Colors().accent;
    ui::Curve(caption, 30);
    screens.levelCompleteCaption = &caption->gameObject();
    // After the campaign's last level: a title of its own and the game's totals in place of NEXT.
    GameObject* end = ui::Rect(e, "CampaignEnd", complete, {0, 0}, {1000, 700});
    engine::Text* endCaption = ui::Label(e, "Caption", end, {0, 268}, "GAME COMPLETE", ui::Type().heading);
    endCaption->color = ui::Colors().accent;
    ui::Curve(endCaption, 30);
    screens.campaignTotals = ui::Label(e, "Totals", end, {0, -192}, "", ui::Type().caption);
    // NEXT's place says there is no level after this one.
    GameObject* theEnd = ui::Badge(e, "TheEnd", end, {330, -270}, {260, 110});
    ui::Label(e, "Text", theEnd, {0, 0}, "THE END", ui::Type().button)->color = ui::Colors().accent;
    end->SetActive(false);
    screens.campaignEnd = end;
    // Apart, each its own button: 70 reference px between them.
    out.completeRetry = ui::ButtonAt(e, "RetryButton", complete, {-330, -270}, {260, 110}, "RETRY");
    out.completeMap = ui::ButtonAt(e, "MapButton", complete, {0, -270}, {260, 110}, "MAP");
    out.completeNext = ui::ButtonAt(e, "NextButton", complete, {330, -270}, {260, 110}, "NEXT \u25B6");
    screens.completeNext = &out.completeNext->gameObject();
    ui::OnPress(out.completeRetry.get(), retry);
    ui::OnPress(out.completeMap.get(), toMap);
    // NEXT is bound once the controller it asks exists (GameScene::Build).
    GameObject* failed = screens.levelFilded.get();
    out.failedRetry = ui::ButtonAt(e, "RetryButton", failed, {-200, -260}, {320, 110}, "RETRY");
    out.failedMap = ui::ButtonAt(e, "MapButton", failed, {200, -260}, {320, 110}, "MAP");
    ui::OnPress(out.failedRetry.get(), retry);
    ui::OnPress(out.failedMap.get(), toMap);
}

}  // namespace game::screens
