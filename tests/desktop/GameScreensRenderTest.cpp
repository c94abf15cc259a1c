// The game's screens drawn as a screenshot draws them (the scene renderer on
// SDL's software renderer, the frame read back before it is presented):
// the complete panel fills exactly the stars earned, in order, and the HUD's
// badges lie inside the frame, outline drawn, at 4:3 and at 21:9; a panel
// opened on the map covers the ad banner, and the quit question dims it;
// nothing of a screen runs over what lies beside it (the complete panel's
// arc and x2 button, the upgrade hint and burst, the level banner, the combo
// and the boss's lives).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/Letterbox.h"
#include "desktop/SceneRenderer.h"
#include "fight/GameController.h"
#include "fight/GameControllerHud.h"
#include "fixtures/HeadlessDrivers.h"
#include "fixtures/SessionFixture.h"
#include "game/adpanels/AdPanels.h"
#include "game/screens/GameScene.h"
#include "game/screens/GameSceneUi.h"
#include "hud/GameplayUI.h"
#include "hud/LevelComplete.h"
#include "fight/Enemy.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "progression/UpgradeUI.h"
#include "save/SaveSystem.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UiRect.h"
#include "platform/UiWrites.h"
#include "progression/UIController.h"

namespace {

struct Frame {
    int w = 0, h = 0;
    std::vector<Uint32> px;  // ARGB, rows top to bottom
    Uint32 At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

bool Near(Uint32 argb, engine::Color c, int slack = 24) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return std::abs(r - static_cast<int>(c.r * 255)) <= slack && std::abs(g - static_cast<int>(c.g * 255)) <= slack &&
           std::abs(b - static_cast<int>(c.b * 255)) <= slack;
}

struct GameScreensRender : testing_support::SessionFixture {
    std::unique_ptr<desktop::DesktopHost> host;

    void SetUp() override {
        testing_support::UseHeadlessDrivers();
        SessionFixture::SetUp();
    }
    void TearDown() override {
        host.reset();
        SessionFixture::TearDown();
    }
    void Open(int w, int h, int level, std::vector<game::ScriptedTap> taps = {}) {
        game::RunOptions o;
        o.dataDir = dir / "data";
        o.seed = 3;
        o.level = level;
        o.taps = std::move(taps);
        host = std::make_unique<desktop::DesktopHost>(o);
        host->windowWidth = w;
        host->windowHeight = h;
        ASSERT_TRUE(host->Setup()) << host->error();
        for (int i = 0; i < 3; ++i) host->Frame(1.0f / 60);
    }
    // Draws the scene and reads it back, as --screenshot does.
    Frame Shot() {
        host->sceneRenderer().Draw(host->engine());
        Frame f;
        SDL_GetRendererOutputSize(host->renderer(), &f.w, &f.h);
        f.px.resize(static_cast<std::size_t>(f.w) * f.h);
        EXPECT_EQ(SDL_RenderReadPixels(host->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, f.px.data(), f.w * 4), 0)
            << SDL_GetError();
        return f;
    }
    // A returning player with the levels open and the tutorials done (the
    // upgrade hint still to come), and BIG TEXT on or off.
    void Player(bool bigText, int coins = 0) {
        SaveData save;
        save.firstTimePlay = false;
        save.lvl1Tutorial = save.lvl2Tutorial = save.lvl3Tutorial = save.lvl4Tutorial = false;
        save.levelReach = 30;
        save.coinsNum = coins;
        WriteSave(save);
        testing_support::TempFolder::Write(dir / "data/settings.json",
                                           std::string("{\"comfort_large_text\": ") + (bigText ? "1" : "0") + "}");
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) host->Frame(1.0f / 60);
    }
    // Where the letterboxed picture sits in a frame.
    static desktop::Letterbox Picture(const Frame& f) { return desktop::Letterbox::Fit(f.w, f.h, f.w, f.h); }
    // An object's rect in window pixels, y down: {x0, y0, x1, y1}.
    static std::array<float, 4> WindowRect(const engine::GameObject& o, const Frame& f) {
        const engine::Canvas* canvas = nullptr;
        const engine::UiPlacement p = engine::UiRect::Resolve(o, &canvas);
        const engine::Affine2 m = *canvas->canvasToScreen() * p.toCanvas;
        const engine::Vec3 lo = m.Apply({p.rect.x, p.rect.y}), hi = m.Apply({p.rect.x + p.rect.w, p.rect.y + p.rect.h});
        const desktop::Letterbox box = Picture(f);
        const float x = static_cast<float>(box.x), top = static_cast<float>(box.y + box.height);
        return {x + lo.x, top - hi.y, x + hi.x, top - lo.y};
    }
    // The ink of a label as drawn (a curved caption's bent quads included), window pixels.
    static std::array<float, 4> InkRect(engine::Text& t, const Frame& f) {
        const engine::Canvas* canvas = nullptr;
        const engine::UiPlacement p = engine::UiRect::Resolve(t.gameObject(), &canvas);
        const engine::Affine2 m = *canvas->canvasToScreen() * p.toCanvas;
        const desktop::Letterbox box = Picture(f);
        std::array<float, 4> r{1e9f, 1e9f, -1e9f, -1e9f};
        for (const engine::GlyphQuad& g : t.quads()) {
            if (!g.visible) continue;
            for (const engine::Vec2& c : g.corners) {
                const engine::Vec3 w = m.Apply(c);
                const float x = static_cast<float>(box.x) + w.x, y = static_cast<float>(box.y + box.height) - w.y;
                r = {std::min(r[0], x), std::min(r[1], y), std::max(r[2], x), std::max(r[3], y)};
            }
        }
        return r;
    }
    // How far apart two rects are (negative: they overlap by that much), the larger of the two axes.
    static float Apart(const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return std::max(std::max(b[0] - a[2], a[0] - b[2]), std::max(b[1] - a[3], a[1] - b[3]));
    }
    // How far `inner` lies inside `outer` at its closest side (negative: it sticks out).
    static float Within(const std::array<float, 4>& inner, const std::array<float, 4>& outer) {
        return std::min({inner[0] - outer[0], inner[1] - outer[1], outer[2] - inner[2], outer[3] - inner[3]});
    }
    static engine::Text* LabelWithText(engine::GameObject& root, const std::string& text) {
        std::vector<engine::Text*> all;
        root.GetComponentsInChildren(all, true);
        for (engine::Text* t : all)
            if (t->text == text) return t;
        return nullptr;
    }
};

