// The real window on a real X server: the test starts its own Xvfb on a
// free display, opens the game's window there (SDL's x11 driver), plays a
// level with keys typed through the X server (xdotool) and with a game pad
// (SDL's virtual joystick, plugged in while the game runs), pauses it with
// Escape (where the arrows, the D-pad and the stick step the volumes) and by
// taking the focus away, and quits through the close
// question, checking the quit report in the analytics file. It skips, saying
// why, only when Xvfb cannot start. On a screen smaller than the window
// asks for, the window opens inside it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "desktop/DesktopHost.h"
#include "desktop/WindowPlacement.h"
#include "fight/GameController.h"
#include "hud/Tutorial.h"
#include "fixtures/ScopedEnv.h"
#include "fixtures/TempFolder.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/analytics_sdk/JsonLinesFile.h"
#include "platform/analytics_sdk/SecondAnalyticsFileSink.h"
#include "progression/UIController.h"
#include "support/VolumeSettings.h"

// The X client libraries SDL loads keep a few blocks for the life of the
// process; only stacks through them are excused.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libX11.so\nleak:libxcb.so\nleak:libXext.so\nleak:libXi.so\nleak:libdbus-1.so\n";
}

namespace {

// An Xvfb of our own: it picks a free display and tells us which (-displayfd).
class Xvfb {
public:
    explicit Xvfb(const char* screen = "800x450x24") {
        int fds[2];
        if (pipe(fds) != 0) {
            why_ = "no pipe";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            why_ = "fork failed";
            close(fds[0]);
            return;
        }
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        char c = 0;
        while (poll(&p, 1, 5000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            int status = 0;
            why_ = waitpid(pid_, &status, WNOHANG) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 127
                       ? "Xvfb is not installed (package xvfb)"
                       : "Xvfb did not report a display within 5 s";
            return;
        }
        display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }  ///< empty when it did not start
    const std::string& why() const { return why_; }

private:
    pid_t pid_ = -1;
    std::string display_, why_;
};

struct WindowUnderXvfb : ::testing::Test {
    static constexpr float kDt = 1.0f / 30;
    std::string display;

    // SDL's x11 driver on our display, with the software renderer without
    // the GPU stack, as on a machine with none.
    // The window on our display, with the software renderer without the GPU
    // stack, as on a machine with none. Put back when the test ends: the
    // tests after it in this process draw headless.
    void UseDisplay() {
        env.Set("DISPLAY", display);
        env.Set("SDL_VIDEODRIVER", "x11");
        env.Set("SDL_RENDER_DRIVER", "software");
        env.Set("SDL_FRAMEBUFFER_ACCELERATION", "0");
    }
    testing_support::ScopedEnv env;
    // xdotool against our display; true when it succeeded.
    bool Xdo(const std::string& args) const {
        const std::string cmd = "DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    }
    // The first line xdotool prints, without its newline; empty on failure.
    std::string XdoOut(const std::string& args) const {
        FILE* p = popen(("DISPLAY=" + display + " timeout 5 xdotool " + args + " 2>/dev/null").c_str(), "r");
        if (!p) return {};
        char line[64] = {};
        std::string out = fgets(line, sizeof line, p) ? line : "";
        pclose(p);
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return out;
    }
    static void Frames(desktop::DesktopHost& host, int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(host.Frame(kDt)) << "the window closed early";
    }
    // What the fight made of the taps so far: strikes pay a coin, misses count down from 20.
    static int TapsTaken() {
        const GameController* gc = GameController::instance.get();
        return gc ? gc->currentLevelCoins + (GameController::kStartMisses - gc->misses) : 0;
    }
    // A strike locks the taps until it is over: wait for them to open again.
    static void UntilTapsOpen(desktop::DesktopHost& host) {
        for (int i = 0; i < 90 && !GameController::instance->canClick; ++i) Frames(host, 1);
        ASSERT_TRUE(GameController::instance->canClick);
    }
    static bool Paused() {
        const GameController* gc = GameController::instance.get();
        return gc && gc->pauseGameplay && UIController::instance->settings->activeInHierarchy();
    }
};

TEST_F(WindowUnderXvfb, PlaysByKeysAndPadPausesOnEscapeAndFocusLossAndQuitsWithTheReport) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "no X server for the window test: " << x.why();
    display = x.display();
    ASSERT_TRUE(Xdo("version")) << "xdotool is needed to type into the window (package xdotool)";
    UseDisplay();

