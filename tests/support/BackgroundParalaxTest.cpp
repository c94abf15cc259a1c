// The layered background: tiles fill the view edge to edge, follow the
// camera by their layer's factor, and are recycled as the camera moves.
#include <gtest/gtest.h>

#include "fixtures/SceneryFixture.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "support/BackgroundParalax.h"
#include "support/CameraUtils.h"

namespace {

// Builds a background for the scenery fixture's camera; the tests then step frames and read the
// tiles back from the component's own lists. Call Build before Layer, as bg is null until then.
struct BackgroundParalaxTest : SceneryFixture {
    BackgroundParalax* bg = nullptr;

    // Layers of tile templates, one list of widths a layer, front first.
    template <typename T = BackgroundParalax>
    T* Build(std::initializer_list<std::initializer_list<float>> layers, float y = 0) {
        engine::GameObject* o = e.CreateGameObject("Background");
        T* p = o->AddComponent<T>();
        p->playerCam = cam;
        for (auto widths : layers) {
            engine::GameObject* root = e.CreateGameObject("Layer", o);
            // The templates of a layer all stand at x 0, one on top of the other, so a first clone
            // 4 wide spans -2 to 2.
            for (float w : widths) Tile(root, w, 0, y);
            p->backgrounds.push_back(root);
        }
        bg = p;
        return p;
    }
    const std::list<engine::Ref<engine::SpriteRenderer>>& Layer(std::size_t i) const { return bg->backgroundLayers[i]; }
};

float Left(const engine::SpriteRenderer& s) { return s.bounds().x; }
float Right(const engine::SpriteRenderer& s) { return s.bounds().x + s.bounds().w; }

// Neighbours touch, and the row reaches past both edges of the view (less the threshold).
void ExpectCovered(const std::list<engine::Ref<engine::SpriteRenderer>>& tiles, float camX, float gap = 0) {
    // A failed ASSERT leaves this helper but not the test that called it. The check comes first
    // because front() and back() below need a tile.
    ASSERT_FALSE(tiles.empty());
    const engine::SpriteRenderer* prev = nullptr;
    for (const auto& t : tiles) {
        ASSERT_TRUE(t);
        if (prev) {
            EXPECT_NEAR(Left(*t) - Right(*prev), gap, 1e-3);
        }
        prev = t.get();
    }
    // The threshold is 0.5: with the camera at 0 and a half view of 8, the row has to start left
    // of -8.5 and end at 8.5 or beyond.
    EXPECT_LT(Left(*tiles.front()) + 0.5f, camX - SceneryFixture::kHalfView);
    EXPECT_GE(Right(*tiles.back()) - 0.5f, camX + SceneryFixture::kHalfView);
}

}  // namespace

TEST_F(BackgroundParalaxTest, StartsFromEachLayersFirstTemplateHidesTheTemplatesAndFillsTheView) {
    Build({{4, 6}, {5}}, 1.5f);
    random->ints = {1, 0, 1, 1};  // template picks of layer 0, right then left, over two fills
    e.RunFrames(4, 1.0f / 60);
    EXPECT_FALSE(bg->backgrounds[0]->activeInHierarchy());
    ExpectCovered(Layer(0), 0);
    ExpectCovered(Layer(1), 0);
    // The first clone sits where the first template stood; every clone at the templates' y.
    EXPECT_TRUE(std::any_of(Layer(0).begin(), Layer(0).end(),
                            [](auto& t) { return std::abs(t->bounds().x + 2) < 1e-4f && t->bounds().w == 4; }));
    for (const auto& t : Layer(0)) EXPECT_FLOAT_EQ(t->gameObject().position().y, 1.5f);
    // Filled once, the row stops growing while the camera stands still.
    const std::size_t n = Layer(0).size();
    e.RunFrames(10, 1.0f / 60);
    EXPECT_EQ(Layer(0).size(), n);
}

TEST_F(BackgroundParalaxTest, MovingTheCameraAddsTilesAheadAndRecyclesThoseLeftBehind) {
    Build({{4}, {4}});
    e.RunFrames(5, 1.0f / 60);
    // A Ref, not a plain pointer, so that it can still be asked once the tile is destroyed and
    // then reads false. The front tile is the leftmost, hence the first that a camera moving right
    // leaves behind.
    engine::Ref<engine::GameObject> firstTile = &Layer(0).front()->gameObject();
    for (int i = 1; i <= 60; ++i) {
        CameraTo(0.5f * static_cast<float>(i));
        e.Step(1.0f / 60);
        SCOPED_TRACE(i);
        ExpectCovered(Layer(0), cam->gameObject().position().x);
        // The camera ends 30 units to the right, and a row of 4 wide tiles from the first view to
        // the last would need more than seven, so the cap holds only if the tiles left behind go.
        ASSERT_LE(Layer(0).size(), 7u);
    }
    EXPECT_FALSE(firstTile) << "the tile left behind is destroyed";
    // Back the other way: tiles come in on the left.
    for (int i = 1; i <= 60; ++i) {
        CameraTo(30 - 0.5f * static_cast<float>(i));
        e.Step(1.0f / 60);
        ExpectCovered(Layer(0), cam->gameObject().position().x);
    }
}

