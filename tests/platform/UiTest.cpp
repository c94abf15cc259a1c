// The UI touch pass: buttons click on release over themselves, only while
// they can; toggles; which widget a touch lands on; canvas scaling and rect
// placement; the UI reacting before the game's Update.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Ui.h"

using namespace engine;

namespace {
// Drives an Engine with synthetic touches and checks which widget reacts, in which frame and at
// which pixels. The fixture builds widgets under one shared canvas, and a gesture is an input
// call, then frames, then the checks, because a click shows up only once a frame has seen the
// release. Canvas scaling, rect placement and direct raycasts are queried without stepping a frame
// first. Click counters are locals captured by the subscriptions, so they must live until the last
// frame that can click.
constexpr float kDt = 1 / 60.f;

struct UiTest : ::testing::Test {
    // Declared first because the two initialisers below use it, and members are initialised in
    // declaration order.
    Engine e;
    GameObject* canvasObj = e.CreateGameObject("canvas");
    Canvas* canvas = canvasObj->AddComponent<Canvas>();

    // A widget with a rect centred at `centre` (reference px from the bottom-left).
    GameObject* Widget(const char* name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        // With no parent given the widget goes straight under the fixture's canvas; otherwise its
        // centre counts from that parent's bottom-left corner.
        GameObject* o = e.CreateGameObject(name, parent ? parent : canvasObj);
        auto* r = o->AddComponent<UiRect>();
        // Both anchors sit on one corner, so the size set below is the plain width and height and
        // does not depend on the parent's size.
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = centre;
        r->size = size;
        return o;
    }
    // Builds a 200 x 100 button, so one centred at (500, 300) covers x 400..600 and y 250..350.
    // The Image is the part a touch can hit; the Button only reacts to that hit.
    Button* MakeButton(const char* name, Vec2 centre, int* clicks, GameObject* parent = nullptr) {
        GameObject* o = Widget(name, centre, {200, 100}, parent);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }
    void TapAndSettle(Vec2 pixels) {
        e.input().Tap(pixels);
        // A tap begins in one frame and ends in the next, so three frames finish it and leave one
        // over before the next gesture.
        e.RunFrames(3, kDt);
    }
};
}  // namespace