    testing_support::TempFolder data;
    game::RunOptions o;
    o.dataDir = data.path();
    o.seed = 5;
    o.level = 2;
    desktop::DesktopHost host(o);
    host.windowWidth = 640;
    host.windowHeight = 360;
    ASSERT_TRUE(host.Setup()) << host.error();
    SDL_Window* window = host.window();
    ASSERT_NE(window, nullptr);
    const std::string id = XdoOut("search --sync --name '^Fight$'");
    ASSERT_FALSE(id.empty()) << "the window is not on the X server";
    ASSERT_TRUE(Xdo("windowfocus --sync " + id));
    Frames(host, 3);

    // A new player's first fight teaches the taps: Enter closes each
    // overlay (its default button), then Left is the tap it asks for.
    GameController* gc = GameController::instance.get();
    ASSERT_NE(gc, nullptr);
    const Tutorial& tut = *UIController::instance->tutorialUI;
    int confirmed = 0, hinted = 0;
    for (int i = 0; i < 600 && !(gc->canClick && !gc->lvl1Tutorial); ++i) {
        if (tut.firstTutorial1->activeInHierarchy() || tut.firstTutorial2->activeInHierarchy()) {
            ASSERT_TRUE(Xdo("key Return"));
            ++confirmed;
        } else if (tut.firstTutorial3->activeInHierarchy()) {
            ASSERT_TRUE(Xdo("key Left"));
            ++hinted;
        }
        Frames(host, 4);
    }
    ASSERT_TRUE(gc->canClick && !gc->lvl1Tutorial) << "the tutorial did not end: " << confirmed << " overlays closed, "
                                                   << hinted << " taps on the hint";
    EXPECT_GE(confirmed, 2);
    Frames(host, 15);
    for (const char* key : {"Left", "Right", "a", "d"}) {
        UntilTapsOpen(host);
        const int before = TapsTaken();
        ASSERT_TRUE(Xdo(std::string("key ") + key));
        Frames(host, 4);
        EXPECT_EQ(TapsTaken(), before + 1) << "key " << key;
        Frames(host, 8);  // the strike or miss plays out
    }

    // A pad plugged in now: the host opens it, its D-pad and shoulders tap.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    Frames(host, 2);
    for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}) {
        UntilTapsOpen(host);
        const int before = TapsTaken();
        SDL_JoystickSetVirtualButton(pad, b, SDL_PRESSED);
        Frames(host, 2);
        SDL_JoystickSetVirtualButton(pad, b, SDL_RELEASED);
        Frames(host, 2);
        EXPECT_EQ(TapsTaken(), before + 1) << "pad button " << b;
        Frames(host, 8);
    }

    // Escape pauses, Escape again resumes; the pad's B does the same.
    ASSERT_TRUE(Xdo("key Escape"));
    Frames(host, 4);
    EXPECT_TRUE(Paused()) << "Escape in a fight opens the settings";
    // There the arrows and the pad step the volumes: Down to the effects, then Left, the D-pad, the stick.
    engine::SettingsStore& store = host.engine().services().settings();
    ASSERT_TRUE(Xdo("key Down"));
    Frames(host, 2);
    ASSERT_TRUE(Xdo("key Left"));
    Frames(host, 4);
    EXPECT_EQ(store.GetInt(volume::kSfxKey, -1), 95);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    Frames(host, 2);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_RELEASED);
    Frames(host, 3);
    EXPECT_EQ(store.GetInt(volume::kSfxKey, -1), 90);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    Frames(host, 3);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Frames(host, 3);
    EXPECT_EQ(store.GetInt(volume::kSfxKey, -1), 85);
    EXPECT_EQ(store.GetInt(volume::kMusicKey, -1), -1) << "the music volume was not the focused one";
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    Frames(host, 2);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_RELEASED);
    Frames(host, 3);
    EXPECT_FALSE(Paused()) << "back on the settings resumes";

    // The focus goes to the root window, as when another program takes it.
    const std::string root = XdoOut("search --maxdepth 0 --name ''");
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(Xdo("windowfocus --sync " + root));
    Frames(host, 3);
    EXPECT_TRUE(Paused()) << "losing the focus pauses the fight";
    EXPECT_FALSE(host.engine().services().application.hasFocus);
    ASSERT_TRUE(Xdo("windowfocus --sync " + id));
    Frames(host, 3);
    EXPECT_TRUE(host.engine().services().application.hasFocus);

    // Closing: the window manager's close (pushed: Xvfb runs none) asks; Enter confirms.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window);
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    Frames(host, 2);
    ASSERT_TRUE(Xdo("key Return"));
    bool running = true;
    for (int i = 0; i < 10 && running; ++i) running = host.Frame(kDt);
    EXPECT_FALSE(running) << "QUIT on the question ends the loop";
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);

    const std::string report = testing_support::TempFolder::Read(engine::analytics::JsonLinesFile::PathIn(
        data.path(), engine::analytics::SecondAnalyticsFileSink::kFileName));
    EXPECT_NE(report.find("game_closed"), std::string::npos) << "the quit report:\n" << report;
}

