// The platform strip: one random tile at start, then edge-to-edge tiles
// wherever the view reaches, and tiles far behind dropped.
#include <gtest/gtest.h>

#include "fixtures/SceneryFixture.h"
#include "platform/SpriteRenderer.h"
#include "support/EndlessPlatformSpawn.h"

namespace {

// Sets up a strip whose templates and tiles the tests read straight from the component. Left and
// Right take the outer edges of the first and last tile, so they need a strip that is not empty.
struct EndlessPlatformSpawnTest : SceneryFixture {
    EndlessPlatformSpawn* strip = nullptr;
    void Build(std::initializer_list<float> widths) {
        engine::GameObject* o = e.CreateGameObject("Floor");
        strip = o->AddComponent<EndlessPlatformSpawn>();
        strip->playerCam = cam;
        float x = -3;
        // x starts at -3 and grows by 3 before each use, so the templates stand at 0, 3, 6 and so
        // on.
        for (float w : widths) strip->platforms.push_back(Tile(o, w, x += 3, -1.5f));
    }
    float Left() const { return strip->platformList.front()->bounds().x; }
    float Right() const {
        const engine::Rect b = strip->platformList.back()->bounds();
        return b.x + b.w;
    }
};

}  // namespace

TEST_F(EndlessPlatformSpawnTest, StartsWithARandomTemplateWhereItStandsAndHidesTheTemplates) {
    Build({4, 5});
    random->ints = {1};
    e.Step(1.0f / 60);
    for (auto& t : strip->platforms) EXPECT_FALSE(t->activeSelf());
    ASSERT_FALSE(strip->platformList.empty());
    // The second template (5 wide, at x 3) is the first tile; others join it edge to edge.
    bool found = false;
    for (auto& t : strip->platformList) found = found || (t->bounds().w == 5 && t->gameObject().position().x == 3);
    EXPECT_TRUE(found);
}

TEST_F(EndlessPlatformSpawnTest, KeepsTheViewCoveredAsTheCameraTravelsAndDropsTilesFarBehind) {
    Build({4, 6});
    e.RunFrames(6, 1.0f / 60);
    for (int i = 0; i <= 80; ++i) {
        // Out to 20 in half-unit steps and back: i = 40 gives 20, i = 41 gives 19.5 and i = 80 is
        // at 0 again, so both ends of the strip are put to the test.
        const float x = i <= 40 ? 0.5f * i : 20 - 0.5f * (i - 40);
        CameraTo(x);
        e.Step(1.0f / 60);
        SCOPED_TRACE(i);
        // The margin is 1 here: at x 0 with a half view of 8, the tiles must reach from left of -9
        // to 9 or beyond.
        EXPECT_LT(Left() + 1, x - kHalfView);
        EXPECT_GE(Right() - 1, x + kHalfView);
        EXPECT_LE(strip->platformList.size(), 8u);
        const engine::SpriteRenderer* prev = nullptr;
        for (auto& t : strip->platformList) {
            if (prev) {
                EXPECT_NEAR(t->bounds().x, prev->bounds().x + prev->bounds().w, 1e-3);
            }
            EXPECT_FLOAT_EQ(t->gameObject().position().y, -1.5f);
            prev = t.get();
        }
    }
}

TEST_F(EndlessPlatformSpawnTest, TheLastTileSurvivesFarOutsideTheView) {
    Build({4});
    e.RunFrames(3, 1.0f / 60);
    // No tile is near the view after this jump, so dropping by distance alone would leave nothing
    // to build on.
    CameraTo(1000);
    e.RunFrames(3, 1.0f / 60);
    ASSERT_FALSE(strip->platformList.empty());
    EXPECT_TRUE(strip->platformList.front());
}

TEST_F(EndlessPlatformSpawnTest, WithoutTemplatesTheStripStaysEmpty) {
    Build({});
    e.RunFrames(3, 1.0f / 60);
    EXPECT_TRUE(strip->platformList.empty());
}
