// A level's backdrop in the game scene the window builds: the level's own
// background shows its scenery and colours the sky, the others stay empty,
// and every load starts the scenery anew (the car waits at its place again).
#include <gtest/gtest.h>

#include "fight/GameController.h"
#include "fixtures/FightFixture.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "support/CarMoveForward.h"
#include "support/RandomPropSpawn.h"

namespace {

struct SceneryStageTest : fight_test::FightFixture {
    void SetUp() override {
        FightFixture::SetUp();
        scenery = true;
    }
    void TearDown() override {
        RandomPropSpawn::ResetForTests();
        FightFixture::TearDown();
    }
    engine::GameObject* Holder(int i) const { return e.Find("Background" + std::to_string(i)); }
    CarMoveForward* Car() const { return Holder(1)->GetComponentInChildren<CarMoveForward>(); }
};

}  // namespace

TEST_F(SceneryStageTest, TheLevelsBackgroundShowsItsSceneryAndEveryLoadStartsItAgain) {
    StartLevelWithoutTutorials(11);  // background 1: the street with the car
    Frames(2);
    ASSERT_NE(Holder(1), nullptr);
    EXPECT_TRUE(Holder(1)->activeInHierarchy());
    EXPECT_NE(Holder(1)->Find("Scenery"), nullptr);
    EXPECT_EQ(Holder(0)->Find("Scenery"), nullptr);
    EXPECT_EQ(Holder(2)->Find("Scenery"), nullptr);
    const engine::Color menuSky{0.16f, 0.20f, 0.33f, 1};
    EXPECT_NE(engine::Camera::main->backgroundColor, menuSky);
    EXPECT_NE(engine::Camera::main->gameObject().Find("Overlay"), nullptr) << "the sky rides with the camera";

    ASSERT_NE(Car(), nullptr);
    const float start = Car()->gameObject().position().x;
    StepSeconds(3);
    EXPECT_GT(Car()->gameObject().position().x, start + 1) << "the car drives off";

    gc().DestroyLevel();
    Frames(1);
    EXPECT_EQ(Holder(1)->Find("Scenery"), nullptr);
    EXPECT_EQ(engine::Camera::main->gameObject().Find("Overlay"), nullptr);
    EXPECT_EQ(engine::Camera::main->backgroundColor, menuSky);

    LoadLevel(11);
    Frames(1);
    ASSERT_NE(Car(), nullptr);
    EXPECT_NEAR(Car()->gameObject().position().x, start, 0.05f) << "a new load, a new wait";
}
