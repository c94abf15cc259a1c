// The desktop host in this process, on SDL's dummy video driver: the
// software renderer, the screen size the engine sees, and the ways the loop
// ends, each raising the application's quitting event once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/DesktopHost.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Services.h"

namespace {

struct DesktopHostTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        std::string tmpl = (std::filesystem::temp_directory_path() / "fightgame-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    game::RunOptions Options() const {
        game::RunOptions o;
        o.dataDir = (dir / "data").string();
        o.seed = 3;
        return o;
    }
};

TEST_F(DesktopHostTest, OpensASoftwareWindowWhoseSizeTheEngineSees) {
    desktop::DesktopHost host(Options());
    host.windowWidth = 320;
    host.windowHeight = 200;
    ASSERT_TRUE(host.Setup()) << host.error();
    EXPECT_TRUE(host.softwareRenderer());
    EXPECT_TRUE(host.Frame(1.0f / 60));
    EXPECT_EQ(host.engine().input().screenWidth, 320);
    EXPECT_EQ(host.engine().input().screenHeight, 200);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

TEST_F(DesktopHostTest, EachWayOutEndsTheLoopAndRaisesQuittingOnce) {
    struct Case {
        const char* name;
        SDL_Event event;
    };
    SDL_Event quit{}, close{}, escape{};
    quit.type = SDL_QUIT;
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    for (const Case& c : {Case{"quit", quit}, Case{"close", close}, Case{"escape", escape}}) {
        SCOPED_TRACE(c.name);
        int quitting = 0;
        {
            desktop::DesktopHost host(Options());
            ASSERT_TRUE(host.Setup()) << host.error();
            host.engine().services().application.quitting.Subscribe([&] { ++quitting; });
            ASSERT_TRUE(host.Frame(1.0f / 60));
            SDL_Event ev = c.event;
            ASSERT_EQ(SDL_PushEvent(&ev), 1);
            EXPECT_FALSE(host.Frame(1.0f / 60));
            EXPECT_EQ(quitting, 1);
        }
        EXPECT_EQ(quitting, 1) << "raised again as the host went";
    }
}

TEST_F(DesktopHostTest, GameAskingToQuitEndsTheLoopAfterThatFrame) {
    desktop::DesktopHost host(Options());
    ASSERT_TRUE(host.Setup()) << host.error();
    host.engine().services().application.Quit();
    EXPECT_FALSE(host.Frame(1.0f / 60));
}

TEST_F(DesktopHostTest, SecondsAskedEndTheRunThere) {
    game::RunOptions o = Options();
    o.seconds = 0.5;
    o.frameTime = 0.1;
    desktop::DesktopHost host(o);
    ASSERT_TRUE(host.Setup()) << host.error();
    EXPECT_EQ(host.Run(), 0);
    EXPECT_NEAR(host.engine().time().time, 0.5, 1e-6);
}

TEST_F(DesktopHostTest, MissingFontFailsNamingTheFile) {
    setenv("FIGHT_FONT", "/nonexistent/font.ttf", 1);
    desktop::DesktopHost host(Options());
    EXPECT_FALSE(host.Setup());
    unsetenv("FIGHT_FONT");
    EXPECT_NE(host.error().find("/nonexistent/font.ttf"), std::string::npos) << host.error();
}

}  // namespace
