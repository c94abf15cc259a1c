// Building the screens around the fight.
//
//   Title      the curved title, its animation (trigger "mainScreen", cue
//              events to MainAnimSound) and the play button
//   Map        pages of ten level buttons (stars, lock, path, star need,
//              notice), coins, star total, Upgrades / Settings / Help
//   Upgrades   three ten-step tracks, prices, buy buttons, notices, the
//              purchase burst, the pointer until dismissed, back to the map
//   Settings   music and sound switches; Resume, Restart, Leave in a fight,
//              Map outside one, Quit
//   Help       three pages moved between by animator triggers
//   Panels     level complete (curved caption, Next, Retry, Map) and failed
//              (Retry, Map)
#include "game/GameSceneScreens.h"

#include <memory>
#include <string>

#include "fight/GameController.h"
#include "game/GameSceneUi.h"
#include "hud/GameplayUI.h"
#include "hud/LevelComplete.h"
#include "platform/Animator.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/UiRect.h"
#include "platform/UiWrites.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "progression/ButtonSounds.h"
#include "progression/ChoseLevel.h"
#include "progression/CurvedText.h"
#include "progression/HelpButtonsControll.h"
#include "progression/MainAnimSound.h"
#include "progression/MainScreen.h"
#include "progression/Options.h"
#include "progression/UIController.h"
#include "progression/UpgradeTutorial.h"
#include "progression/UpgradeUI.h"

