// Orthographic screen <-> world mapping and who holds Camera::main.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

using namespace engine;

namespace {
// Places one camera in an engine and compares its conversions with points worked out by hand, then
// follows Camera::main as cameras are enabled, disabled and destroyed. The screen size comes from
// the engine's input, so tests set it before converting. The members are built in the order
// declared, which the initialisers need: obj uses e, and cam uses obj.
struct CameraTest : ::testing::Test {
    Engine e;
    GameObject* obj = e.CreateGameObject("camera");
    Camera* cam = obj->AddComponent<Camera>();
};
}  // namespace

TEST_F(CameraTest, MapsScreenCornersAndCentreToTheOrthographicView) {
    e.input().screenWidth = 1600;
    e.input().screenHeight = 800;
    // This is half the view's height. With aspect 1600 / 800 = 2 the half width is 8, so the
    // top-right corner is (10 + 8, -2 + 4).
    cam->orthographicSize = 4;
    obj->localPosition = {10, -2, -10};
    struct Case {
        Vec3 pixels, world;
    } cases[] = {
        {{800, 400, 10}, {10, -2, 0}},  // centre, 10 in front of the camera
        {{0, 0, 0}, {2, -6, -10}},      // bottom-left: aspect 2 -> half width 8
        {{1600, 800, 0}, {18, 2, -10}},  // top-right: y grows upwards
    };
    for (const Case& c : cases) {
        const Vec3 w = cam->ScreenToWorldPoint(c.pixels);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, c.world.z, 1e-4f);
    }
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
}

TEST_F(CameraTest, ScreenToWorldAndBackIsTheIdentity) {
    e.input().screenWidth = 1280;
    e.input().screenHeight = 720;
    cam->orthographicSize = 6.5f;
    obj->localPosition = {-3.25f, 1.5f, -10};
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{640, 360, 10}, Vec3{1279, 3, 2}, Vec3{17.5f, 700.25f, 0}}) {
        const Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
    const Ray r = cam->ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(r.origin.x, -3.25f, 1e-4f);
    EXPECT_NEAR(r.origin.y, 1.5f, 1e-4f);
    EXPECT_EQ(r.direction, (Vec3{0, 0, 1}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraAndReadsNullOnceItIsGone) {
    EXPECT_EQ(Camera::main, cam);
    Camera* second = e.CreateGameObject("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main, cam);

    cam->SetEnabled(false);
    // Disabling the main camera leaves main null, although second is enabled; second takes the
    // place only when it is enabled anew.
    EXPECT_FALSE(Camera::main);
    second->SetEnabled(false);
    second->SetEnabled(true);
    EXPECT_EQ(Camera::main, second);

    e.Destroy(&second->gameObject());
    e.Step(1 / 60.f);
    EXPECT_FALSE(Camera::main);
}
