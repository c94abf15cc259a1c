// The map: pages of ten level buttons (stars, lock, path, star need,
// notice), the coins and the star total, Upgrades / Settings / Help.
#include <memory>
#include <string>

#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneUi.h"
#include "platform/UiRect.h"
#include "progression/ChoseLevel.h"
#include "progression/UIController.h"

namespace game::screens {

using engine::Button;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;

void BuildMap(engine::Engine& e, GameObject* canvas, GameObject* scripts, UIController& screens,
              const std::vector<Level>& levels, ScreenButtons& out) {
    const Palette& c = ui::Colors();
    GameObject* map = ui::Screen(e, "ChooseLevel", canvas, c.backdrop);
    auto* chose = scripts->AddComponent<ChoseLevel>();
    chose->levels = levels;
    chose->totalStars = ui::Counter(e, map, "Stars", {-760, 470}, "STARS");
    chose->coinTextCooseLevel = ui::Counter(e, map, "Coins", {760, 470}, "COINS");
    engine::Text* title = ui::Label(e, "MapTitle", map, {0, 470}, "CHOOSE A LEVEL", ui::Type().heading);
    title->color = c.accent;
    chose->title = &title->gameObject();
    // After the last level's win the title says the campaign is done; every level stays open to replay.
    engine::Text* done = ui::Label(e, "CampaignDone", map, {0, 470}, "CAMPAIGN COMPLETE \u2605", ui::Type().heading);
    done->color = c.accent;
    done->gameObject().SetActive(false);
    chose->campaignDone = &done->gameObject();
    Ref<ChoseLevel> ch = chose;

    const int perPage = out.levelsPerPage;
    const int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) {
        const int onPage = i % perPage;
        if (onPage == 0) {
            GameObject* page = ui::Rect(e, "Page", map, {0, 0}, ui::kScreen);
            page->SetActive(out.pages.empty());
            out.pages.push_back(page);
        }
        GameObject* page = out.pages.back().get();
        const int col = onPage % 5, row = onPage / 5;
        const Vec2 at{-640.0f + 320 * col, 170.0f - 400 * row};
        ButtonStars bs;
        // The path comes in from the button before this one on the page.
        bs.path = col > 0 ? ui::Decal(e, "Path", page, {at.x - 160, at.y}, {100, 16}, c.accent)
                          : ui::Decal(e, "Path", page, {at.x, at.y + 165}, {16, 110}, c.accent);
        bs.path->SetActive(false);
        Button* b = ui::ButtonAt(e, "LevelButton", page, at, {230, 230}, std::to_string(i + 1));
        if (auto* cap = b->gameObject().GetComponentInChildren<engine::Text>()) {
            cap->gameObject().GetComponent<engine::UiRect>()->anchoredPosition = {0, 40};
            cap->fontSize = ui::Type().heading * ui::CurrentStyle().textScale;
        }
        for (int s = 0; s < 3; ++s) {
            // An outline star for each slot, a filled one over it once earned: the shape says it, not only the colour.
            ui::Label(e, "StarSlot", &b->gameObject(), {-60.0f + 60 * s, -50}, "\u2606", 56)->color = c.text;
            engine::Text* star = ui::Label(e, "Star", &b->gameObject(), {-60.0f + 60 * s, -50}, "\u2605", 56);
            star->color = c.accent;
            star->gameObject().SetActive(false);
            bs.stars.push_back(&star->gameObject());
        }
        // Opaque, so the number and stars under it do not show through the words.
        bs.inActive = ui::Decal(e, "Locked", &b->gameObject(), {0, 0}, {230, 230}, {c.empty.r, c.empty.g, c.empty.b, 1});
        ui::Label(e, "Number", bs.inActive.get(), {0, 78}, std::to_string(i + 1), ui::Type().caption)->color = c.muted;
        bs.locker = &ui::Label(e, "Lock", &b->gameObject(), {0, 20}, "LOCKED", ui::Type().caption)->gameObject();
        ui::Label(e, "Needs", bs.inActive.get(), {-28, -60}, "needs \u2605", ui::Type().caption);
        bs.starsRequires = ui::Label(e, "StarsRequires", bs.inActive.get(), {82, -60}, "0", ui::Type().caption);
        bs.starsRequires->color = c.accent;
        chose->buttonStars.push_back(bs);
        out.levels.push_back(b);
        const int number = i + 1;
        ui::OnPress(b, [ch, number] { if (ch) ch->LevelSelected(number); });
    }
    // The notices last, so each draws over the buttons beside it.
    for (int i = 0; i < count; ++i) {
        const int col = (i % perPage) % 5, row = (i % perPage) / 5;
        GameObject* page = out.pages[static_cast<std::size_t>(i / perPage)].get();
        GameObject* info = ui::Decal(e, "StarsInfo", page, {-640.0f + 320 * col, 170.0f - 400 * row + 150}, {300, 70},
                                     c.danger);
        ui::Label(e, "Text", info, {0, 0}, "need " + std::to_string(levels[static_cast<std::size_t>(i)].requiresStars) + " stars",
                  ui::Type().caption);
        info->SetActive(false);
        chose->buttonStars[static_cast<std::size_t>(i)].starsInfo = info;
    }
    chose->GenerateLevelsRequireStars();

    // Paging: one page of ten at a time.
    auto page = std::make_shared<int>(0);
    auto pages = out.pages;
    auto turn = [page, pages](int by) {
        const int n = static_cast<int>(pages.size());
        const int next = *page + by;
        if (next < 0 || next >= n) return;
        *page = next;
        for (int p = 0; p < n; ++p)
            if (pages[static_cast<std::size_t>(p)]) pages[static_cast<std::size_t>(p)]->SetActive(p == next);
    };
    out.pagePrev = ui::ButtonAt(e, "PrevPage", map, {-880, -20}, {120, 200}, "<");
    out.pageNext = ui::ButtonAt(e, "NextPage", map, {880, -20}, {120, 200}, ">");
    ui::OnPress(out.pagePrev.get(), [turn] { turn(-1); });
    ui::OnPress(out.pageNext.get(), [turn] { turn(+1); });

    // Above the banner strip the map shows at its foot.
    out.mapUpgrades = ui::ButtonAt(e, "UpgradesButton", map, {-450, -395}, {360, 90}, "UPGRADES");
    out.mapSettings = ui::ButtonAt(e, "SettingsButton", map, {0, -395}, {360, 90}, "SETTINGS");
    out.mapHelp = ui::ButtonAt(e, "HelpButton", map, {450, -395}, {360, 90}, "HELP");
    map->SetActive(false);
    screens.chooseLevel = map;
    screens.chooseLevelScript = chose;
}

}  // namespace game::screens
