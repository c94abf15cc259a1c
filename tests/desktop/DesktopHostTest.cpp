// The desktop host in this process, on SDL's dummy video driver: the
// software renderer, the letterboxed picture the engine sees, full screen,
// the pause and the quit question, a game pad plugged in and out (SDL's
// virtual joystick), the frame an event lands in, and the ways the loop
// ends, each raising the application's quitting event once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "desktop/DesktopHost.h"
#include "desktop/SceneRenderer.h"
#include "fight/GameController.h"
#include "fixtures/HeadlessDrivers.h"
#include "game/screens/QuitConfirm.h"
#include "platform/Camera.h"
#include "progression/UIController.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Services.h"

namespace {

// Drives a real DesktopHost in this process, frame by frame, and checks what the engine, the
// renderer and the game make of each SDL event. A test builds a host from Options(), calls
// Setup(), then pushes events and calls Frame(), whose result says whether the loop goes on.
// Event(), Window() and Key() build those events, and QuitPanel() finds the quit question so that
// its visibility can be checked. Each test has its own temporary folder, removed in TearDown()
// once the hosts local to the test body are gone.
struct DesktopHostTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        testing_support::UseHeadlessDrivers();
        std::string tmpl = (std::filesystem::temp_directory_path() / "fightgame-host-XXXXXX").string();
        // mkdtemp replaces the X's inside the string it is given, so the template must be writable
        // and dir can be set only after the call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static SDL_Event Event(Uint32 type) {
        // Zeroed as a whole, so a field that a test does not set reads as 0 rather than as
        // leftover memory.
        SDL_Event ev{};
        ev.type = type;
        return ev;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event ev = Event(SDL_WINDOWEVENT);
        ev.window.event = what;
        return ev;
    }
    static SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event ev = Event(SDL_KEYDOWN);
        ev.key.keysym.sym = key;
        ev.key.keysym.mod = mod;
        return ev;
    }
    // Looks through every root object and gives null when none holds a QuitConfirm. The panel's
    // activeInHierarchy() tells whether the question is showing.
    static engine::GameObject* QuitPanel(engine::Engine& e) {
        std::vector<game::QuitConfirm*> found;
        for (std::size_t i = 0; i < e.rootCount(); ++i) e.root(i)->GetComponentsInChildren(found);
        return found.empty() ? nullptr : found[0]->panel.get();
    }

    game::RunOptions Options() const {
        game::RunOptions o;
        // Names a folder that the fixture does not create: SetUp() makes only its parent.
        o.dataDir = (dir / "data").string();
        o.seed = 3;
        return o;
    }
};