TEST_F(GameScreensRender, TheCompletePanelFillsTheStarsEarnedInOrder) {
    Open(640, 360, 1);
    GameController* gc = GameController::instance.get();
    ASSERT_NE(gc, nullptr);
    LevelComplete* panel = UIController::instance->levelCompeteScript.get();
    ASSERT_EQ(panel->stars.size(), 3u);
    GameControllerHud::ShowLevelComplete(true);
    const engine::Color gold = game::ui::Colors().accent;
    for (int earned = 0; earned <= 3; ++earned) {
        SCOPED_TRACE(earned);
        gc->currentLevelStars = earned;
        GameControllerHud::ShowWin(*gc, -1, 0);
        const Frame f = Shot();
        for (int i = 0; i < 3; ++i) {
            // The middle of a star: solid gold when filled, the hollow of the outline when not.
            const auto r = WindowRect(*panel->stars[static_cast<std::size_t>(i)], f);
            const int cx = static_cast<int>((r[0] + r[2]) / 2), cy = static_cast<int>((r[1] + r[3]) / 2);
            int goldPx = 0, all = 0;
            for (int y = cy - 5; y <= cy + 5; ++y)
                for (int x = cx - 5; x <= cx + 5; ++x, ++all) goldPx += Near(f.At(x, y), gold);
            EXPECT_EQ(goldPx > all / 2, i < earned) << "star " << i << ": " << goldPx << " of " << all << " gold";
        }
    }
}

TEST_F(GameScreensRender, TheHudsBadgesLieInsideTheFrameAtFourByThreeAndTwentyOneByNine) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{640, 480}, Size{840, 360}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        game::GameScene::ResetProcessState();
        Open(s.w, s.h, 2);
        GameplayUI* hud = GameController::instance->gameplayUI.get();
        ASSERT_NE(hud, nullptr);
        const Frame f = Shot();
        const engine::Color edge = game::ui::Colors().edge;
        for (const char* name : {"LivesBadge", "MissesBadge", "EnemyNumber", "CoinsBadge", "SettingsButton"}) {
            SCOPED_TRACE(name);
            const engine::GameObject* badge = hud->gameObject().Find(name);
            ASSERT_NE(badge, nullptr);
            // Inside the picture, which the window letterboxes.
            const auto r = WindowRect(*badge, f);
            const desktop::Letterbox box = Picture(f);
            EXPECT_GE(r[0], box.x);
            EXPECT_GE(r[1], box.y);
            EXPECT_LE(r[2], box.x + box.width);
            EXPECT_LE(r[3], box.y + box.height);
            EXPECT_GT(r[2] - r[0], 10) << "no size";
            if (std::string(name) == "SettingsButton") continue;
            // The outline is drawn where the badge is: its left edge (a pixel or two wide), half-way down.
            const int x = static_cast<int>(r[0]), y = static_cast<int>((r[1] + r[3]) / 2);
            EXPECT_TRUE(Near(f.At(x, y), edge) || Near(f.At(x + 1, y), edge)) << std::hex << f.At(x, y);
        }
        host.reset();
    }
}

