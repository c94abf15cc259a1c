// The looping layer follows the camera by its effect and steps a loop length
// at a time once the camera has passed one.
#include <gtest/gtest.h>

#include "fixtures/SceneryFixture.h"
#include "platform/SpriteRenderer.h"
#include "support/BackgroundParallax.h"

using BackgroundParallaxTest = SceneryFixture;

TEST_F(BackgroundParallaxTest, FollowsTheCameraByItsEffectAndJumpsALengthAtATime) {
    engine::GameObject* o = e.CreateGameObject("Loop");
    o->localPosition = {1, 3, 0};
    auto* loop = o->AddComponent<BackgroundParallax>();
    loop->camera = cam;
    loop->parallaxEffect = 0.5f;
    loop->bgBounds = &Sprite(10)->gameObject();
    e.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(loop->startPosition, 1);
    EXPECT_FLOAT_EQ(loop->length, 10);

    struct Step {
        float camera, startAfter, x;
    };
    // x = start + c/2 with the start as it was before the frame; the start
    // moves once c/2 is more than one length past it.
    const Step steps[] = {{4, 1, 3}, {22, 1, 12}, {24, 11, 13}, {30, 11, 26}, {-10, 1, 6}, {-30, -9, -14}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.camera);
        CameraTo(s.camera);
        e.Step(1.0f / 60);
        EXPECT_FLOAT_EQ(o->position().x, s.x);
        EXPECT_FLOAT_EQ(loop->startPosition, s.startAfter);
        EXPECT_FLOAT_EQ(o->position().y, 3);
    }
}