TEST_F(UiTest, AButtonClicksOnceWhenTheFingerIsLiftedOverIt) {
    int clicks = 0;
    MakeButton("play", {500, 300}, &clicks);
    // Off the centre by 20 and 10 but well inside the button: anywhere in the rect counts.
    e.input().BeginTouch(0, {520, 310});
    e.RunFrames(10, kDt);
    EXPECT_EQ(clicks, 0);  // held, not yet released
    e.input().EndTouch(0);
    e.RunFrames(5, kDt);
    EXPECT_EQ(clicks, 1);
    // A whole second gesture adds exactly one more click, so the first left no press behind.
    TapAndSettle({500, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, AButtonDoesNotClickWhenItCannotReact) {
    struct Case {
        const char* name;
        std::function<void(Button&)> make;
        // Tells a widget that blocks the touch without reacting from one the touch passes through:
        // a disabled button's image is still hit, a disabled image is not.
        bool overUi;  // the touch still lands on the UI
    } cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }, true},
        {"button disabled", [](Button& b) { b.SetEnabled(false); }, true},
        {"object inactive", [](Button& b) { b.gameObject().SetActive(false); }, false},
        {"canvas object inactive", [](Button& b) { b.gameObject().parent()->SetActive(false); }, false},
        {"canvas disabled", [](Button& b) { b.gameObject().parent()->GetComponent<Canvas>()->SetEnabled(false); }, false},
        {"image not a raycast target",
         [](Button& b) { b.gameObject().GetComponent<Image>()->raycastTarget = false; }, false},
        {"image disabled", [](Button& b) { b.gameObject().GetComponent<Image>()->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its objects for good, so each gets an engine of its own instead of the
        // fixture's.
        Engine eng;
        GameObject* cv = eng.CreateGameObject("canvas");
        cv->AddComponent<Canvas>();
        GameObject* o = eng.CreateGameObject("button", cv);
        o->AddComponent<UiRect>()->size = {300, 300};
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        int clicks = 0;
        b->onClick.Subscribe([&] { ++clicks; });
        c.make(*b);
        // The middle of a 1920 x 1080 screen, where the rect with its default anchors lies. The
        // finger id is kept for the query below.
        const int finger = eng.input().Tap({960, 540});
        // One step only: the question must be asked while the touch is still live, since an ended
        // finger is no longer over anything. The later frames bring the release.
        eng.Step(kDt);
        EXPECT_EQ(eng.ui().IsPointerOverUI(finger), c.overUi);
        eng.RunFrames(3, kDt);
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(UiTest, AButtonClicksOnlyWhenTheFingerWentDownAndUpOverIt) {
    int clicks = 0;
    MakeButton("b", {500, 300}, &clicks);
    e.input().BeginTouch(0, {500, 300});
    // The press needs a frame of its own before the release, so that the UI sees the finger go
    // down in one place and up in another.
    e.Step(kDt);
    e.input().EndTouch(0, {1500, 900});  // slid off
    e.RunFrames(2, kDt);
    e.input().BeginTouch(0, {1500, 900});
    e.Step(kDt);
    e.input().EndTouch(0, {500, 300});  // slid on
    e.RunFrames(2, kDt);
    e.input().BeginTouch(0, {500, 300});
    e.Step(kDt);
    // The finger is still over the button here, so only the cancelling keeps this from being a
    // click.
    e.input().CancelTouch(0);
    e.RunFrames(2, kDt);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, TheTopmostWidgetTakesTheTouch) {
    int below = 0, above = 0;
    MakeButton("first", {500, 300}, &below);
    MakeButton("later sibling draws on top", {520, 300}, &above);
    // The buttons cover x 400..600 and 420..620, so 510 lies in both and only the drawing order
    // decides.
    TapAndSettle({510, 300});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);

    // A canvas with a higher sortingOrder beats one made later with a lower one.
    int high = 0, low = 0;
    GameObject* highObj = e.CreateGameObject("high");
    highObj->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* lowObj = e.CreateGameObject("low");
    lowObj->AddComponent<Canvas>()->sortingOrder = 1;
    // Both buttons fill the same rect, and the high canvas was made first, so creation order alone
    // would give the touch to the other one.
    MakeButton("h", {1500, 800}, &high, highObj);
    MakeButton("l", {1500, 800}, &low, lowObj);
    TapAndSettle({1500, 800});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    // The fixture's own canvas is the third.
    ASSERT_EQ(e.ui().canvases().size(), 3u);
    EXPECT_EQ(e.ui().canvases().back(), highObj->GetComponent<Canvas>());  // drawn last
}

TEST_F(UiTest, ATouchOnAChildGraphicPressesTheButtonAboveIt) {
    int clicks = 0;
    GameObject* panel = Widget("button", {500, 300}, {400, 200});
    panel->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });  // no graphic of its own
    // Covers x 320..380 and y 220..280 on the canvas, so a tap at (500, 300) misses it. A hit on
    // it has to climb to the parent to find a Button.
    GameObject* icon = Widget("icon", {50, 50}, {60, 60}, panel);
    icon->AddComponent<Image>();
    TapAndSettle({500, 300});  // on the panel but off the icon: nothing to hit
    EXPECT_EQ(clicks, 0);
    // The icon's rect is placed from the panel's bottom-left: (300, 200) + (50, 50).
    TapAndSettle({350, 250});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ATogglesClickFlipsItAndReportsTheNewValue) {
    GameObject* o = Widget("music", {200, 200}, {100, 100});
    o->AddComponent<Image>();
    GameObject* check = e.CreateGameObject("check", o);
    auto* t = o->AddComponent<Toggle>();
    t->graphic = check;
    std::vector<bool> seen;
    t->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    // Starts the toggle on without an event, so the first tap reports false and the second true; a
    // notification here would put an extra value at the front.
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->activeSelf());
    TapAndSettle({200, 200});
    TapAndSettle({200, 200});
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(t->isOn());
    // Turns it off silently, which makes the next call a real no-change case.
    t->SetIsOnWithoutNotify(false);
    t->SetIsOn(false);  // no change, no event
    EXPECT_FALSE(check->activeSelf());
    EXPECT_EQ(seen.size(), 2u);
    // The toggle is off at this point, so a tap that got through would show as on.
    t->interactable = false;
    TapAndSettle({200, 200});
    EXPECT_FALSE(t->isOn());
}