TEST_F(DesktopHostTest, TheEngineSeesTheLetterboxedPictureAndTheBarsTakeTheBackdropsColour) {
    struct Case {
        int ww, wh;        // the window
        int pw, ph;        // the picture the engine sees
        int barX, barY;    // a pixel on a bar, or -1
    };
    // 320x240 fits a 320x180 picture and leaves 60 rows, 30 above and 30 below, so (160, 10) is on
    // the top bar. 420x150 fits a picture 150 * 16 / 9 = 266.7, rounded to 267, wide; the 153
    // columns left make bars of about 76, so (20, 75) is on the left one.
    for (const Case& c : {Case{320, 180, 320, 180, -1, -1}, Case{320, 240, 320, 180, 160, 10},
                          Case{420, 150, 267, 150, 20, 75}}) {
        SCOPED_TRACE(testing::Message() << c.ww << "x" << c.wh);
        desktop::DesktopHost host(Options());
        host.windowWidth = c.ww;
        host.windowHeight = c.wh;
        ASSERT_TRUE(host.Setup()) << host.error();
        EXPECT_TRUE(host.softwareRenderer());
        EXPECT_TRUE(host.Frame(1.0f / 60));
        EXPECT_EQ(host.engine().input().screenWidth, c.pw);
        EXPECT_EQ(host.engine().input().screenHeight, c.ph);
        if (c.barX < 0) continue;
        // Drawn again and read straight away, because SDL does not keep the back buffer's content
        // once a frame has been presented.
        host.sceneRenderer().Draw(host.engine());
        const SDL_Rect at{c.barX, c.barY, 1, 1};
        Uint8 rgba[4] = {};
        ASSERT_EQ(SDL_RenderReadPixels(host.renderer(), &at, SDL_PIXELFORMAT_ABGR8888, rgba, 4), 0) << SDL_GetError();
        const SDL_Color want = desktop::ToSdl(engine::Camera::main->backgroundColor);
        EXPECT_EQ((std::array<int, 3>{rgba[0], rgba[1], rgba[2]}), (std::array<int, 3>{want.r, want.g, want.b}));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

// The loop below asserts that the host still runs before each push, so a case marked as ending
// must end on its last event and no sooner.
TEST_F(DesktopHostTest, ClosingTheWindowAsksFirstAndEveryWayOutRaisesQuittingOnce) {
    // Each case: the events pushed, one frame each; whether the loop then ends.
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        bool ends;
        bool asking;  // the question shows at the end
    };
    // The user event only fills a frame: Enter and Escape work as taps whose click comes a frame
    // later, so "confirm quits" still runs after Enter and ends on the frame after it.
    const SDL_Event quit = Event(SDL_QUIT), close = Window(SDL_WINDOWEVENT_CLOSE), enter = Key(SDLK_RETURN),
                    escape = Key(SDLK_ESCAPE), none = Event(SDL_USEREVENT);
    const Case cases[] = {
        {"a signal ends at once", {quit}, true, false},
        {"close asks", {close}, false, true},
        {"close twice ends", {close, close}, true, true},
        {"confirm quits", {close, enter, none}, true, true},
        {"back stays", {close, escape, none, none}, false, false},
        {"back on the title asks", {escape}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the host's block, so the count can still be read after the host is
        // destroyed.
        int quitting = 0;
        {
            desktop::DesktopHost host(Options());
            ASSERT_TRUE(host.Setup()) << host.error();
            host.engine().services().application.quitting.Subscribe([&] { ++quitting; });
            ASSERT_TRUE(host.Frame(1.0f / 60));
            bool running = true;
            for (SDL_Event ev : c.events) {
                ASSERT_TRUE(running) << "ended early";
                ASSERT_EQ(SDL_PushEvent(&ev), 1);
                running = host.Frame(1.0f / 60);
            }
            EXPECT_EQ(running, !c.ends);
            EXPECT_EQ(quitting, c.ends ? 1 : 0);
            EXPECT_EQ(QuitPanel(host.engine())->activeInHierarchy(), c.asking);
        }
        // A case that ended the loop already counted 1 and the destructor must not add to it; a
        // case that was still running goes from 0 to 1 here.
        EXPECT_EQ(quitting, 1) << "the host going quits, once";
    }
}

TEST_F(DesktopHostTest, F11AndAltEnterToggleFullScreen) {
    desktop::DesktopHost host(Options());
    ASSERT_TRUE(host.Setup()) << host.error();
    EXPECT_FALSE(host.fullscreen());
    // Each key is compared with the state just before it: F11 goes from window to full screen,
    // then Alt+Enter goes back.
    for (SDL_Event ev : {Key(SDLK_F11), Key(SDLK_RETURN, KMOD_RALT)}) {
        const bool was = host.fullscreen();
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
        ASSERT_TRUE(host.Frame(1.0f / 60));
        EXPECT_NE(host.fullscreen(), was);
    }
}

TEST_F(DesktopHostTest, InAFightBackFocusLossAndTheQuitQuestionPauseAndBackResumes) {
    game::RunOptions o = Options();
    o.level = 2;
    desktop::DesktopHost host(o);
    ASSERT_TRUE(host.Setup()) << host.error();
    ASSERT_TRUE(host.Frame(1.0f / 60));
    GameController* gc = GameController::instance.get();
    ASSERT_TRUE(gc && gc->gameplayActive);
    // Both halves must agree: the fight is held and the settings are on screen.
    const auto paused = [&] { return gc->pauseGameplay && UIController::instance->settings->activeInHierarchy(); };
    const auto press = [&](SDL_Event ev) {
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(host.Frame(1.0f / 60));  // a tap down, up, and its click
    };
    press(Key(SDLK_ESCAPE));
    EXPECT_TRUE(paused()) << "back in a fight opens the settings";
    press(Key(SDLK_ESCAPE));
    EXPECT_FALSE(paused()) << "back on the settings resumes";
    // Each round ends with the fight resumed, so the second event starts from a running fight;
    // otherwise the pause left by the first would pass for its own.
    for (Uint8 lost : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(static_cast<int>(lost));
        press(Window(lost));
        EXPECT_TRUE(paused());
        EXPECT_FALSE(host.engine().services().application.hasFocus);
        press(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
        EXPECT_TRUE(paused()) << "coming back does not resume by itself";
        press(Key(SDLK_RETURN));  // the settings' default: resume
        EXPECT_FALSE(paused());
    }
    press(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(paused()) << "the fight waits under the quit question";
    EXPECT_TRUE(QuitPanel(host.engine())->activeInHierarchy());
    // Escape answers only the question on top; the settings under it stay open, so the fight stays
    // paused.
    press(Key(SDLK_ESCAPE));  // stay
    EXPECT_FALSE(QuitPanel(host.engine())->activeInHierarchy());
    EXPECT_TRUE(paused());
}

TEST_F(DesktopHostTest, AGamePadPluggedInWhileRunningPlaysAndIsClosedWhenUnplugged) {
    // A window of the dummy driver never has the keyboard focus, and SDL
    // drops pad input to a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    game::RunOptions o = Options();
    o.level = 2;
    desktop::DesktopHost host(o);
    ASSERT_TRUE(host.Setup()) << host.error();
    ASSERT_TRUE(host.Frame(1.0f / 60));
    // Attached after the first frame, so the host has to learn of the pad while running rather
    // than find it at startup.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The device index can shift as devices come and go; the instance id stays with this pad, so
    // the later look-ups use it.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    SDL_Joystick* stick = SDL_JoystickOpen(device);  // to move its buttons
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_TRUE(host.Frame(1.0f / 60));
    // SDL finds only controllers that are open, and the test opened the pad just as a joystick, so
    // a result here must come from the host.
    EXPECT_NE(SDL_GameControllerFromInstanceID(id), nullptr) << "the host opened the pad it was told of";

    // The release is set after the frame, so the host sees it in the next one; callers run further
    // frames before the next press.
    const auto press = [&](SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(stick, b, SDL_PRESSED);
        ASSERT_TRUE(host.Frame(1.0f / 60));
        SDL_JoystickSetVirtualButton(stick, b, SDL_RELEASED);
    };
    const engine::Input& in = host.engine().input();
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, engine::TouchPhase::Began);
    // The pad plays through touches: the d-pad's left lands in the left half of the picture and
    // the right shoulder in the right half.
    EXPECT_LT(in.GetTouch(0).position.x, in.screenWidth / 2.0f);
    ASSERT_TRUE(host.Frame(1.0f / 60));
    press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_GT(in.GetTouch(0).position.x, in.screenWidth / 2.0f);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(host.Frame(1.0f / 60));
    press(SDL_CONTROLLER_BUTTON_B);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(host.Frame(1.0f / 60));
    EXPECT_TRUE(GameController::instance->pauseGameplay) << "B in a fight pauses it";

    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    ASSERT_TRUE(host.Frame(1.0f / 60));
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr) << "closed when unplugged";
    // Hints last for the whole process, so this one is put back for the tests that follow.
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(DesktopHostTest, AnEventStampedAfterAFrameBeganWaitsForTheNextFrame) {
    desktop::DesktopHost host(Options());
    ASSERT_TRUE(host.Setup()) << host.error();
    ASSERT_TRUE(host.Frame(1.0f / 60));
    SDL_Event later = Key(SDLK_LEFT);
    const std::uint32_t stamp = SDL_GetTicks() + 40;
    later.common.timestamp = stamp;
    ASSERT_EQ(SDL_PeepEvents(&later, 1, SDL_ADDEVENT, 0, 0), 1);  // keeps its stamp, unlike SDL_PushEvent
    // A frame covers the time up to its start, read somewhere between these
    // two readings: the tap may show only in a frame that began at its stamp
    // or later, and must show in the first that began after it. Judged by the
    // readings rather than by sleeping, so a stalled machine cannot fail it.
    for (int i = 0; i < 400; ++i) {
        const std::uint32_t before = SDL_GetTicks();
        ASSERT_TRUE(host.Frame(1.0f / 60));
        const std::uint32_t after = SDL_GetTicks();
        if (host.engine().input().touchCount() == 1) {
            // The frame began no later than this second reading, so a reading below the stamp
            // would prove the tap came early. With a stamp of 1040, readings of 1039 and 1041
            // allow the tap to show or not.
            EXPECT_GE(after, stamp) << "taken by a frame that began before its stamp";
            return;
        }
        // A first reading past the stamp means the whole frame began after it, so the tap had to
        // be there: with a stamp of 1040, 1045 and no tap fails.
        ASSERT_LE(before, stamp) << "a frame began after the stamp without the tap";
        SDL_Delay(5);
    }
    FAIL() << "the tap never arrived";
}

TEST_F(DesktopHostTest, GameAskingToQuitEndsTheLoopAfterThatFrame) {
    desktop::DesktopHost host(Options());
    ASSERT_TRUE(host.Setup()) << host.error();
    host.engine().services().application.Quit();
    EXPECT_FALSE(host.Frame(1.0f / 60));
}

TEST_F(DesktopHostTest, SecondsAskedEndTheRunThere) {
    game::RunOptions o = Options();
    // Five fixed steps of 0.1 s make 0.5 s; one step too few or too many would give 0.4 or 0.6,
    // far outside the tolerance, which is there for rounding.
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
    // EXPECT rather than ASSERT, so that a failure still reaches the unsetenv and the bad font
    // path does not leak into later tests.
    EXPECT_FALSE(host.Setup());
    unsetenv("FIGHT_FONT");
    EXPECT_NE(host.error().find("/nonexistent/font.ttf"), std::string::npos) << host.error();
}

}  // namespace