TEST_F(BackgroundParalaxTest, EachLayerFollowsTheCameraByItsFactorBetweenStartAndEnd) {
    Build({{20}, {20}, {20}});  // factors 0, 0.2, 0.4
    // Three layers split the range evenly: 0, 0.4 / 2 and 0.4. A camera move of 2 then shifts them
    // by 0, 0.4 and 0.8.
    bg->endSensitivity = 0.4f;
    e.RunFrames(2, 1.0f / 60);
    std::vector<engine::Ref<engine::SpriteRenderer>> first;
    std::vector<float> before;
    for (std::size_t i = 0; i < 3; ++i) {
        first.push_back(Layer(i).front());
        before.push_back(first.back()->gameObject().position().x);
    }
    CameraTo(2);
    e.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(bg->delta.x, 2);
    const float factors[] = {0, 0.2f, 0.4f};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(first[i]->gameObject().position().x - before[i], 2 * factors[i], 1e-4);
}

TEST_F(BackgroundParalaxTest, AStillCameraMovesNothingButTheFillStillRuns) {
    Build({{4}, {4}});
    e.RunFrames(5, 1.0f / 60);
    const engine::Ref<engine::SpriteRenderer> far = Layer(1).front();
    const float x = far->gameObject().position().x;
    const std::size_t n = Layer(0).size();
    // The half view grows from 8 to 16 with the camera at rest, so the row has to grow although
    // delta stays zero.
    e.input().screenWidth = 3200;  // a wider window: the view's edges move out
    e.RunFrames(5, 1.0f / 60);
    EXPECT_EQ(bg->delta.x, 0);
    EXPECT_EQ(bg->delta.y, 0);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->gameObject().position().x, x);
    EXPECT_GT(Layer(0).size(), n);
    EXPECT_LT(Left(*Layer(0).front()) + 0.5f, -16);
}

TEST_F(BackgroundParalaxTest, ATileWiderThanTheViewGetsNeighboursOnlyOnceAnEdgeComesIn) {
    Build({{30}, {30}});
    e.RunFrames(5, 1.0f / 60);
    EXPECT_EQ(Layer(0).size(), 1u);
    // The tile ends at 15 and the view now at 15.6, while on the left -15 is still far outside the
    // view's -0.4, so just one neighbour joins.
    CameraTo(15 - kHalfView + 0.6f);  // the right edge, less 0.5, now inside the view
    e.Step(1.0f / 60);
    EXPECT_EQ(Layer(0).size(), 2u);
}

TEST_F(BackgroundParalaxTest, CullingNeverEmptiesALayer) {
    Build({{4}, {4}});
    e.RunFrames(3, 1.0f / 60);
    for (float x : {500.0f, -500.0f, 2000.0f}) {
        // Each jump puts the whole row out of view at once, so culling by distance alone would
        // leave no tile.
        CameraTo(x);
        for (int i = 0; i < 3; ++i) {
            e.Step(1.0f / 60);
            ASSERT_FALSE(Layer(0).empty());
            ASSERT_TRUE(Layer(0).front());
        }
    }
}

TEST_F(BackgroundParalaxTest, OverlayChildrenAreStretchedOverTheViewAndCentred) {
    Build({{4}, {4}});
    engine::GameObject* overlay = e.CreateGameObject("Overlay", &cam->gameObject());
    engine::GameObject* sky = e.CreateGameObject("Sky", overlay);
    sky->localPosition = {3, 1, 0};
    sky->AddComponent<engine::SpriteRenderer>()->size = {2, 4};
    bg->overlay = overlay;
    e.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(sky->localScale.x, 8);  // 16 wide over 2
    EXPECT_FLOAT_EQ(sky->localScale.y, 2.5f);
    EXPECT_EQ(sky->localPosition, (engine::Vec3{0, 0, 0}));
    e.input().screenWidth = 2000;  // 2:1
    e.Step(1.0f / 60);
    // The scale has to come from the sprite's own size of 2: 20 / 2 gives 10 and a width of 20.
    // Worked from the stretched 16 wide bounds it would be 1.25, and the width 2.5.
    EXPECT_NEAR(sky->GetComponent<engine::SpriteRenderer>()->bounds().w, 20, 1e-3);
}

namespace {
struct SpacedParalax : BackgroundParalax {
    // Layer 0 gets a gap of 1 between neighbours and the other layer none, so one run shows that
    // the offset is asked for by layer.
    float getExtraOffset(int id) override { return id == 0 ? 1.0f : 0.0f; }
};
}  // namespace

TEST_F(BackgroundParalaxTest, TheExtraOffsetHookSpacesTheTilesOfItsLayer) {
    Build<SpacedParalax>({{4}, {4}});
    e.RunFrames(5, 1.0f / 60);
    ExpectCovered(Layer(0), 0, 1);
    ExpectCovered(Layer(1), 0, 0);
}
