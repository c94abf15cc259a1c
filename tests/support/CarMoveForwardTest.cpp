// The vehicle speeds up evenly to its speed and its wheels roll without slipping.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/SceneryFixture.h"
#include "platform/SpriteRenderer.h"
#include "support/CarMoveForward.h"

namespace {

// Both pointers stay null until Build runs, so each test calls it first. The wheel is a child of
// the car and is carried along with it, so rolling shows only in the wheel's localRotation.
struct CarMoveForwardTest : SceneryFixture {
    CarMoveForward* car = nullptr;
    engine::GameObject* wheel = nullptr;
    void Build(float speed, float acceleration, bool mirrored = false) {
        engine::GameObject* o = e.CreateGameObject("Car");
        // The direction of travel is given by the sign of the x scale alone; Build sets no
        // separate direction on the component.
        if (mirrored) o->localScale.x = -1;
        car = o->AddComponent<CarMoveForward>();
        car->moveSpeed = speed;
        car->accelerationTime = acceleration;
        wheel = e.CreateGameObject("Wheel", o);
        wheel->AddComponent<engine::SpriteRenderer>()->size = {0.5f, 0.5f};  // radius 0.25
        car->wheels.push_back(wheel);
    }
};

constexpr float kStep = 1.0f / 50;

}  // namespace

TEST_F(CarMoveForwardTest, ReachesFullSpeedAfterTheAccelerationTimeAndThenKeepsIt) {
    Build(3, 1);
    e.Step(kStep);  // starts: wheel radius measured
    ASSERT_EQ(car->wheelRadius.size(), 1u);
    EXPECT_FLOAT_EQ(car->wheelRadius[0], 0.25f);
    // With the starting step this makes 50 steps of 1/50 s, exactly the acceleration time of 1 s.
    e.RunFrames(49, kStep);
    // Speed rises in steps, so the distance is 1.53 or 1.47 instead of 1.5, depending on whether
    // the speed is raised before or after the move. The tolerance of 0.1 allows either.
    const float atOneSecond = car->gameObject().position().x;
    // Even speed-up: about half of full speed times the time.
    EXPECT_NEAR(atOneSecond, 0.5f * 3 * 1, 0.1f);
    e.RunFrames(50, kStep);
    EXPECT_NEAR(car->gameObject().position().x - atOneSecond, 3, 1e-3) << "moveSpeed units a second at full speed";
}

TEST_F(CarMoveForwardTest, WheelsTurnClockwiseByTheDistanceOverTheirCircumference) {
    Build(2, 0.5f);
    e.RunFrames(100, kStep);
    const float d = car->gameObject().position().x;
    // One turn takes about 1.57 units. In 2 s the car covers roughly 3.5 units, or about -802
    // degrees, so the rotation has to add up without being wrapped at 360. Clockwise is negative.
    EXPECT_NEAR(wheel->localRotation, -d * 360 / (0.25f * 6.2831855f), 0.05f);
}

TEST_F(CarMoveForwardTest, AMirroredVehicleDrivesToTheLeft) {
    Build(2, 0.5f, true);
    e.RunFrames(50, kStep);
    // The car covers about 0.5 units while speeding up and 1 more at full speed, so it should
    // stand near -1.5.
    EXPECT_LT(car->gameObject().position().x, -1);
}
