// The input pump: SDL events pushed through SDL's own queue become the
// engine's touches, y flipped to count up from the bottom, positions mapped
// through the letterbox; keys and pad buttons tap the halves or press the
// front panel's default and back buttons, or its adjusters' step buttons.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>

#include "desktop/InputPump.h"
#include "game/screens/GameSceneUi.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PanelNavigation.h"
#include "platform/Services.h"

namespace {

struct InputPumpTest : ::testing::Test {
    engine::Engine e;
    desktop::InputPump pump{e};

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        View(640, 360, 640, 360);
    }
    // A window of that size (in pointer units) drawing that many pixels.
    void View(int ww, int wh, int ow, int oh) {
        pump.view = desktop::Letterbox::Fit(ww, wh, ow, oh);
        e.input().screenWidth = pump.view.width;
        e.input().screenHeight = pump.view.height;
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
    static SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = key;
        ev.key.keysym.mod = mod;
        return ev;
    }
    static SDL_Event Pad(Uint8 button) {
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERBUTTONDOWN;
        ev.cbutton.button = button;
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

TEST_F(InputPumpTest, PointersMapThroughTheLetterboxIntoThePicturesPixels) {
    struct Case {
        const char* name;
        int ww, wh, ow, oh;  // window units, output pixels
        int x, y;            // the click, window units
        engine::Vec2 want;   // picture pixels, y up
    };
    const Case cases[] = {
        // A high-density display: the window counts half the renderer's pixels.
        {"hidpi", 320, 180, 640, 360, 80, 45, {160, 270}},
        // 4:3: a 1024x576 picture with 96-pixel bars above and below.
        {"4:3 centre", 1024, 768, 1024, 768, 512, 384, {512, 288}},
        {"4:3 top bar", 1024, 768, 1024, 768, 900, 10, {900, 576}},
        {"4:3 bottom bar", 1024, 768, 1024, 768, 100, 760, {100, 0}},
        // 21:9: a 1920x1080 picture with 320-pixel bars at the sides.
        {"21:9 left bar", 2560, 1080, 2560, 1080, 100, 540, {0, 540}},
        {"21:9 inside", 2560, 1080, 2560, 1080, 2000, 80, {1680, 1000}},
        {"21:9 right bar", 2560, 1080, 2560, 1080, 2550, 540, {1920, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View(c.ww, c.wh, c.ow, c.oh);
        Push(Button(SDL_MOUSEBUTTONDOWN, 0, c.x, c.y));
        Push(Button(SDL_MOUSEBUTTONUP, 0, c.x, c.y));
        PumpAndStep();
        const auto began = Began();
        ASSERT_EQ(began.size(), 1u);
        EXPECT_EQ(began[0].position, c.want);
        // A finger lands in the same place: its position is a fraction of the window.
        PumpAndStep();
        Push(Finger(SDL_FINGERDOWN, 3, static_cast<float>(c.x) / c.ww, static_cast<float>(c.y) / c.wh));
        PumpAndStep();
        const auto finger = Began();
        ASSERT_EQ(finger.size(), 1u);
        EXPECT_NEAR(finger[0].position.x, c.want.x, 0.01);
        EXPECT_NEAR(finger[0].position.y, c.want.y, 0.01);
        Push(Finger(SDL_FINGERUP, 3, 0, 0));
        PumpAndStep();
        PumpAndStep();
    }
}

TEST_F(InputPumpTest, KeysAndPadButtonsTapTheMiddleOfTheLeftAndRightQuarters) {
    const std::pair<SDL_Event, float> cases[] = {
        {Key(SDLK_LEFT), 80},  {Key(SDLK_a), 80},  {Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), 80},
        {Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), 80},
        {Key(SDLK_RIGHT), 560}, {Key(SDLK_d), 560}, {Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 560},
        {Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), 560},
    };
    for (const auto& [ev, x] : cases) {
        SCOPED_TRACE(testing::Message() << "event " << ev.type << " key " << ev.key.keysym.sym << " x " << x);
        Push(ev);
        PumpAndStep();
        const auto began = Began();
        ASSERT_EQ(began.size(), 1u);
        EXPECT_EQ(began[0].position, (engine::Vec2{x, 180}));
        PumpAndStep();  // the tap ends
    }
    // A held key's repeats are not taps.
    SDL_Event repeat = Key(SDLK_LEFT);
    repeat.key.repeat = 1;
    Push(repeat);
    PumpAndStep();
    EXPECT_TRUE(Began().empty());
}

TEST_F(InputPumpTest, AClickShorterThanAFrameIsSeenInThatFrame) {
    Push(Button(SDL_MOUSEBUTTONDOWN, 0, 100, 50));
    Push(Button(SDL_MOUSEBUTTONUP, 0, 100, 50));
    PumpAndStep();
    ASSERT_EQ(Began().size(), 1u);
    PumpAndStep();
    ASSERT_EQ(e.input().touchCount(), 1);
    EXPECT_EQ(e.input().GetTouch(0).phase, engine::TouchPhase::Ended);
}

// Two panels, the second over the first, each with a default and a back button.
struct PanelsTest : InputPumpTest {
    struct Panel {
        engine::GameObject* root = nullptr;
        engine::Button* ok = nullptr;
        engine::Button* back = nullptr;
        int okClicks = 0, backClicks = 0;
    };
    Panel under, over;
    void SetUp() override {
        InputPumpTest::SetUp();
        engine::GameObject* canvas = e.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (Panel* p : {&under, &over}) {
            p->root = game::ui::Rect(e, "Panel", canvas, {0, 0}, {1920, 1080});
            p->ok = game::ui::ButtonAt(e, "Ok", p->root, {p == &under ? -400.0f : 400.0f, 0}, {200, 100}, "OK");
            p->back = game::ui::ButtonAt(e, "Back", p->root, {0, p == &under ? -300.0f : 300.0f}, {200, 100}, "<");
            p->ok->onClick.Subscribe([p] { ++p->okClicks; });
            p->back->onClick.Subscribe([p] { ++p->backClicks; });
            auto* nav = p->root->AddComponent<engine::PanelNavigation>();
            nav->defaultButton = p->ok;
            nav->backButton = p->back;
        }
    }
    void Press(const SDL_Event& ev) {
        Push(ev);
        PumpAndStep();  // the tap begins
        PumpAndStep();  // and ends over the button: a click
        PumpAndStep();
    }
};

TEST_F(PanelsTest, ConfirmAndBackPressTheFrontPanelsButtonsThroughTheTouchList) {
    View(1024, 768, 1024, 768);  // letterboxed: the tap is in picture pixels
    for (const SDL_Event& ev : {Key(SDLK_RETURN), Key(SDLK_KP_ENTER), Pad(SDL_CONTROLLER_BUTTON_A)}) Press(ev);
    EXPECT_EQ(over.okClicks, 3);
    for (const SDL_Event& ev : {Key(SDLK_ESCAPE), Pad(SDL_CONTROLLER_BUTTON_B), Pad(SDL_CONTROLLER_BUTTON_START)})
        Press(ev);
    EXPECT_EQ(over.backClicks, 3);
    EXPECT_EQ(under.okClicks + under.backClicks, 0);

    // Alt+Enter is the window's, not a confirm.
    Press(Key(SDLK_RETURN, KMOD_LALT));
    EXPECT_EQ(over.okClicks, 3);

    // With the front panel hidden the one under it answers; a button that
    // cannot be pressed is not tapped at all.
    over.root->SetActive(false);
    Press(Key(SDLK_RETURN));
    EXPECT_EQ(under.okClicks, 1);
    under.back->interactable = false;
    Push(Key(SDLK_ESCAPE));
    PumpAndStep();
    EXPECT_TRUE(Began().empty());
}

TEST_F(PanelsTest, BackOnAFirstScreenAsksTheApplicationToQuit) {
    over.root->SetActive(false);
    auto* nav = under.root->GetComponent<engine::PanelNavigation>();
    nav->backButton = nullptr;
    nav->backAsksToQuit = true;
    engine::Application& app = e.services().application;
    int asked = 0;
    app.confirmQuit = [&] { return ++asked == 1; };  // shows a question the first time
    Press(Key(SDLK_ESCAPE));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(app.quitRequested);
    Press(Pad(SDL_CONTROLLER_BUTTON_B));  // asked again: nothing more to confirm
    EXPECT_TRUE(app.quitRequested);
}

// A panel whose two adjusters (each a - and a + button and a focus mark)
// take the arrows, over a fight's screen that has none.
struct AdjustersTest : InputPumpTest {
    struct Adjuster {
        engine::Button *less = nullptr, *more = nullptr;
        engine::GameObject* mark = nullptr;
        int lessClicks = 0, moreClicks = 0;
    };
    std::array<Adjuster, 2> adj;
    engine::GameObject* panel = nullptr;
    engine::PanelNavigation* nav = nullptr;
    void SetUp() override {
        InputPumpTest::SetUp();
        engine::GameObject* canvas = e.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panel = game::ui::Rect(e, "Settings", canvas, {0, 0}, {1920, 1080});
        nav = panel->AddComponent<engine::PanelNavigation>();
        for (std::size_t i = 0; i < adj.size(); ++i) {
            Adjuster& a = adj[i];
            const float x = i == 0 ? -400.0f : 400.0f;
            a.mark = game::ui::Rect(e, "Mark", panel, {x, 0}, {300, 200});
            a.less = game::ui::ButtonAt(e, "Less", panel, {x - 100, 0}, {60, 60}, "-");
            a.more = game::ui::ButtonAt(e, "More", panel, {x + 100, 0}, {60, 60}, "+");
            a.less->onClick.Subscribe([&a] { ++a.lessClicks; });
            a.more->onClick.Subscribe([&a] { ++a.moreClicks; });
            nav->adjusters.push_back({a.less, a.more, a.mark});
        }
        // Shown after its adjusters are in: the first one has the focus.
        panel->SetActive(false);
        panel->SetActive(true);
    }
    static SDL_Event Axis(Uint8 axis, Sint16 value) {
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERAXISMOTION;
        ev.caxis.axis = axis;
        ev.caxis.value = value;
        return ev;
    }
    void Press(const SDL_Event& ev) {
        Push(ev);
        PumpAndStep();
        PumpAndStep();
        PumpAndStep();
    }
    std::array<int, 4> Clicks() const {
        return {adj[0].lessClicks, adj[0].moreClicks, adj[1].lessClicks, adj[1].moreClicks};
    }
    std::array<bool, 2> Marks() const { return {adj[0].mark->activeSelf(), adj[1].mark->activeSelf()}; }
};

TEST_F(AdjustersTest, ArrowsKeysAndThePadMoveTheFocusAndPressTheFocusedStepButtons) {
    const SDL_Event held = [] {
        SDL_Event ev = Key(SDLK_RIGHT);
        ev.key.repeat = 1;
        return ev;
    }();
    struct Step {
        const char* name;
        SDL_Event ev;
        std::array<int, 4> clicks;  // first's -, +, second's -, + so far
        std::array<bool, 2> marks;
    };
    const Step steps[] = {
        {"shown", Key(SDLK_UNKNOWN), {0, 0, 0, 0}, {true, false}},
        {"right", Key(SDLK_RIGHT), {0, 1, 0, 0}, {true, false}},
        {"D", Key(SDLK_d), {0, 2, 0, 0}, {true, false}},
        {"a held key repeats", held, {0, 3, 0, 0}, {true, false}},
        {"A", Key(SDLK_a), {1, 3, 0, 0}, {true, false}},
        {"down", Key(SDLK_DOWN), {1, 3, 0, 0}, {false, true}},
        {"left on the second", Key(SDLK_LEFT), {1, 3, 1, 0}, {false, true}},
        {"S wraps round", Key(SDLK_s), {1, 3, 1, 0}, {true, false}},
        {"W wraps back", Key(SDLK_w), {1, 3, 1, 0}, {false, true}},
        {"up", Key(SDLK_UP), {1, 3, 1, 0}, {true, false}},
        {"pad down", Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), {1, 3, 1, 0}, {false, true}},
        {"pad right", Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {1, 3, 1, 1}, {false, true}},
        {"pad left", Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), {1, 3, 2, 1}, {false, true}},
        {"pad up", Pad(SDL_CONTROLLER_BUTTON_DPAD_UP), {1, 3, 2, 1}, {true, false}},
        {"stick right", Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), {1, 4, 2, 1}, {true, false}},
        {"the stick held: no second step", Axis(SDL_CONTROLLER_AXIS_LEFTX, 32000), {1, 4, 2, 1}, {true, false}},
        {"half back is not at rest", Axis(SDL_CONTROLLER_AXIS_LEFTX, 12000), {1, 4, 2, 1}, {true, false}},
        {"at rest", Axis(SDL_CONTROLLER_AXIS_LEFTX, 2000), {1, 4, 2, 1}, {true, false}},
        {"stick left", Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000), {2, 4, 2, 1}, {true, false}},
        {"stick down", Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000), {2, 4, 2, 1}, {false, true}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Press(s.ev);
        EXPECT_EQ(Clicks(), s.clicks);
        EXPECT_EQ(Marks(), s.marks);
    }
    // Shown again, the panel starts at its first adjuster.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Marks(), (std::array<bool, 2>{true, false}));
}

