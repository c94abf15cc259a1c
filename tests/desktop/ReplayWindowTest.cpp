// A window run recorded at the engine's input replays without the window:
// clicks and arrow keys pushed as SDL events through the input pump, at
// frame times that vary as a real window's do, give the same summary line
// headless, and the window keeps the last level played in the data folder.
// The window's focus and close events, which pause a fight, replay too.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "desktop/DesktopHost.h"
#include "fight/GameController.h"
#include "fixtures/HeadlessDrivers.h"
#include "fixtures/SessionFixture.h"
#include "fixtures/TempFolder.h"
#include "game/screens/GameScene.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"
#include "progression/UIController.h"

namespace {

using testing_support::TempFolder;

struct ReplayWindow : testing_support::SessionFixture {
    void SetUp() override {
        testing_support::UseHeadlessDrivers();
        SessionFixture::SetUp();
    }

    static Replayed Replay(const std::string& file, bool explain = false) {
        Replayed r = SessionFixture::Replay(file, explain);
        EXPECT_TRUE(r.ready) << r.error;
        return r;
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    static void Click(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }
};

TEST_F(ReplayWindow, ClicksAndKeysThroughThePumpReplayHeadlessToTheSameLine) {
    ReturningPlayer();

    game::RunOptions o;
    o.dataDir = dir / "data";
    o.level = 2;
    o.recordFile = dir / "window.replay";
    std::string windowLine;
    {
        desktop::DesktopHost host(o);
        ASSERT_TRUE(host.Setup()) << host.error();
        // A window's first measured frame may take no time at all.
        ASSERT_TRUE(host.Frame(0.0f));
        // Ten game seconds: a click on each half of the window now and then,
        // one held over several frames, and the arrow keys.
        for (int frame = 0; frame < 600; ++frame) {
            if (frame % 50 == 10) Click(frame % 100 == 10 ? 200 : 1100, 400, true);
            if (frame % 50 == 12 || frame % 50 == 30) Click(frame % 100 < 50 ? 200 : 1100, 400, false);
            if (frame % 70 == 40) Key(frame % 140 == 40 ? SDLK_LEFT : SDLK_RIGHT);
            const float dt = (frame % 3 == 0 ? 16.0f : frame % 3 == 1 ? 17.5f : 15.2f) / 1000.0f;
            ASSERT_TRUE(host.Frame(dt));
        }
        // Leaving mid-level: the game hears of it, and the recordings are written.
    }
    const auto recorded = nlohmann::json::parse(TempFolder::Read(dir / "window.replay"));
    windowLine = recorded["summary"].dump();
    EXPECT_EQ(recorded["screen"], nlohmann::json::array({1280, 720}));
    int steps = 0, touches = 0;
    for (const auto& f : recorded["inputs"]) {
        steps += f.contains("frameTime");
        touches += f.contains("touches");
    }
    EXPECT_GT(steps, 300) << "the frame times varied";
    EXPECT_GT(touches, 20) << "the clicks and keys reached the engine";

    const std::string lastLevel = dir / ("data/" + std::string(desktop::DesktopHost::kLastLevelReplay));
    ASSERT_TRUE(std::filesystem::exists(lastLevel)) << "the window closed on a level in play";
    for (const std::string& file : {std::string(dir / "window.replay"), lastLevel}) {
        SCOPED_TRACE(file);
        const Replayed r = Replay(file);
        ASSERT_FALSE(r.line.empty());
        EXPECT_EQ(nlohmann::json::parse(r.line), nlohmann::json::parse(windowLine)) << r.line;
        EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    }
}

// Mid-fight the window loses the focus (the fight pauses under the
// settings) and the player clicks RESUME; later the close button asks to
// quit, STAY answers, RESUME again. Replayed headless, the fight pauses at
// the same frames, so the clicks on the panels are not taken as misses.
TEST_F(ReplayWindow, FocusLossAndACloseAnsweredStayReplayToTheSameLine) {
    ReturningPlayer();
    game::RunOptions o;
    o.dataDir = dir / "data";
    o.level = 2;
    o.seed = 3;
    o.recordFile = dir / "window.replay";
    {
        desktop::DesktopHost host(o);
        ASSERT_TRUE(host.Setup()) << host.error();
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) ASSERT_TRUE(host.Frame(i % 2 ? 0.017f : 0.016f));
        };
        // A press and its release, then a frame for the button's click.
        const auto click = [&](int x, int y) {
            Click(x, y, true);
            frames(1);
            Click(x, y, false);
            frames(2);
        };
        const auto paused = [] {
            return GameController::instance->pauseGameplay &&
                   UIController::instance->settings->activeInHierarchy();
        };
        // In the 1280x720 window: RESUME on the settings, STAY on the quit question.
        constexpr int kResume[2] = {640, 300}, kStay[2] = {760, 420};
        frames(1);
        ASSERT_TRUE(GameController::instance && GameController::instance->gameplayActive);
        frames(120);
        Window(SDL_WINDOWEVENT_FOCUS_LOST);
        frames(30);
        ASSERT_TRUE(paused()) << "losing the focus pauses the fight";
        Window(SDL_WINDOWEVENT_FOCUS_GAINED);
        frames(10);
        click(kResume[0], kResume[1]);
        ASSERT_FALSE(paused()) << "RESUME was clicked";
        frames(120);
        Window(SDL_WINDOWEVENT_CLOSE);
        frames(20);
        ASSERT_TRUE(paused()) << "the fight waits under the quit question";
        click(kStay[0], kStay[1]);
        click(kResume[0], kResume[1]);
        ASSERT_FALSE(paused()) << "STAY closed the question, RESUME the settings";
        frames(120);
    }
    const std::string file = dir / "window.replay";
    const auto recorded = nlohmann::json::parse(TempFolder::Read(file));
    std::vector<std::string> app;
    for (const auto& f : recorded["inputs"])
        for (const auto& name : f.value("app", nlohmann::json::array())) app.push_back(name);
    EXPECT_EQ(app, (std::vector<std::string>{"focus-lost", "focus-gained", "ask-quit"}));

    const Replayed r = Replay(file, true);
    ASSERT_FALSE(r.line.empty());
    EXPECT_EQ(nlohmann::json::parse(r.line), recorded["summary"]) << r.line;
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    for (const char* said : {"focus-lost: the window lost the focus", "ask-quit: the player asked to quit"})
        EXPECT_NE(r.explanation.find(said), std::string::npos) << r.explanation;

    // Without them the clicks on the panels land in the fight: the replay disagrees.
    nlohmann::json stripped = recorded;
    for (auto& f : stripped["inputs"]) f.erase("app");
    TempFolder::Write(file, stripped.dump());
    EXPECT_FALSE(Replay(file).problems.empty()) << "the application events made the difference";
}

}  // namespace
