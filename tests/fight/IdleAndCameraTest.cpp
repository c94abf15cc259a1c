// The idle watchdog (back to "idle" 1.2 s of game time after a tap or hit)
// and the camera that trails its target on the physics step.
#include <gtest/gtest.h>

#include <cmath>

#include "fight/CameraFollow.h"
#include "fight/ClickZonesController.h"
#include "fight/MainFighter.h"
#include "fixtures/HeroFixture.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/SpineHelper.h"

using namespace hero_test;
using engine::Vec3;

namespace {

struct IdleTest : HeroFixture {
    void Strike() {
        TZ::Utils::TZ_SpineAddAnimation(heroSpine, {"hit-3", false}, true, 0);
        idle->idleTime = 0;  // as every accepted tap does
    }
};

}  // namespace

TEST_F(IdleTest, IdleComesInTheFirstFrameInWhichOnePointTwoSecondsHavePassedSinceTheTap) {
    Strike();
    int frames = 0;
    while (HeroAnimation() != "idle" && frames < 200) {
        Frames(1);
        ++frames;
    }
    // The watchdog adds each frame's time before it looks, so the frame that
    // brings idleTime to 1.2 s is the one that asks for "idle".
    EXPECT_GE(idle->idleTime, ClickZonesController::kIdleAfter);
    EXPECT_LT(idle->idleTime - kDt, ClickZonesController::kIdleAfter);
    EXPECT_TRUE(heroSpine->animationState()->GetCurrent(0)->loop);
}

TEST_F(IdleTest, OnceTheClockHasRunAnAnimationWithoutAResetYieldsToIdleNextFrame) {
    idle->idleTime = 5;
    TZ::Utils::TZ_SpineAddAnimation(heroSpine, {"damage", false}, true, 0);
    Frames(1);
    EXPECT_EQ(HeroAnimation(), "idle");
}

TEST_F(IdleTest, WithTheGameTimeStoppedTheIdleClockStands) {
    Strike();
    Frames(10);
    const float before = idle->idleTime;
    e.time().timeScale = 0;
    Frames(200);
    EXPECT_FLOAT_EQ(idle->idleTime, before);
    EXPECT_EQ(HeroAnimation(), "hit-3");
}

TEST_F(IdleTest, AfterTheDefeatDeathIsNeverReplacedByIdle) {
    mf->lives = 1;
    mf->LoseLife();
    idle->idleTime = 5;
    Frames(60);
    EXPECT_EQ(HeroAnimation(), "death");
}

namespace {

struct CameraFollowTest : ::testing::Test {
    engine::Engine e;
    engine::GameObject* cam = e.CreateGameObject("Camera");
    CameraFollow* follow = cam->AddComponent<CameraFollow>();
    engine::GameObject* target = e.CreateGameObject("Hero");

    void SetUp() override {
        target->localPosition = {8, 2, 0};
        follow->offset = {0, 1, -10};
    }
};

}  // namespace

TEST_F(CameraFollowTest, EachStepCoversTheClampedFractionOfTheRemainingDistance) {
    struct Case {
        float smoothSpeed;
        Vec3 afterOneStep;
    };
    // Desired (8, 3, -10) from (0, 0, 0).
    const Case cases[] = {
        {0.125f, {1, 0.375f, -1.25f}},
        {2.0f, {8, 3, -10}},  // above 1: onto the target
        {-1.0f, {0, 0, 0}},   // below 0: frozen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smoothSpeed);
        cam->localPosition = {};
        follow->smoothSpeed = c.smoothSpeed;
        follow->mainFighter = target;
        follow->FixedUpdate();
        EXPECT_FLOAT_EQ(cam->position().x, c.afterOneStep.x);
        EXPECT_FLOAT_EQ(cam->position().y, c.afterOneStep.y);
        EXPECT_FLOAT_EQ(cam->position().z, c.afterOneStep.z);
    }
}

TEST_F(CameraFollowTest, TheCameraTrailsItsTargetOnThePhysicsStepAndStopsWhenTheTargetIsGone) {
    e.RunFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(cam->position().x, 0) << "no target yet";
    follow->mainFighter = target;
    e.RunFrames(50, 0.02f);  // one physics step a frame: 7/8 of the distance left after each
    const float left = std::pow(0.875f, 50.0f);
    EXPECT_NEAR(cam->position().x, 8 * (1 - left), 1e-3f);
    EXPECT_NEAR(cam->position().z, -10 * (1 - left), 1e-3f);

    e.Destroy(target);
    e.RunFrames(1, 0.02f);
    const Vec3 rest = cam->position();
    e.RunFrames(10, 0.02f);
    EXPECT_EQ(cam->position(), rest);
}