// A 1024x768 screen is smaller than the 1280x720 window asks for: the
// window opens inside it (it once opened at x = -128, the lives and the
// pause button off the screen), centred, keeping the picture's shape.
TEST_F(WindowUnderXvfb, OnAScreenSmallerThanTheWindowItOpensInsideItCentred) {
    Xvfb x("1024x768x24");
    if (x.display().empty()) GTEST_SKIP() << "no X server for the window test: " << x.why();
    display = x.display();
    UseDisplay();

    testing_support::TempFolder data;
    game::RunOptions o;
    o.dataDir = data.path();
    o.seed = 5;
    desktop::DesktopHost host(o);  // the default size, 1280x720
    ASSERT_TRUE(host.Setup()) << host.error();
    Frames(host, 2);
    int wx = 0, wy = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(host.window(), &wx, &wy);
    SDL_GetWindowSize(host.window(), &ww, &wh);
    // What the X server says, not only what SDL remembers asking for.
    std::string geometry;
    if (FILE* p = popen(("DISPLAY=" + display +
                         " timeout 5 xdotool search --sync --name '^Fight$' getwindowgeometry --shell 2>/dev/null")
                            .c_str(),
                        "r")) {
        char line[64];
        while (fgets(line, sizeof line, p)) geometry += line;
        pclose(p);
    }
    EXPECT_NE(geometry.find("X=0\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("WIDTH=1024\n"), std::string::npos) << geometry;
    EXPECT_GE(wx, 0);
    EXPECT_GE(wy, 0);
    EXPECT_LE(wx + ww, 1024) << "the window's right edge is off the screen";
    EXPECT_LE(wy + wh, 768) << "the window's bottom edge is off the screen";
    EXPECT_EQ(ww, 1024);
    EXPECT_EQ(wh, 576) << "the shape of the picture: no bars at the start";
    EXPECT_EQ(wy, (768 - wh) / 2) << "centred";
}

TEST(WindowPlacement, ShrinksToTheUsableAreaKeepingItsShapeAndCentresInIt) {
    struct Case {
        const char* what;
        int areaX, areaY, areaW, areaH;
        int borderL, borderT, borderR, borderB;
        int x, y, w, h;
    };
    const Case cases[] = {
        {"a large desktop keeps the asked size, centred", 0, 0, 1920, 1080, 0, 0, 0, 0, 320, 180, 1280, 720},
        {"a 1024x768 screen: as wide as the screen, no part of it off", 0, 0, 1024, 768, 0, 0, 0, 0, 0, 96, 1024, 576},
        {"a panel at the top: centred in what is left", 0, 40, 1024, 728, 0, 0, 0, 0, 0, 116, 1024, 576},
        {"the frame of the window manager fits too", 0, 0, 1024, 768, 2, 30, 2, 2, 2, 111, 1020, 573},
        {"a second monitor to the right", 1920, 0, 1280, 1024, 0, 0, 0, 0, 1920, 152, 1280, 720},
        {"a short, wide area: the height decides", 0, 0, 1600, 600, 0, 0, 0, 0, 267, 0, 1066, 600},
        {"no usable area: the asked size", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1280, 720},
    };
    for (const Case& c : cases) {
        const desktop::WindowPlacement p = desktop::WindowPlacement::Fit(1280, 720, c.areaX, c.areaY, c.areaW, c.areaH,
                                                                         c.borderL, c.borderT, c.borderR, c.borderB);
        EXPECT_EQ(p.x, c.x) << c.what;
        EXPECT_EQ(p.y, c.y) << c.what;
        EXPECT_EQ(p.width, c.w) << c.what;
        EXPECT_EQ(p.height, c.h) << c.what;
        if (c.areaW > 0) {
            EXPECT_GE(p.x - c.borderL, c.areaX) << c.what;
            EXPECT_GE(p.y - c.borderT, c.areaY) << c.what;
            EXPECT_LE(p.x + p.width + c.borderR, c.areaX + c.areaW) << c.what;
            EXPECT_LE(p.y + p.height + c.borderB, c.areaY + c.areaH) << c.what;
        }
    }
}

}  // namespace
