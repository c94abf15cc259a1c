// A window run recorded at the engine's input replays without the window:
// clicks and arrow keys pushed as SDL events through the input pump, at
// frame times that vary as a real window's do, give the same summary line
// headless, and the window keeps the last level played in the data folder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "desktop/DesktopHost.h"
#include "fixtures/TempFolder.h"
#include "game/GameScene.h"
#include "game/GameSession.h"
#include "platform/Log.h"
#include "save/SaveSystem.h"

namespace {

using testing_support::TempFolder;

struct ReplayWindow : ::testing::Test {
    TempFolder dir;
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        engine::Debug::SetEcho(false);
        game::GameScene::ResetProcessState();
    }
    void TearDown() override { engine::Debug::SetEcho(true); }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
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
    SaveData save;
    save.lvl1Tutorial = false;
    save.firstTimePlay = false;
    std::filesystem::create_directories(dir / "data/SaveData");
    TempFolder::Write(dir / "data/SaveData/SaveGame.qv", SaveSystem::Serialize(save));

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
        game::GameScene::ResetProcessState();
        game::RunOptions r;
        r.replayFile = file;
        game::GameSession replay(r);
        ASSERT_TRUE(replay.Setup()) << replay.error();
        const std::string line = replay.Run().ToJson();
        EXPECT_EQ(nlohmann::json::parse(line), nlohmann::json::parse(windowLine)) << line;
        EXPECT_TRUE(replay.replayProblems().empty()) << replay.replayProblems().front();
    }
}

}  // namespace