// The map's banner lies in the map's own layer: the settings opened over
// the map hide it where the panel lies and dim it elsewhere, and so does the
// quit question's dim (the banner was once drawn above every panel, bright).
TEST_F(GameScreensRender, PanelsOpenedOnTheMapCoverItsBannerAndTheQuitQuestionDimsIt) {
    ReturningPlayer();
    // PLAY on the title once its animation has begun: the map.
    Open(640, 360, 0, {{4.0, {960, 290}}});
    auto until = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) host->Frame(1.0f / 60);
        return done();
    };
    game::AdPanels* ads = game::AdPanels::instance.get();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(until([&] { return ads->bannerShown() != 0; }, 600)) << "the map's banner never showed";
    const engine::GameObject& strip = *ads->banner;
    ASSERT_TRUE(strip.activeInHierarchy());
    const engine::Color bannerColour{0.95f, 0.92f, 0.75f, 1};
    // The share of the banner's pixels drawn in its own bright colour.
    auto bright = [&](const Frame& f) {
        const auto r = WindowRect(strip, f);
        int lit = 0, all = 0;
        for (int y = static_cast<int>(r[1]) + 1; y < static_cast<int>(r[3]) - 1; ++y)
            for (int x = static_cast<int>(r[0]) + 1; x < static_cast<int>(r[2]) - 1; ++x, ++all)
                lit += Near(f.At(x, y), bannerColour, 12);
        return all ? static_cast<double>(lit) / all : 0.0;
    };
    EXPECT_GT(bright(Shot()), 0.5) << "the banner is drawn on the map";

    UIController& screens = *UIController::instance;
    screens.settings->SetActive(true);
    host->Frame(1.0f / 60);
    const Frame settings = Shot();
    EXPECT_EQ(bright(settings), 0.0) << "the banner shows over the settings or through their dim";
    // Where the panel's border crosses the banner, the border is drawn.
    const engine::GameObject* edge = screens.settings->Find("Edge");
    ASSERT_NE(edge, nullptr);
    const auto e = WindowRect(*edge, settings), b = WindowRect(strip, settings);
    ASSERT_LT(b[1], e[3]) << "the panel reaches down into the banner's rows";
    const int x = static_cast<int>((b[0] + b[2]) / 2), y = static_cast<int>(e[3]) - 1;
    EXPECT_TRUE(Near(settings.At(x, y), game::ui::Colors().edge, 40)) << std::hex << settings.At(x, y);
    screens.settings->SetActive(false);
    host->Frame(1.0f / 60);
    EXPECT_GT(bright(Shot()), 0.5) << "the banner comes back when the panel closes";

    // The window's close asks first; its dim lies over the banner too.
    engine::Application& app = host->engine().services().application;
    app.AskToQuit();
    ASSERT_FALSE(app.isQuitting()) << "the question is asked";
    host->Frame(1.0f / 60);
    EXPECT_EQ(bright(Shot()), 0.0) << "the banner stays bright over the dimmed quit question";
}

