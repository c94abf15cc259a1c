// The input pump: SDL events pushed through SDL's own queue become the
// engine's touches, y flipped to count up from the bottom.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "desktop/InputPump.h"
#include "platform/Engine.h"
#include "platform/Input.h"

namespace {

struct InputPumpTest : ::testing::Test {
    engine::Engine e;
    desktop::InputPump pump{e.input()};

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        e.input().screenWidth = 640;
        e.input().screenHeight = 360;
        pump.windowWidth = 640;
        pump.windowHeight = 360;
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void Push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }
    static SDL_Event Finger(Uint32 type, SDL_TouchID touch, float x, float y) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = touch;
        ev.tfinger.fingerId = 42;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        return ev;
    }
    static SDL_Event Button(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.which = which;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = x;
        ev.button.y = y;
        return ev;
    }
    // Drains SDL's queue into the pump, then steps a frame.
    void PumpAndStep() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) pump.Handle(ev);
        e.Step(1.0f / 60);
    }
    std::vector<engine::Touch> Began() {
        std::vector<engine::Touch> out;
        for (int i = 0; i < e.input().touchCount(); ++i)
            if (e.input().GetTouch(i).phase == engine::TouchPhase::Began) out.push_back(e.input().GetTouch(i));
        return out;
    }
};

TEST_F(InputPumpTest, TouchWithItsSynthesisedClickIsOneBeganTouchAtTheFlippedPosition) {
    Push(Finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 160, 90));
    Push(Finger(SDL_FINGERUP, 3, 0.25f, 0.25f));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 160, 90));
    PumpAndStep();
    const auto began = Began();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].position, (engine::Vec2{160, 270}));
    PumpAndStep();
    ASSERT_EQ(e.input().touchCount(), 1);
    EXPECT_EQ(e.input().GetTouch(0).phase, engine::TouchPhase::Ended);
    PumpAndStep();
    EXPECT_EQ(e.input().touchCount(), 0);
}

TEST_F(InputPumpTest, MouseClickIsOneBeganTouchAndItsFingerCopyIsIgnored) {
    // Under SDL_MOUSE_TOUCH_EVENTS a click comes as a finger of SDL_MOUSE_TOUCHID too.
    Push(Button(SDL_MOUSEBUTTONDOWN, 0, 100, 50));
    Push(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 100 / 640.0f, 50 / 360.0f));
    Push(Button(SDL_MOUSEBUTTONUP, 0, 100, 50));
    Push(Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 100 / 640.0f, 50 / 360.0f));
    PumpAndStep();
    const auto began = Began();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].position, (engine::Vec2{100, 310}));
}

TEST_F(InputPumpTest, MouseInAWindowSmallerThanTheScreenScalesToScreenPixels) {
    // A high-density display: the window counts half the renderer's pixels.
    pump.windowWidth = 320;
    pump.windowHeight = 180;
    Push(Button(SDL_MOUSEBUTTONDOWN, 0, 80, 45));
    PumpAndStep();
    const auto began = Began();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].position, (engine::Vec2{160, 270}));
}

TEST_F(InputPumpTest, ArrowKeysTapTheMiddleOfTheLeftAndRightQuarters) {
    for (SDL_Keycode key : {SDLK_LEFT, SDLK_RIGHT}) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = key;
        Push(ev);
        PumpAndStep();
        const auto began = Began();
        ASSERT_EQ(began.size(), 1u);
        EXPECT_EQ(began[0].position, (engine::Vec2{key == SDLK_LEFT ? 80.0f : 560.0f, 180}));
        PumpAndStep();  // the tap ends
    }
}

TEST_F(InputPumpTest, LosingFocusCancelsHeldTouches) {
    Push(Button(SDL_MOUSEBUTTONDOWN, 0, 100, 50));
    PumpAndStep();
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(ev);
    PumpAndStep();
    ASSERT_EQ(e.input().touchCount(), 1);
    EXPECT_EQ(e.input().GetTouch(0).phase, engine::TouchPhase::Canceled);
}

}  // namespace