TEST_F(AdjustersTest, WithoutAdjustersInFrontTheArrowsTapTheSidesAndTheStickDoesNothing) {
    // The step buttons cannot be pressed: the panel still takes the arrows and taps nothing.
    adj[0].more->interactable = false;
    Push(Key(SDLK_RIGHT));
    PumpAndStep();
    EXPECT_TRUE(Began().empty());
    PumpAndStep();
    // A fight: no panel with adjusters is shown.
    panel->SetActive(false);
    const std::pair<SDL_Event, float> sides[] = {
        {Key(SDLK_LEFT), 80}, {Key(SDLK_d), 560}, {Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 560}};
    for (const auto& [ev, x] : sides) {
        Push(ev);
        PumpAndStep();
        ASSERT_EQ(Began().size(), 1u);
        EXPECT_EQ(Began()[0].position.x, x);
        PumpAndStep();
    }
    for (const SDL_Event& ev : {Key(SDLK_UP), Key(SDLK_s), Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                                Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), Axis(SDL_CONTROLLER_AXIS_LEFTX, 0),
                                Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000)}) {
        Push(ev);
        PumpAndStep();
        EXPECT_TRUE(Began().empty()) << ev.type;
    }
    // The stick pushed in the fight and still held when the panel shows is no step.
    panel->SetActive(true);
    Press(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32000));
    EXPECT_EQ(Marks(), (std::array<bool, 2>{true, false}));
}

