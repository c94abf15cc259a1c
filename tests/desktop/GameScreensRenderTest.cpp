// The game's screens drawn as a screenshot draws them (the scene renderer on
// SDL's software renderer, the frame read back before it is presented):
// the complete panel fills exactly the stars earned, in order, and the HUD's
// badges lie inside the frame, outline drawn, at 4:3 and at 21:9; a panel
// opened on the map covers the ad banner, and the quit question dims it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/Letterbox.h"
#include "desktop/SceneRenderer.h"
#include "fight/GameController.h"
#include "fight/GameControllerHud.h"
#include "fixtures/HeadlessDrivers.h"
#include "fixtures/SessionFixture.h"
#include "game/AdPanels.h"
#include "game/GameScene.h"
#include "game/GameSceneUi.h"
#include "hud/GameplayUI.h"
#include "hud/LevelComplete.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UiRect.h"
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

}  // namespace