// The complete panel's curved caption stays inside the panel's border (its
// arc once crossed it), with BIG TEXT too, and over the stars; the x2 AD
// button keeps its distance from the third star (it once all but touched it).
TEST_F(GameScreensRender, TheCompletePanelsArcStaysInsideItsBorderAndTheAdButtonClearOfTheStars) {
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "BIG TEXT" : "normal text");
        game::GameScene::ResetProcessState();
        host.reset();
        Player(big);
        Open(1280, 720, 1);
        GameController* gc = GameController::instance.get();
        LevelComplete* panel = UIController::instance->levelCompeteScript.get();
        GameControllerHud::ShowLevelComplete(true);
        gc->currentLevelStars = 3;
        GameControllerHud::ShowWin(*gc, -1, 0);
        Step(1);
        const Frame f = Shot();
        engine::GameObject& complete = *UIController::instance->levelComplete;
        engine::Text* caption = LabelWithText(complete, "LEVEL COMPLETE");
        ASSERT_NE(caption, nullptr);
        const auto ink = InkRect(*caption, f);
        const auto inner = WindowRect(*complete.Find("Box"), f);
        EXPECT_GE(Within(ink, inner), 8) << "the arc reaches the panel's border";
        // The border's top line is drawn whole above the caption.
        const auto outer = WindowRect(complete, f);
        const int y = static_cast<int>((outer[1] + inner[1]) / 2);
        int broken = 0;
        for (int x = static_cast<int>(ink[0]); x <= static_cast<int>(ink[2]); ++x)
            broken += !Near(f.At(x, y), game::ui::Colors().edge, 40);
        EXPECT_EQ(broken, 0) << "pixels of the border's top line covered by the caption";
        for (int i = 0; i < 3; ++i) {
            engine::Text* star = panel->stars[static_cast<std::size_t>(i)]->GetComponentInChildren<engine::Text>();
            EXPECT_GE(Apart(ink, InkRect(*star, f)), 4) << "the caption runs into star " << i;
        }
        ASSERT_TRUE(panel->adButton && panel->adButton->gameObject().activeInHierarchy());
        engine::Text* third = panel->stars[2]->GetComponentInChildren<engine::Text>();
        const auto button = WindowRect(panel->adButton->gameObject(), f);
        EXPECT_GE(Apart(InkRect(*third, f), button), 25) << "the x2 AD button crowds the third star";
        EXPECT_GE(Within(button, inner), 8) << "the x2 AD button at the panel's edge";
    }
}

// The upgrade hint never covers a BUY button, the LIFE one pulsing at its
// largest included; the purchase burst stays in the figures' strip, off the
// INCOME row (a see-through square once grew over it).
TEST_F(GameScreensRender, TheUpgradeHintAndBurstLeaveTheRowsAndTheirButtonsClear) {
    Player(false, 500);
    // PLAY on the title, then UPGRADES on the map.
    Open(1280, 720, 0, {{4.0, {960, 290}}, {5.5, {510, 145}}});
    UIController& screens = *UIController::instance;
    for (int i = 0; i < 600 && !screens.upgradeScreen->activeInHierarchy(); ++i) Step(1);
    ASSERT_TRUE(screens.upgradeScreen->activeInHierarchy());
    engine::GameObject& screen = *screens.upgradeScreen;
    engine::GameObject* pointer = screen.Find("UpgradePointer");
    ASSERT_TRUE(pointer && pointer->activeInHierarchy()) << "a first visit shows the hint";
    const char* rows[] = {"LIFE", "RANGE", "INCOME"};
    float closest = 1e9f;
    for (int frame = 0; frame < 60; ++frame) {  // longer than a pulse
        Step(1);
        const Frame f = Shot();
        for (const char* row : rows)
            closest = std::min(closest, Apart(WindowRect(*pointer, f), WindowRect(*screen.Find(row)->Find("BuyButton"), f)));
    }
    EXPECT_GE(closest, 6) << "the hint covers a BUY button";

    UpgradeUI& up = *screens.upgradeScript;
    up.UpgradeIncome();
    engine::GameObject& income = *screen.Find("INCOME");
    int sparksSeen = 0;
    float nearest = 1e9f;
    for (int frame = 0; frame < 45; ++frame) {  // the whole burst, 0.6 s, and after
        Step(1);
        const Frame f = Shot();
        std::vector<engine::Image*> drawn;
        up.upgradeEffect->GetComponentsInChildren(drawn);
        for (engine::Image* img : drawn) {
            if (!img->isActiveAndEnabled()) continue;
            ++sparksSeen;
            const auto r = WindowRect(img->gameObject(), f);
            for (std::size_t c = 0; c < income.childCount(); ++c) {
                engine::GameObject& part = *income.child(c);
                if (!part.activeInHierarchy()) continue;
                engine::Text* label = part.GetComponent<engine::Text>();
                nearest = std::min(nearest, Apart(r, label ? InkRect(*label, f) : WindowRect(part, f)));
            }
        }
    }
    EXPECT_GT(sparksSeen, 0) << "the purchase shows a burst";
    EXPECT_GE(nearest, 4) << "the burst runs over the INCOME row";
}

