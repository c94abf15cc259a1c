// The view and edge measures the scrolling scenery works from.
#include <gtest/gtest.h>

#include "fixtures/SceneryFixture.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "support/CameraUtils.h"

using CameraUtilsTest = SceneryFixture;

// The orthographic size is taken as half the view's height, so the half height is 5 and the half
// width is 5 times the aspect. Both helpers return half sizes, so callers can add them straight to
// the camera's position to get an edge.
TEST_F(CameraUtilsTest, ViewHalfSizesFollowTheOrthographicSizeAndTheScreensAspect) {
    EXPECT_FLOAT_EQ(CameraUtils::getCamHeight(*cam), 5);
    EXPECT_FLOAT_EQ(CameraUtils::getCamWidth(*cam), kHalfView);
    e.input().screenWidth = 750;  // 3:4
    // Only the width was changed, and the result drops to 3.75, so the aspect has to come from the
    // current screen size on each call and not from a value kept earlier.
    EXPECT_FLOAT_EQ(CameraUtils::getCamWidth(*cam), 5.0f * 3 / 4);
}

TEST_F(CameraUtilsTest, SpriteHalfSizesComeFromItsWorldBoundsScaleIncluded) {
    engine::SpriteRenderer* s = Sprite(4);
    // Width and height are scaled separately: 4 * 1.5 / 2 = 3 across.
    s->gameObject().localScale = {1.5f, 2, 1};
    EXPECT_FLOAT_EQ(CameraUtils::getWidth(*s), 3);
    EXPECT_FLOAT_EQ(CameraUtils::getHeight(*s), 2);
}

// A sprite 4 wide; the view's edges are at +-8.89 around the camera at 0.
TEST_F(CameraUtilsTest, EdgesComeInAndTheSpriteLeavesTheViewAtTheThresholds) {
    struct Case {
        const char* name;
        float x, threshold;
        bool right, left, out;
    };
    // The sprite's half width is 2, so its right edge lies at x + 2 and its left edge at x - 2.
    // Each edge is compared only with the view edge on its own side, which is why a sprite wholly
    // to the right still reports its left edge as in.
    const Case cases[] = {
        {"centred: both edges inside", 0, 0, true, true, false},
        {"right edge just past the view's right edge", kHalfView - 2 + 0.01f, 0, false, true, false},
        {"threshold lets a right edge 0.4 outside count as in", kHalfView - 2 + 0.4f, 0.5f, true, true, false},
        {"left edge exactly on the view's left edge counts as in", -kHalfView + 2, 0, true, true, false},
        {"left edge just outside", -kHalfView + 2 - 0.01f, 0, true, false, false},
        {"wholly right of the view, within the threshold", kHalfView + 2 + 0.5f, 1, false, true, false},
        {"wholly right of the view, past the threshold", kHalfView + 2 + 1.5f, 1, false, true, true},
        {"wholly left of the view, past the threshold", -kHalfView - 2 - 1.5f, 1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SpriteRenderer* s = Sprite(4, c.x);
        EXPECT_EQ(CameraUtils::rightEdgeIn(*s, *cam, c.threshold), c.right);
        EXPECT_EQ(CameraUtils::leftEdgeIn(*s, *cam, c.threshold), c.left);
        EXPECT_EQ(CameraUtils::outOfView(*s, *cam, c.threshold), c.out);
    }
}

TEST_F(CameraUtilsTest, ASpriteWiderThanTheViewHasNeitherEdgeInside) {
    // The sprite spans -15 to 15 against a view of about -8.89 to 8.89. Both edges are outside by
    // far more than 0.5, yet it still covers the view, so out of view can't be derived from two
    // edges being outside.
    engine::SpriteRenderer* s = Sprite(30);
    EXPECT_FALSE(CameraUtils::rightEdgeIn(*s, *cam, 0.5f));
    EXPECT_FALSE(CameraUtils::leftEdgeIn(*s, *cam, 0.5f));
    EXPECT_FALSE(CameraUtils::outOfView(*s, *cam, 1));
    // The camera goes to about 7.11, which puts the view's right edge at 16, one unit past the
    // sprite's edge at 15.
    CameraTo(15 - kHalfView + 1);  // the camera brings the right edge 1 inside
    EXPECT_TRUE(CameraUtils::rightEdgeIn(*s, *cam, 0.5f));
}