namespace game {
namespace {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;

constexpr Vec2 kScreen{1920, 1080};
constexpr Color kScreenBack{0.08f, 0.1f, 0.18f, 1};
constexpr Color kGold{1, 0.82f, 0.2f, 1};

// A click on `b` plays the regular button sound, then does `act`.
template <typename F>
void OnPress(Button* b, F act, bool sound = true) {
    b->onClick.Subscribe([act, sound] {
        if (sound)
            if (ButtonSounds* s = ButtonSounds::instance.get()) s->RegularButtonSound();
        act();
    });
}

// Something drawn that lets touches through.
GameObject* Decal(engine::Engine& e, const char* name, GameObject* parent, Vec2 pos, Vec2 size, Color c) {
    GameObject* o = ui::Panel(e, name, parent, pos, size, c);
    o->GetComponent<engine::Graphic>()->raycastTarget = false;
    return o;
}

// A label bent along one arch, `scale` units high at its middle.
void Curve(engine::Text* label, float scale) {
    auto* curved = label->gameObject().AddComponent<Qorvell::Utils::CurvedText>();
    curved->VertexCurve.keys = {{0, 0}, {0.5f, 1}, {1, 0}};
    curved->CurveScale = scale;
    curved->WrapText();
}

engine::Animator* AddAnimator(GameObject* o, std::shared_ptr<engine::AnimatorController> c) {
    auto* anim = o->AddComponent<engine::Animator>();
    anim->controller = std::move(c);
    return anim;
}

engine::PropertyCurve Key(std::string target, std::string property, std::vector<engine::Keyframe> keys) {
    return {std::move(target), std::move(property), std::move(keys)};
}

// --- title ------------------------------------------------------------------

void BuildTitle(engine::Engine& e, GameObject* canvas, GameObject* scripts, UIController& screens, ScreenButtons& out) {
    GameObject* title = ui::Panel(e, "MainScreen", canvas, {0, 0}, kScreen, kScreenBack);
    engine::Text* name = ui::Label(e, "Title", title, {0, 200}, "FIGHT DOJO", 160);
    name->color = kGold;
    Curve(name, 70);
    ui::Label(e, "Subtitle", title, {0, 30}, "tap left, tap right", 48);

    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip intro{"intro", 0.8f, false,
                                {Key("", "localScale", {{0, 0.6f}, {0.4f, 1.15f}, {0.6f, 1}})},
                                {{0.05f, "FirstSound"}, {0.4f, "SecondSound"}, {0.6f, "ThirdSound"}}};
    c->Add(intro, "mainScreen");
    engine::Animator* anim = AddAnimator(&name->gameObject(), c);
    auto* cues = scripts->AddComponent<MainAnimSound>();
    Ref<MainAnimSound> cue = cues;
    anim->OnEvent("FirstSound", [cue] { if (cue) cue->FirstSound(); });
    anim->OnEvent("SecondSound", [cue] { if (cue) cue->SecondSound(); });
    anim->OnEvent("ThirdSound", [cue] { if (cue) cue->ThirdSound(); });

    auto* main = title->AddComponent<MainScreen>();
    main->animObject = &name->gameObject();
    main->mainScreen = title;
    Ref<MainScreen> m = main;
    out.play = ui::ButtonAt(e, "PlayButton", title, {0, -250}, {420, 150}, "PLAY");
    OnPress(out.play.get(), [m] { if (m) m->PlayButton(); });
    screens.mainScreen = title;
}

// --- map --------------------------------------------------------------------

void BuildMap(engine::Engine& e, GameObject* canvas, GameObject* scripts, UIController& screens,
              const std::vector<Level>& levels, ScreenButtons& out) {
    GameObject* map = ui::Panel(e, "ChooseLevel", canvas, {0, 0}, kScreen, {0.1f, 0.16f, 0.12f, 1});
    auto* chose = scripts->AddComponent<ChoseLevel>();
    chose->levels = levels;
    ui::Label(e, "CoinsCaption", map, {620, 470}, "coins", 36);
    chose->coinTextCooseLevel = ui::Label(e, "Coins", map, {800, 470}, "0");
    ui::Label(e, "StarsCaption", map, {-800, 470}, "stars", 36);
    chose->totalStars = ui::Label(e, "TotalStars", map, {-620, 470}, "0");
    ui::Label(e, "MapTitle", map, {0, 470}, "CHOOSE A LEVEL", 56);
    Ref<ChoseLevel> ch = chose;

    const int perPage = out.levelsPerPage;
    const int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) {
        const int onPage = i % perPage;
        if (onPage == 0) {
            GameObject* page = ui::Rect(e, "Page", map, {0, 0}, kScreen);
            page->SetActive(out.pages.empty());
            out.pages.push_back(page);
        }
        GameObject* page = out.pages.back().get();
        const int col = onPage % 5, row = onPage / 5;
        const Vec2 at{-640.0f + 320 * col, 170.0f - 400 * row};
        ButtonStars bs;
        // The path comes in from the button before this one on the page.
        bs.path = col > 0 ? Decal(e, "Path", page, {at.x - 160, at.y}, {100, 16}, kGold)
                          : Decal(e, "Path", page, {at.x, at.y + 165}, {16, 110}, kGold);
        bs.path->SetActive(false);
        Button* b = ui::ButtonAt(e, "LevelButton", page, at, {230, 230}, std::to_string(i + 1));
        if (auto* cap = b->gameObject().GetComponentInChildren<engine::Text>())
            cap->gameObject().GetComponent<engine::UiRect>()->anchoredPosition = {0, 40};
        for (int s = 0; s < 3; ++s) {
            GameObject* star = Decal(e, "Star", &b->gameObject(), {-60.0f + 60 * s, -40}, {46, 46}, kGold);
            star->SetActive(false);
            bs.stars.push_back(star);
        }
        bs.inActive = Decal(e, "Locked", &b->gameObject(), {0, 0}, {230, 230}, {0.25f, 0.25f, 0.25f, 0.8f});
        bs.locker = &ui::Label(e, "Lock", &b->gameObject(), {0, 20}, "LOCKED", 34)->gameObject();
        ui::Label(e, "Needs", bs.inActive.get(), {-30, -75}, "needs", 30);
        bs.starsRequires = ui::Label(e, "StarsRequires", bs.inActive.get(), {60, -75}, "0", 30);
        chose->buttonStars.push_back(bs);
        out.levels.push_back(b);
        const int number = i + 1;
        OnPress(b, [ch, number] { if (ch) ch->LevelSelected(number); });
    }
    // The notices last, so each draws over the buttons beside it.
    for (int i = 0; i < count; ++i) {
        const int col = (i % perPage) % 5, row = (i % perPage) / 5;
        GameObject* page = out.pages[static_cast<std::size_t>(i / perPage)].get();
        GameObject* info = Decal(e, "StarsInfo", page, {-640.0f + 320 * col, 170.0f - 400 * row + 150}, {300, 70},
                                 {0.6f, 0.1f, 0.1f, 0.95f});
        ui::Label(e, "Text", info, {0, 0}, "need " + std::to_string(levels[static_cast<std::size_t>(i)].requiresStars) + " stars", 34);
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
    OnPress(out.pagePrev.get(), [turn] { turn(-1); });
    OnPress(out.pageNext.get(), [turn] { turn(+1); });

    out.mapUpgrades = ui::ButtonAt(e, "UpgradesButton", map, {-450, -440}, {360, 110}, "UPGRADES");
    out.mapSettings = ui::ButtonAt(e, "SettingsButton", map, {0, -440}, {360, 110}, "SETTINGS");
    out.mapHelp = ui::ButtonAt(e, "HelpButton", map, {450, -440}, {360, 110}, "HELP");
    map->SetActive(false);
    screens.chooseLevel = map;
    screens.chooseLevelScript = chose;
}

// --- upgrades ---------------------------------------------------------------

void BuildUpgrades(engine::Engine& e, GameObject* canvas, GameObject* scripts, UIController& screens,
                   const UpgradeTracks& tracks, ScreenButtons& out) {
    GameObject* screen = ui::Panel(e, "Upgrades", canvas, {0, 0}, kScreen, {0.14f, 0.1f, 0.2f, 1});
    auto* up = scripts->AddComponent<UpgradeUI>();
    ui::Label(e, "UpgradesTitle", screen, {0, 470}, "UPGRADES", 64);
    ui::Label(e, "CoinsCaption", screen, {620, 470}, "coins", 36);
    screens.chooseLevelScript->coinTextUpgrade = ui::Label(e, "Coins", screen, {800, 470}, "0");

    struct Row {
        const char* name;
        Ref<engine::Text>* price;
        Ref<GameObject>* info;
        Ref<GameObject>* button;
        Ref<Button>* press;
        Color color;
    };
    const Row rows[] = {
        {"LIFE", &up->healthPrice, &up->healthInfo, &up->healthButton, &out.buyLife, {0.9f, 0.2f, 0.2f, 1}},
        {"RANGE", &up->rangePrice, &up->rangeInfo, &up->rangeButton, &out.buyRange, {0.2f, 0.7f, 1, 1}},
        {"INCOME", &up->incomePrice, &up->incomeInfo, &up->incomeButton, &out.buyIncome, kGold},
    };
    std::vector<Ref<GameObject>> icons[3];
    for (int r = 0; r < 3; ++r) {
        const float y = 260.0f - 260 * r;
        GameObject* rowObj = ui::Rect(e, rows[r].name, screen, {0, y}, {1920, 200});
        ui::Label(e, "Name", rowObj, {-780, 0}, rows[r].name, 44);
        for (int s = 0; s < UpgradeTracks::kSteps; ++s) {
            Decal(e, "Slot", rowObj, {-560.0f + 75 * s, 0}, {62, 62}, {0.3f, 0.3f, 0.35f, 1});
            GameObject* icon = Decal(e, "Icon", rowObj, {-560.0f + 75 * s, 0}, {50, 50}, rows[r].color);
            icon->SetActive(false);
            icons[r].push_back(icon);
        }
        *rows[r].price = ui::Label(e, "Price", rowObj, {330, 0}, "0", 48);
        Button* buy = ui::ButtonAt(e, "BuyButton", rowObj, {600, 0}, {240, 110}, "BUY");
        *rows[r].button = &buy->gameObject();
        *rows[r].press = buy;
        GameObject* info = Decal(e, "NotEnoughCoins", rowObj, {600, 95}, {420, 60}, {0.6f, 0.1f, 0.1f, 0.95f});
        ui::Label(e, "Text", info, {0, 0}, "not enough coins", 34);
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
    OnPress(out.buyLife.get(), [u] { if (u) u->UpgradeLives(); }, false);
    OnPress(out.buyRange.get(), [u] { if (u) u->UpgradeRange(); }, false);
    OnPress(out.buyIncome.get(), [u] { if (u) u->UpgradeIncome(); }, false);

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
    // The animator stays on an object that is always active; the burst it shows comes and goes.
    auto burst = std::make_shared<engine::AnimatorController>();
    burst->Add({"burst", 0.6f, false,
                {Key("Burst", "active", {{0, 1}, {0.6f, 0}}), Key("Burst", "localScale", {{0, 0.3f}, {0.6f, 1.6f}})},
                {}},
               "upgradeOn");
    GameObject* effectHost = ui::Rect(e, "UpgradeEffect", screen, {0, -420}, {400, 400});
    Decal(e, "Burst", effectHost, {0, 0}, {400, 400}, {1, 0.9f, 0.4f, 0.35f})->SetActive(false);
    AddAnimator(effectHost, burst);
    up->upgradeEffect = effectHost;

    out.upgradesBack = ui::ButtonAt(e, "BackButton", screen, {-800, -440}, {240, 110}, "MAP");
    Ref<UIController> ui = &screens;
    OnPress(out.upgradesBack.get(), [ui] { if (ui) ui->BackToMap(); });

    // The pointer on the first buy button, until dismissed once.
    auto pulse = std::make_shared<engine::AnimatorController>();
    pulse->Add({"pulse", 0.8f, true, {Key("", "localScale", {{0, 1}, {0.4f, 1.12f}, {0.8f, 1}})}, {}}, "startTutorial");
    pulse->Add({"still", 0, false, {Key("", "localScale", {{0, 1}})}, {}}, "endTutorial");
    AddAnimator(&out.buyLife->gameObject(), pulse);
    GameObject* pointer = ui::Rect(e, "UpgradePointer", screen, {600, 390}, {700, 150});
    ui::Label(e, "Text", pointer, {-150, 0}, "buy upgrades here", 40);
    out.upgradePointerOk = ui::ButtonAt(e, "PointerOk", pointer, {250, 0}, {160, 90}, "OK");
    pointer->SetActive(false);
    auto* tut = screen->AddComponent<UpgradeTutorial>();
    tut->tutorialObject = pointer;
    tut->upgradeButton = &out.buyLife->gameObject();
    Ref<UpgradeTutorial> t = tut;
    OnPress(out.upgradePointerOk.get(), [t] { if (t) t->DisableUpgradeTutorial(); });

    screen->SetActive(false);
    screens.upgradeScreen = screen;
    screens.upgradeScript = up;
}

// --- settings ---------------------------------------------------------------

engine::Toggle* Switch(engine::Engine& e, GameObject* parent, const char* name, Vec2 at, const char* caption) {
    GameObject* o = ui::Panel(e, name, parent, at, {420, 110}, {0.2f, 0.5f, 0.9f, 1});
    auto* t = o->AddComponent<engine::Toggle>();
    ui::Label(e, "Caption", o, {-60, 0}, caption, 40);
    GameObject* box = Decal(e, "Box", o, {150, 0}, {70, 70}, {0.1f, 0.1f, 0.1f, 1});
    t->graphic = Decal(e, "On", box, {0, 0}, {50, 50}, {0.3f, 1, 0.4f, 1});
    return t;
}

void BuildSettings(engine::Engine& e, GameObject* canvas, UIController& screens, ScreenButtons& out) {
    GameObject* dim = ui::Panel(e, "Settings", canvas, {0, 0}, kScreen, {0, 0, 0, 0.6f});
    GameObject* box = ui::Panel(e, "Box", dim, {0, 0}, {900, 900}, {0.15f, 0.15f, 0.22f, 1});
    ui::Label(e, "Title", box, {0, 380}, "SETTINGS", 60);
    Options* options = screens.optionsScript.get();
    out.musicToggle = Switch(e, box, "Music", {-220, 240}, "MUSIC");
    out.soundToggle = Switch(e, box, "Sound", {220, 240}, "SOUND");
    out.musicToggle->SetIsOnWithoutNotify(options->musicOn);
    out.soundToggle->SetIsOnWithoutNotify(options->soundOn);
    Ref<Options> o = options;
    out.musicToggle->onValueChanged.Subscribe([o](bool on) {
        if (!o) return;
        on ? o->TurnOnMusic() : o->TurnOffMusic();
    });
    out.soundToggle->onValueChanged.Subscribe([o](bool on) {
        if (!o) return;
        on ? o->TurnOnSound() : o->TurnOffSound();
    });
    out.settingsResume = ui::ButtonAt(e, "Resume", box, {0, 90}, {500, 100}, "RESUME");
    out.settingsRestart = ui::ButtonAt(e, "Restart", box, {0, -30}, {500, 100}, "RESTART");
    out.settingsLeave = ui::ButtonAt(e, "Leave", box, {0, -150}, {500, 100}, "LEAVE LEVEL");
    out.settingsMap = ui::ButtonAt(e, "Map", box, {0, -150}, {500, 100}, "MAP");
    out.settingsQuit = ui::ButtonAt(e, "Quit", box, {0, -300}, {500, 100}, "QUIT");
    Ref<UIController> ui = &screens;
    OnPress(out.settingsResume.get(), [ui] { if (ui) ui->CloseSettings(); });
    OnPress(out.settingsRestart.get(), [ui] { if (ui) ui->RestartLevel(); });
    OnPress(out.settingsLeave.get(), [ui] { if (ui) ui->LeaveLevel(); });
    OnPress(out.settingsMap.get(), [ui] { if (ui) ui->CloseSettings(); });
    OnPress(out.settingsQuit.get(), [ui] { if (ui) ui->QuitApplication(); });
    dim->SetActive(false);
    screens.settings = dim;

    // In a fight the settings restart or leave the level; elsewhere they lead back to where they were opened.
    Ref<GameObject> restart = &out.settingsRestart->gameObject(), leave = &out.settingsLeave->gameObject(),
                    mapB = &out.settingsMap->gameObject();
    auto open = [ui, restart, leave, mapB] {
        if (!ui) return;
        const GameController* gc = GameController::instance.get();
        const bool fight = gc && gc->gameplayActive;
        engine::ui::SetActive(restart, fight);
        engine::ui::SetActive(leave, fight);
        engine::ui::SetActive(mapB, !fight);
        ui->OpenSettings();
    };
    OnPress(out.hudSettings.get(), open);
    OnPress(out.mapSettings.get(), open);
}

// --- help -------------------------------------------------------------------

void BuildHelp(engine::Engine& e, GameObject* canvas, GameObject* scripts, UIController& screens, ScreenButtons& out) {
    GameObject* help = ui::Panel(e, "Help", canvas, {0, 0}, kScreen, {0.05f, 0.12f, 0.2f, 1});
    const char* titles[] = {"COINS AND STARS", "CONTROLS", "COMBO"};
    const char* texts[] = {"A win earns a star, no miss one more, no life lost one more.\nEvery hit pays a coin.",
                           "Tap the left or the right half of the screen\nto strike the nearest enemy on that side.",
                           "Hits in a row build a combo.\nThe combo is paid in coins at a win."};
    const char* pageNames[] = {"Page1", "Page2", "Page3"};
    for (int p = 0; p < 3; ++p) {
        GameObject* page = ui::Rect(e, pageNames[p], help, {0, 0}, kScreen);
        ui::Label(e, "Title", page, {0, 300}, titles[p], 64);
        ui::Label(e, "Text", page, {0, 0}, texts[p], 44);
    }
    auto* pager = scripts->AddComponent<HelpButtonsControll>();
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
        engine::AnimationClip c{name, 0.5f, false, {}, {}};
        const char* pages[] = {"Page1", "Page2", "Page3"};
        for (int p = 0; p < 3; ++p) c.curves.push_back(Key(pages[p], "active", {{0, p == shown ? 1.0f : 0.0f}}));
        for (const char* b : {"Right1", "Left1", "Right2", "Left2"}) {
            bool on = false;
            for (const char* s : buttons) on = on || std::string(s) == b;
            c.curves.push_back(Key(b, "active", {{0, 0}, {0.5f, on ? 1.0f : 0.0f}}));
        }
        return c;
    };
    auto c = std::make_shared<engine::AnimatorController>();
    c->Add(page("coinsAndStars", 0, {"Right1"}), "coinsAndStars");
    c->Add(page("controll", 1, {"Left1", "Right2"}), "controll");
    c->triggers["comboToControll"] = "controll";
    c->Add(page("combo", 2, {"Left2"}), "controllToCombo");
    c->defaultClip = "coinsAndStars";
    pager->anim = AddAnimator(help, c);

    Ref<HelpButtonsControll> h = pager;
    OnPress(out.helpRight1.get(), [h] { if (h) h->FromFirstToSecond(); });
    OnPress(out.helpLeft1.get(), [h] { if (h) h->FromSecondToFirst(); });
    OnPress(out.helpRight2.get(), [h] { if (h) h->FromControllToCombo(); });
    OnPress(out.helpLeft2.get(), [h] { if (h) h->FromComboToControll(); });
    Ref<GameObject> helpObj = help;
    OnPress(out.helpClose.get(), [helpObj] { engine::ui::SetActive(helpObj, false); });
    Ref<GameObject> helpScreen = help;
    OnPress(out.mapHelp.get(), [helpScreen] { engine::ui::SetActive(helpScreen, true); });
    help->SetActive(false);
    screens.help = help;
}

// --- end panels -------------------------------------------------------------

void BuildPanelButtons(engine::Engine& e, UIController& screens, ScreenButtons& out) {
    Ref<UIController> ui = &screens;
    auto retry = [ui] {
        if (!ui) return;
        engine::ui::SetActive(ui->levelComplete, false);
        engine::ui::SetActive(ui->levelFilded, false);
        ui->RestartLevel();
    };
    auto toMap = [ui] { if (ui) ui->BackToMap(); };
    GameObject* complete = screens.levelComplete.get();
    engine::Text* caption = ui::Label(e, "Caption", complete, {0, 300}, "LEVEL COMPLETE", 64);
    caption->color = kGold;
    Curve(caption, 40);
    ui::Label(e, "CoinsCaption", complete, {-220, 20}, "coins", 40);
    ui::Label(e, "IncomeCaption", complete, {-220, -60}, "income", 40);
    ui::Label(e, "ComboCaption", complete, {-220, -140}, "combo", 40);
    for (auto& star : screens.levelCompeteScript->stars)
        if (star && !star->GetComponent<engine::Image>()) star->AddComponent<engine::Image>()->color = kGold;
    out.completeRetry = ui::ButtonAt(e, "RetryButton", complete, {-330, -270}, {280, 100}, "RETRY");
    out.completeMap = ui::ButtonAt(e, "MapButton", complete, {0, -270}, {280, 100}, "MAP");
    out.completeNext = ui::ButtonAt(e, "NextButton", complete, {330, -270}, {280, 100}, "NEXT");
    OnPress(out.completeRetry.get(), retry);
    OnPress(out.completeMap.get(), toMap);
    OnPress(out.completeNext.get(), [] {
        if (GameController* gc = GameController::instance.get()) gc->FindNextLevel();
    });
    GameObject* failed = screens.levelFilded.get();
    out.failedRetry = ui::ButtonAt(e, "RetryButton", failed, {-200, -260}, {320, 100}, "RETRY");
    out.failedMap = ui::ButtonAt(e, "MapButton", failed, {200, -260}, {320, 100}, "MAP");
    OnPress(out.failedRetry.get(), retry);
    OnPress(out.failedMap.get(), toMap);
}

}  // namespace

ScreenButtons BuildScreensAroundFight(engine::Engine& e, GameObject* canvas, GameObject* scripts,
                                      UIController& screens, GameplayUI& hud, const ScreensInput& in) {
    ScreenButtons out;
    out.hudSettings = hud.settingsButton;
    scripts->AddComponent<ButtonSounds>();
    BuildMap(e, canvas, scripts, screens, *in.levels, out);
    BuildUpgrades(e, canvas, scripts, screens, *in.tracks, out);
    Ref<UIController> ui = &screens;
    OnPress(out.mapUpgrades.get(), [ui] {
        if (!ui) return;
        engine::ui::SetActive(ui->chooseLevel, false);
        engine::ui::SetActive(ui->upgradeScreen, true);
    });
    BuildHelp(e, canvas, scripts, screens, out);
    BuildTitle(e, canvas, scripts, screens, out);
    if (!in.showTitle) screens.mainScreen->SetActive(false);
    BuildSettings(e, canvas, screens, out);
    BuildPanelButtons(e, screens, out);
    return out;
}

}  // namespace game