// The level banner holds its two lines inside its outline with BIG TEXT on,
// a name with a descender and the longest name alike (BIG TEXT once ran
// the name into the border).
TEST_F(GameScreensRender, TheLevelBannerHoldsItsTextWithBigText) {
    for (const int level : {3, 29, 30}) {
        SCOPED_TRACE("level " + std::to_string(level));
        game::GameScene::ResetProcessState();
        host.reset();
        Player(true);
        Open(1280, 720, level);
        engine::GameObject* banner = nullptr;
        for (int i = 0; i < 300 && !banner; ++i) {
            Step(1);
            engine::GameObject* canvas = UIController::instance->levelComplete->parent();
            engine::GameObject* b = canvas->Find("LevelBanner");
            if (b && b->activeInHierarchy()) banner = b;
        }
        ASSERT_NE(banner, nullptr) << "the banner did not show";
        const Frame f = Shot();
        const auto inner = WindowRect(*banner->Find("Box"), f);
        for (const char* line : {"Number", "Name"}) {
            engine::Text* t = banner->Find(line)->GetComponent<engine::Text>();
            ASSERT_FALSE(t->text.empty());
            EXPECT_GE(Within(InkRect(*t, f), inner), 6) << line << " \"" << t->text << "\" at the outline";
        }
        EXPECT_GE(Apart(InkRect(*banner->Find("Number")->GetComponent<engine::Text>(), f),
                        InkRect(*banner->Find("Name")->GetComponent<engine::Text>(), f)),
                  2)
            << "the lines run into each other";
    }
}

// The combo stands on the HUD's dark badge (its tier colours did not read on
// the dusk sky), every colour at a contrast of 4.5 or more against it over
// white, the brightest sky; and the boss's lives badge never covers it while
// the boss comes in and is fought.
TEST_F(GameScreensRender, TheComboReadsOnItsBadgeAndTheBossLivesStayClearOfIt) {
    Player(false);
    game::RunOptions o;
    o.dataDir = dir / "data";
    o.seed = 3;
    o.level = 8;  // the first boss, at dusk
    o.autoplaySkill = 1.0f;
    host = std::make_unique<desktop::DesktopHost>(o);
    host->windowWidth = 1280;
    host->windowHeight = 720;
    ASSERT_TRUE(host->Setup()) << host->error();
    GameplayUI& hud = *GameController::instance->gameplayUI;
    engine::GameObject* badge = hud.comboObject->Find("ComboBadge");
    EXPECT_NE(badge, nullptr) << "the combo has no badge";
    // Where the combo is drawn: its badge, or without one the group's own rect.
    engine::GameObject& comboArea = badge ? *badge : *hud.comboObject;
    // Relative luminance and contrast as for readable text.
    auto lum = [](float r, float g, float b) {
        auto lin = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
    };
    const engine::Color bg = badge ? badge->Find("Box")->GetComponent<engine::Image>()->color : engine::Color{0, 0, 0, 0};
    const float under = lum(bg.r * bg.a + (1 - bg.a), bg.g * bg.a + (1 - bg.a), bg.b * bg.a + (1 - bg.a));
    for (const engine::Color& c : hud.comboColors)
        EXPECT_GE((lum(c.r, c.g, c.b) + 0.05f) / (under + 0.05f), 4.5f) << c.r << "," << c.g << "," << c.b;

    int bossFrames = 0, tierFrames = 0;
    float nearest = 1e9f, inside = 1e9f;
    for (int frame = 0; frame < 60 * 40 && GameController::GameState == gameState::playing; frame += 4) {
        Step(4);
        const Frame f = Shot();
        const auto combo = WindowRect(comboArea, f);
        const auto inner = badge ? WindowRect(*badge->Find("Box"), f) : combo;
        for (engine::Text* t : {hud.comboStrikeText.get(), hud.comboText.get(), hud.comboTierText.get()})
            if (!t->text.empty()) inside = std::min(inside, Within(InkRect(*t, f), inner));
        tierFrames += !hud.comboTierText->text.empty();
        std::vector<Enemy*> enemies;
        for (std::size_t i = 0; i < host->engine().rootCount(); ++i) host->engine().root(i)->GetComponentsInChildren(enemies);
        for (Enemy* en : enemies) {
            if (!en->bossCanvas || !en->bossCanvas->activeInHierarchy()) continue;
            ++bossFrames;
            nearest = std::min(nearest, Apart(WindowRect(*en->bossCanvas->Find("Badge"), f), combo));
        }
    }
    EXPECT_GT(tierFrames, 0) << "no combo tier was reached";
    EXPECT_GT(bossFrames, 0) << "the boss never showed its lives";
    EXPECT_GE(inside, 2) << "a combo label runs out of its badge";
    EXPECT_GE(nearest, 4) << "the boss's lives badge covers the combo";
}

}  // namespace

