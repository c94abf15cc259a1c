// The help: three pages moved between by animator triggers; the controls
// page is drawn (GameSceneHelpControls.cpp).
#include <memory>
#include <string>

#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneUi.h"
#include "platform/UiWrites.h"
#include "progression/HelpButtonsControll.h"
#include "progression/UIController.h"

namespace game::screens {

using engine::GameObject;
using engine::Ref;

// All three pages and their buttons live side by side under one screen, and the animator decides
// which are active. `out.mapHelp` must already hold the map's help button, since the handler that
// opens this screen is attached to it here.
void BuildHelp(engine::Engine& e, GameObject* canvas, GameObject* scripts, UIController& screens, ScreenButtons& out) {
    GameObject* help = ui::Screen(e, "Help", canvas, ui::Colors().backdrop);
    const char* titles[] = {"COINS AND STARS", "CONTROLS", "COMBO"};
    const char* texts[] = {"A win earns a star, no miss one more, no life lost one more.\nEvery hit pays a coin.",
                           "",
                           "Hits in a row build a combo.\nThe combo is paid in coins at a win."};
    const char* pageNames[] = {"Page1", "Page2", "Page3"};
    for (int p = 0; p < 3; ++p) {
        GameObject* page = ui::Rect(e, pageNames[p], help, {0, 0}, ui::kScreen);
        ui::Label(e, "Title", page, {0, 300}, titles[p], ui::Type().heading)->color = ui::Colors().accent;
        // The controls page has an empty text and so gets no label; its pictures fill the page
        // instead.
        if (*texts[p]) ui::Label(e, "Text", page, {0, 0}, texts[p], ui::Type().body);
        if (p == 1) BuildControlsPictures(e, page);
        ui::Label(e, "PageNumber", page, {0, -400}, std::to_string(p + 1) + " / 3", ui::Type().caption)->color =
            ui::Colors().muted;
    }
    auto* pager = scripts->AddComponent<HelpButtonsControll>();
    // Right1 and Right2 share one spot, as do Left1 and Left2. That works because no clip below
    // turns on both buttons of a pair.
    out.helpRight1 = ui::ButtonAt(e, "Right1", help, {800, -400}, {160, 120}, ">");
    out.helpLeft1 = ui::ButtonAt(e, "Left1", help, {-800, -400}, {160, 120}, "<");
    out.helpRight2 = ui::ButtonAt(e, "Right2", help, {800, -400}, {160, 120}, ">");
    out.helpLeft2 = ui::ButtonAt(e, "Left2", help, {-800, -400}, {160, 120}, "<");
    out.helpClose = ui::ButtonAt(e, "Close", help, {840, 460}, {120, 120}, "X");
    pager->right1 = &out.helpRight1->gameObject();
    pager->left1 = &out.helpLeft1->gameObject();
    pager->right2 = &out.helpRight2->gameObject();
    pager->left2 = &out.helpLeft2->gameObject();
    pager->xButton = out.helpClose;

    // Each page's clip shows the page at once and its page buttons half a second later.
    auto page = [](const char* name, int shown, std::vector<const char*> buttons) {
        // The clip lasts exactly as long as the buttons' last key, at 0.5 seconds.
        engine::AnimationClip c{name, 0.5f, false, {}, {}};
        const char* pages[] = {"Page1", "Page2", "Page3"};
        // Every clip sets all three pages, so it can follow any other without leaving an old page
        // on. For "controll", `shown` is 1: Page1 gets 0, Page2 gets 1 and Page3 gets 0.
        for (int p = 0; p < 3; ++p) c.curves.push_back(ui::Key(pages[p], "active", {{0, p == shown ? 1.0f : 0.0f}}));
        for (const char* b : {"Right1", "Left1", "Right2", "Left2"}) {
            bool on = false;
            // Compared as a std::string because == on two char pointers would compare addresses,
            // not letters.
            for (const char* s : buttons) on = on || std::string(s) == b;
            c.curves.push_back(ui::Key(b, "active", {{0, 0}, {0.5f, on ? 1.0f : 0.0f}}));
        }
        return c;
    };
    auto c = std::make_shared<engine::AnimatorController>();
    c->Add(page("coinsAndStars", 0, {"Right1"}), "coinsAndStars");
    c->Add(page("controll", 1, {"Left1", "Right2"}), "controll");
    // The controls page is reached from both sides, so its clip needs a second trigger beside the
    // one given to Add. The value on the right must match the clip's name.
    c->triggers["comboToControll"] = "controll";
    c->Add(page("combo", 2, {"Left2"}), "controllToCombo");
    c->defaultClip = "coinsAndStars";
    pager->anim = ui::AddAnimator(help, c);

    Ref<HelpButtonsControll> h = pager;
    ui::OnPress(out.helpRight1.get(), [h] { if (h) h->FromFirstToSecond(); });
    ui::OnPress(out.helpLeft1.get(), [h] { if (h) h->FromSecondToFirst(); });
    ui::OnPress(out.helpRight2.get(), [h] { if (h) h->FromControllToCombo(); });
    ui::OnPress(out.helpLeft2.get(), [h] { if (h) h->FromComboToControll(); });
    Ref<GameObject> helpObj = help;
    // Closing only hides the screen, so the map's button can show the same object again.
    ui::OnPress(out.helpClose.get(), [helpObj] { engine::ui::SetActive(helpObj, false); });
    ui::OnPress(out.mapHelp.get(), [helpObj] { engine::ui::SetActive(helpObj, true); });
    help->SetActive(false);
    screens.help = help;
}

}  // namespace game::screens