TEST_F(UiTest, ASliderFollowsTheFingerFromWhereItWentDownUntilItIsLifted) {
    // Track 400 wide from x 300 to 700; the fill grows from its left edge, the handle rides on the value.
    GameObject* o = Widget("volume", {500, 300}, {400, 60});
    o->AddComponent<Image>();
    auto* s = o->AddComponent<Slider>();
    GameObject* fill = Widget("fill", {0, 0}, {400, 20}, o);
    GameObject* handle = Widget("handle", {0, 0}, {40, 60}, o);
    for (GameObject* c : {fill, handle}) c->GetComponent<UiRect>()->anchorMin = c->GetComponent<UiRect>()->anchorMax = {0.5f, 0.5f};
    s->fill = fill;
    s->handle = handle;
    std::vector<float> seen;
    s->onValueChanged.Subscribe([&seen](float v) { seen.push_back(v); });
    s->SetValueWithoutNotify(0.5f);
    EXPECT_TRUE(seen.empty());

    e.input().BeginTouch(0, {400, 300});  // a quarter along
    e.RunFrames(1, kDt);
    EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(fill->GetComponent<UiRect>()->size.x, 100, 1e-3f);
    EXPECT_NEAR(fill->GetComponent<UiRect>()->anchoredPosition.x, -150, 1e-3f);
    EXPECT_NEAR(handle->GetComponent<UiRect>()->anchoredPosition.x, -100, 1e-3f);
    e.input().MoveTouch(0, {1000, 900});  // dragged off past the right end: held, so it still follows, clamped
    e.RunFrames(1, kDt);
    EXPECT_FLOAT_EQ(s->value(), 1);
    e.input().MoveTouch(0, {100, 300});
    e.RunFrames(1, kDt);
    EXPECT_FLOAT_EQ(s->value(), 0);
    e.input().EndTouch(0);
    e.RunFrames(2, kDt);
    ASSERT_EQ(seen.size(), 3u);  // held still, nothing more is raised
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);

    // A finger that went down elsewhere and slides over it does not move it; nor does one when it cannot react.
    e.input().BeginTouch(1, {1200, 800});
    e.RunFrames(1, kDt);
    e.input().MoveTouch(1, {600, 300});
    e.RunFrames(1, kDt);
    e.input().EndTouch(1);
    e.RunFrames(1, kDt);
    EXPECT_FLOAT_EQ(s->value(), 0);
    s->interactable = false;
    TapAndSettle({650, 300});
    EXPECT_FLOAT_EQ(s->value(), 0);
    s->interactable = true;
    s->SetValue(7);
    EXPECT_FLOAT_EQ(s->value(), 1);
    s->Nudge(-2);
    EXPECT_NEAR(s->value(), 0.8f, 1e-5f);
}