// With BIG TEXT on, the settings' volume columns (caption, track, step
// buttons, value, focus frame) lie inside the box and clear of every button
// and switch; the map's WARDROBE
// button holds its caption and keeps clear of the coins and of the level
// buttons and their notices; the wardrobe's cards keep clear of MAP.
TEST_F(GameScreensRender, TheVolumesAndTheWardrobeLeaveTheirNeighboursClearWithBigText) {
    Player(true);
    Open(1280, 720, 0, {{4.0, {960, 290}}});
    UIController& screens = *UIController::instance;
    for (int i = 0; i < 300 && !screens.chooseLevel->activeInHierarchy(); ++i) Step(1);
    ASSERT_TRUE(screens.chooseLevel->activeInHierarchy());
    Step(2);
    Frame f = Shot();
    engine::GameObject& map = *screens.chooseLevel;
    engine::GameObject* wardrobe = map.Find("WardrobeButton");
    ASSERT_TRUE(wardrobe);
    const auto button = WindowRect(*wardrobe, f);
    EXPECT_GE(Within(InkRect(*wardrobe->GetComponentInChildren<engine::Text>(), f), button), 4) << "the caption sticks out";
    std::vector<const engine::GameObject*> near{map.Find("Coins"), map.Find("NextPage"), map.Find("MapTitle")};
    for (std::size_t p = 0; p < map.childCount(); ++p)
        if (map.child(p)->name == "Page")
            for (std::size_t i = 0; i < map.child(p)->childCount(); ++i) near.push_back(map.child(p)->child(i));
    for (const engine::GameObject* o : near) {
        ASSERT_TRUE(o);
        EXPECT_GE(Apart(button, WindowRect(*o, f)), 2) << o->name;
    }

    screens.settings->SetActive(true);
    Step(2);
    f = Shot();
    engine::GameObject& box = *screens.settings->Find("Edge/Box");
    const auto inside = WindowRect(box, f);
    std::vector<std::array<float, 4>> others;
    for (const char* name : {"Music", "Sound", "Shake", "Flash", "LargeText", "Resume", "Map", "Restart", "Leave", "Quit"})
        others.push_back(WindowRect(*box.Find(name), f));
    for (const char* column : {"MusicVolume", "SfxVolume"}) {
        SCOPED_TRACE(column);
        engine::GameObject& c = *box.Find(column);
        std::vector<std::array<float, 4>> parts;
        for (const char* part : {"Slider", "Quiet", "Loud", "Focus"}) parts.push_back(WindowRect(*c.Find(part), f));
        for (const char* label : {"Caption", "Value", "Quiet/Caption", "Loud/Caption"})
            parts.push_back(InkRect(*c.Find(label)->GetComponent<engine::Text>(), f));
        for (const auto& part : parts) {
            EXPECT_GE(Within(part, inside), 4);
            for (const auto& o : others) EXPECT_GE(Apart(part, o), 6);
        }
    }
    screens.settings->SetActive(false);

    engine::ui::SetActive(screens.chooseLevel, false);
    engine::ui::SetActive(screens.wardrobe, true);
    Step(2);
    f = Shot();
    engine::GameObject& w = *screens.wardrobe;
    const auto back = WindowRect(*w.Find("BackButton"), f), coins = WindowRect(*w.Find("Coins"), f);
    for (std::size_t i = 0; i < w.childCount(); ++i) {
        engine::GameObject& card = *w.child(i);
        if (card.name != "Outfit") continue;
        const auto r = WindowRect(*card.Find("Worn"), f);
        EXPECT_GE(Apart(r, back), 6);
        EXPECT_GE(Apart(r, coins), 6);
        const auto inner = WindowRect(*card.Find("Card"), f);
        for (const char* label : {"Card/Name", "Card/Price"})
            EXPECT_GE(Within(InkRect(*card.Find(label)->GetComponent<engine::Text>(), f), inner), 4) << label;
    }
}