// A phone's fingers (a browser's touches): each its own touch, numbered from
// 0 with the lowest id not held, wherever it lands, however many at once.
TEST_F(InputPumpTest, EachFingerIsItsOwnTouchNumberedWithTheLowestFreeId) {
    auto finger = [](Uint32 type, SDL_FingerID id, float x) {
        SDL_Event ev = Finger(type, 3, x, 0.5f);
        ev.tfinger.fingerId = id;
        return ev;
    };
    Push(finger(SDL_FINGERDOWN, 7, 0.1f));
    Push(finger(SDL_FINGERDOWN, 9, 0.5f));
    Push(finger(SDL_FINGERDOWN, 11, 0.9f));
    PumpAndStep();
    const std::vector<engine::Touch> began = Began();
    ASSERT_EQ(began.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(began[static_cast<std::size_t>(i)].fingerId, i);
        EXPECT_NEAR(began[static_cast<std::size_t>(i)].position.x, 640 * (0.1f + 0.4f * static_cast<float>(i)), 1.0f);
    }
    // The middle finger lifts; the next one down, a frame after its end was seen, takes its id.
    Push(finger(SDL_FINGERUP, 9, 0.5f));
    PumpAndStep();
    PumpAndStep();
    Push(finger(SDL_FINGERDOWN, 13, 0.3f));
    PumpAndStep();
    ASSERT_EQ(Began().size(), 1u);
    EXPECT_EQ(Began()[0].fingerId, 1);
    EXPECT_EQ(pump.heldIds(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(pump.touchesBegun(), 4);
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