TEST_F(UiTest, ANudgeStepsFromTheNearestStepMarkAndStaysInRange) {
    GameObject* o = Widget("volume", {500, 300}, {400, 60});
    auto* s = o->AddComponent<Slider>();
    s->step = 0.05f;
    struct Case {
        float from;
        int steps;
        float want;
    } cases[] = {
        {0.52f, 1, 0.55f},   // a finger's value between marks: onto the grid
        {0.52f, -1, 0.45f},
        {0.53f, -1, 0.5f},   // nearer 0.55
        {0.02f, -1, 0.0f},   // clamped at the ends
        {0.99f, 1, 1.0f},
        {1.0f, -3, 0.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        s->SetValueWithoutNotify(c.from);
        s->Nudge(c.steps);
        EXPECT_NEAR(s->value(), c.want, 1e-5f);
    }
    s->step = 0;  // no step: a nudge moves nothing
    s->Nudge(1);
    EXPECT_NEAR(s->value(), 0.85f, 1e-5f);
}

TEST_F(UiTest, PointerOverUiIsAskedPerFinger) {
    Widget("panel", {300, 300}, {200, 200})->AddComponent<Image>();
    Widget("label", {1000, 300}, {200, 200})->AddComponent<Text>()->text = "labels let touches through";
    // All three fingers are down in the same frame, so one shared answer for the whole screen
    // could not pass.
    e.input().BeginTouch(0, {300, 300});
    e.input().BeginTouch(1, {1000, 300});
    e.input().BeginTouch(2, {1700, 900});
    e.Step(kDt);
    EXPECT_TRUE(e.ui().IsPointerOverUI(0));
    EXPECT_FALSE(e.ui().IsPointerOverUI(1));
    EXPECT_FALSE(e.ui().IsPointerOverUI(2));
    EXPECT_FALSE(e.ui().IsPointerOverUI(3));  // no such touch
    e.input().EndTouch(0);
    e.RunFrames(2, kDt);
    EXPECT_FALSE(e.ui().IsPointerOverUI(0));  // gone from the list
}

TEST_F(UiTest, TheUiReactsBeforeTheGamesUpdateInTheSameFrame) {
    // Notes the click count as game code sees it in each frame's Update. The pointer is read
    // without a check, so it must be set before the first frame runs.
    struct Probe : Component {
        const int* clicks = nullptr;
        std::vector<int> seen;
        void Update() override { seen.push_back(*clicks); }
    };
    int clicks = 0;
    MakeButton("b", {500, 300}, &clicks);
    auto* probe = e.CreateGameObject("probe")->AddComponent<Probe>();
    probe->clicks = &clicks;
    e.input().Tap({500, 300});
    e.RunFrames(2, kDt);  // began, then ended: the click lands before the second Update
    // Were the UI to run after Update, the second value would still be 0.
    EXPECT_EQ(probe->seen, (std::vector<int>{0, 1}));
}

TEST_F(UiTest, TheCanvasScalesTheReferenceFrameToTheScreen) {
    struct Case {
        int w, h;
        // A match of 1 scales by height and 0 by width: 1280 x 720 gives 720 / 1080 = 2/3, and
        // 2400 x 1080 by width gives 2400 / 1920 = 1.25. The canvas width is the screen width
        // divided by that scale, as in 2400 / 1.25 = 1920.
        float match, scale, canvasW;
    } cases[] = {
        {1920, 1080, 1, 1, 1920},
        {1280, 720, 1, 2 / 3.f, 1920},
        {2400, 1080, 1, 1, 2400},    // wider screen, height kept: more width
        {2400, 1080, 0, 1.25f, 1920},  // width kept instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        e.input().screenWidth = c.w;
        e.input().screenHeight = c.h;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->rect().w, c.canvasW, 1e-2f);
    }

    // A button anchored to the right edge follows it on a wide screen.
    e.input().screenWidth = 2400;
    e.input().screenHeight = 1080;
    canvas->matchWidthOrHeight = 1;
    int clicks = 0;
    Button* b = MakeButton("settings", {-150, -100}, &clicks);
    // Moves the anchor from the bottom-left to the top-right corner, so the offset (-150, -100)
    // now points inwards and the centre lands at (2250, 980).
    b->gameObject().GetComponent<UiRect>()->anchorMin = b->gameObject().GetComponent<UiRect>()->anchorMax = {1, 1};
    TapAndSettle({2400 - 150, 1080 - 100});
    EXPECT_EQ(clicks, 1);
    // On a small screen the same reference point lands at scaled pixels.
    e.input().screenWidth = 1280;
    e.input().screenHeight = 720;
    // The canvas is 1920 x 1080 units again, so the centre is at (1770, 980) in units and about
    // (1180, 653) in pixels.
    TapAndSettle({(1920 - 150) * 2 / 3.f, (1080 - 100) * 2 / 3.f});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, RectsArePlacedFromAnchorsPivotAndTheObjectsTransform) {
    GameObject* panel = e.CreateGameObject("panel", canvasObj);
    auto* pr = panel->AddComponent<UiRect>();
    pr->anchorMin = {0, 0};
    pr->anchorMax = {1, 1};
    // With stretched anchors the size is added to the parent's: 1920 - 200 = 1720 and 1080 - 100 =
    // 980.
    pr->size = {-200, -100};  // 100 and 50 in from each edge
    GameObject* child = e.CreateGameObject("child", panel);
    auto* cr = child->AddComponent<UiRect>();
    cr->anchorMin = cr->anchorMax = {0, 1};  // panel's top-left
    cr->pivot = {0, 1};
    cr->anchoredPosition = {10, -20};
    cr->size = {300, 40};

    const UiPlacement p = UiRect::Resolve(*panel);
    EXPECT_FLOAT_EQ(p.rect.w, 1720);
    EXPECT_FLOAT_EQ(p.rect.h, 980);
    // The local origin is the pivot, which by default is the middle of the rect.
    const Vec3 centre = p.toCanvas.Apply({});
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);

    const UiPlacement c = UiRect::Resolve(*child);
    // The rect is measured from the pivot, so its top-left corner is x and y + h. On the canvas
    // that is 100 + 10 across and 50 + 20 down from the top.
    const Vec3 topLeft = c.toCanvas.Apply({c.rect.x, c.rect.y + c.rect.h});
    EXPECT_FLOAT_EQ(topLeft.x, 110);
    EXPECT_FLOAT_EQ(topLeft.y, 1080 - 50 - 20);

    // The object's own scale acts about the pivot and grows the hit area.
    int clicks = 0;
    Button* b = MakeButton("grow", {1500, 300}, &clicks);
    // The button covers x 1400..1600, so 1680 misses; at twice the scale it covers 1300..1700 and
    // the same tap hits.
    TapAndSettle({1500 + 180, 300});
    EXPECT_EQ(clicks, 0);
    b->gameObject().localScale = {2, 2, 1};
    TapAndSettle({1500 + 180, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AWorldSpaceCanvasIsHitWhereTheCameraShowsIt) {
    GameObject* camObj = e.CreateGameObject("camera");
    camObj->localPosition = {0, 0, -10};
    Camera* cam = camObj->AddComponent<Camera>();
    // The canvas below is given no camera, so the test first makes sure this one is the main
    // camera.
    ASSERT_EQ(Camera::main, cam);

    GameObject* enemy = e.CreateGameObject("enemy");
    enemy->localPosition = {3, 1, 0};
    enemy->localScale = {-1, 1, 1};  // mirrored, as left-side enemies are
    GameObject* overhead = e.CreateGameObject("overhead", enemy);
    auto* c = overhead->AddComponent<Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    // Centred on the enemy at (3, 1), the canvas covers x 2..4 and y 0.5..1.5, and mirroring
    // leaves that range as it is.
    c->worldSize = {2, 1};
    e.CreateGameObject("bar", overhead)->AddComponent<Image>();  // fills the canvas

    // Points 0.1 inside and 0.1 outside the right edge at x = 4. Going through the camera's own
    // projection keeps the test free of pixel numbers.
    const Vec3 on = cam->WorldToScreenPoint({3.9f, 1.4f, 0});
    const Vec3 off = cam->WorldToScreenPoint({4.1f, 1.4f, 0});
    EXPECT_NE(e.ui().Raycast(on.xy()), nullptr);
    EXPECT_EQ(e.ui().Raycast(off.xy()), nullptr);
    // Screen-space canvases lie above world-space ones in drawing order.
    EXPECT_EQ(e.ui().canvases().front(), c);
}
