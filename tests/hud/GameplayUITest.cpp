// The combo shake: one shake at a time, back exactly at rest, and a frame
// step as long as the shake ends it at once without moving the group.
#include "hud/GameplayUI.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace {

struct GameplayUIShake : ::testing::Test {
    engine::Engine e;
    GameplayUI* hud = nullptr;
    engine::GameObject* combo = nullptr;
    const engine::Vec3 rest{300, 200, 0};

    GameplayUIShake() {
        e.services().random->Seed(7);
        auto* root = e.CreateGameObject("hud");
        hud = root->AddComponent<GameplayUI>();
        combo = e.CreateGameObject("combo", root);
        combo->localPosition = rest;
        hud->comboObject = combo;
        e.Step(1.0f / 60);
    }

    // The group where it rests...
    void ExpectInPlace() const {
        EXPECT_EQ(combo->position().x, rest.x);
        EXPECT_EQ(combo->position().y, rest.y);
    }
    // ...and no shake left running.
    void ExpectStill() const {
        EXPECT_FALSE(hud->shaking());
        EXPECT_FALSE(hud->shakeSlightCrt.valid());
        ExpectInPlace();
    }
};

TEST_F(GameplayUIShake, JittersWithinTheDecayingBoundAndEndsExactlyAtRest) {
    hud->Shake();
    EXPECT_TRUE(hud->shaking());
    bool moved = false;
    float t = 1.0f / 60;  // the start frame already counted one step
    for (int i = 0; i < 30 && hud->shaking(); ++i) {
        const float bound = 100 * (0.25f - t) + 1e-3f;
        EXPECT_LE(std::abs(combo->position().x - rest.x), bound) << "frame " << i;
        EXPECT_LE(std::abs(combo->position().y - rest.y), bound) << "frame " << i;
        moved = moved || combo->position().x != rest.x;
        e.Step(1.0f / 60);
        t += 1.0f / 60;
    }
    EXPECT_TRUE(moved);
    ExpectStill();
}

TEST_F(GameplayUIShake, ASecondRequestDuringAShakeIsDroppedAndOneAfterItStartsAnew) {
    hud->Shake();
    e.Step(1.0f / 60);
    hud->Shake();  // dropped: would restart the counter and so outlast 0.25 s
    int frames = 1;
    while (hud->shaking() && frames < 60) {
        e.Step(1.0f / 60);
        ++frames;
    }
    EXPECT_LE(frames, 16);  // 0.25 s at 1/60 s, plus the start frame
    hud->Shake();
    EXPECT_TRUE(hud->shaking());
}

TEST_F(GameplayUIShake, AFrameStepAsLongAsTheShakeEndsItWithoutMoving) {
    e.Step(0.25f);  // the next routine sees this frame's step
    hud->Shake();
    ExpectStill();
}

TEST_F(GameplayUIShake, HidingTheHudMidShakePutsTheGroupBackAndLaterShakesStillRun) {
    hud->Shake();
    e.Step(1.0f / 60);
    hud->gameObject().SetActive(false);
    ExpectInPlace();
    hud->gameObject().SetActive(true);
    hud->Shake();
    EXPECT_TRUE(hud->shaking());
}

}  // namespace
