// The press event: once per new touch, the object under the finger, the UI rule.
#include <gtest/gtest.h>

#include <vector>

#include "fight/InputManager.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/UiRect.h"

using namespace engine;

namespace {
constexpr float kDt = 1 / 60.f;

// One recorded event; obj is null when nothing lay under the finger.
struct Press {
    Vec3 position;
    GameObject* obj;
};

// Feeds touches into the engine's input, runs frames and compares the presses that the manager's
// event delivered.
struct InputManagerTest : ::testing::Test {
    Engine e;
    InputManager* input = nullptr;
    std::vector<Press> presses;
    GameObject* target = nullptr;

    void SetUp() override {
        auto* cam = e.CreateGameObject("camera")->AddComponent<Camera>();
        // Half the view height in world units: 10 units over 1080 pixels make 108 pixels a unit,
        // so the 2 by 2 target covers 216 pixels around the centre.
        cam->orthographicSize = 5;
        input = e.CreateGameObject("input")->AddComponent<InputManager>();
        input->Setup();
        InputManager::OnPress.Subscribe([this](Vec3 p, GameObject* o) { presses.push_back({p, o}); }, this);
        // A collider at the world origin, which is the middle of the screen.
        target = e.CreateGameObject("target");
        target->AddComponent<BoxTrigger2D>()->size = {2, 2};
        e.Step(kDt);
    }
    // The event is static and the handler captures this fixture, so leaving it subscribed would
    // call into a destroyed object.
    void TearDown() override { InputManager::OnPress.Unsubscribe(this); }

    // A screen-space button over the lower-left corner of the screen.
    Button* AddCornerButton() {
        auto* canvas = e.CreateGameObject("canvas");
        canvas->AddComponent<Canvas>();
        auto* b = e.CreateGameObject("button", canvas);
        auto* rect = b->AddComponent<UiRect>();
        // Anchors and pivot at zero pin the rectangle to the corner, so it covers pixels 0 to 200
        // both ways and a tap at (50, 50) hits it.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0, 0};
        rect->size = {200, 200};
        b->AddComponent<Image>();
        return b->AddComponent<Button>();
    }
};
}  // namespace

TEST_F(InputManagerTest, ATouchHeldForManyFramesRaisesOnePressWithTheObjectUnderIt) {
    e.input().BeginTouch(0, {960, 540});
    // Half a second of holding, during which the press must not repeat.
    e.RunFrames(30, kDt);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].obj, target);
    EXPECT_EQ(presses[0].position, (Vec3{960, 540, 0}));
    EXPECT_TRUE(input->IsLMBHolding());
}

TEST_F(InputManagerTest, ATapOnEmptySpaceRaisesAPressWithNoObject) {
    e.input().Tap({1800, 1000});
    e.RunFrames(3, kDt);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].obj, nullptr);
}

TEST_F(InputManagerTest, ASecondFingerLandingWhileTheFirstIsHeldRaisesItsOwnPress) {
    e.input().BeginTouch(0, {100, 100});
    e.RunFrames(3, kDt);
    e.input().BeginTouch(1, {960, 540});
    e.RunFrames(3, kDt);
    ASSERT_EQ(presses.size(), 2u);
    // The first finger is far from the target, so finding the target here shows that the second
    // finger's own position was used.
    EXPECT_EQ(presses[1].obj, target);
}

TEST_F(InputManagerTest, WithNoTouchEveryQueryIsFalse) {
    EXPECT_FALSE(input->IsLMBPressed());
    EXPECT_FALSE(input->IsLMBHolding());
    EXPECT_FALSE(input->IsLMBReleased());
    EXPECT_FALSE(input->IsOverUI());
    EXPECT_FALSE(input->IsRMBPressed());
}

TEST_F(InputManagerTest, ATouchOnAButtonRaisesNoPressOnlyWhenUiClicksAreIgnored) {
    int clicks = 0;
    AddCornerButton()->onClick.Subscribe([&] { ++clicks; });
    // A frame passes so that the new button is part of the scene before the first tap.
    e.Step(kDt);
    for (bool ignore : {true, false}) {
        // Emptied on each pass, so the count belongs to one setting alone.
        presses.clear();
        input->ignoreClickOverUI = ignore;
        e.input().Tap({50, 50});
        e.RunFrames(3, kDt);
        EXPECT_EQ(presses.size(), ignore ? 0u : 1u) << "ignoreClickOverUI " << ignore;
    }
    EXPECT_EQ(clicks, 2);  // the button reacts either way
}

TEST_F(InputManagerTest, ASecondInputManagerRemovesItselfAndTheFirstStays) {
    auto* obj = e.CreateGameObject("second");
    obj->AddComponent<InputManager>();
    e.Step(kDt);
    // Only the second component goes; its object stays, and the shared instance still points to
    // the first manager.
    EXPECT_EQ(InputManager::Instance.get(), input);
    EXPECT_EQ(obj->GetComponent<InputManager>(), nullptr);
    EXPECT_FALSE(obj->destroyed());
}
