// Props thin themselves out at start: spaced from the last prop that stayed
// on their layer, kept with their probability, the table kept across scenes.
#include <gtest/gtest.h>

#include "fixtures/SceneryFixture.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "support/RandomPropSpawn.h"

namespace {

struct RandomPropSpawnTest : SceneryFixture {
    engine::GameObject* Prop(float x, float y = 0, int layer = 0) {
        engine::GameObject* o = e.CreateGameObject("Prop");
        o->localPosition = {x, y, 0};
        auto* p = o->AddComponent<RandomPropSpawn>();
        p->layer = layer;
        p->minSpawnDistance = 2;
        p->spawnProbability = 0.5f;
        return o;
    }
};

}  // namespace

TEST_F(RandomPropSpawnTest, EachPropIsJudgedAgainstTheLastOneThatStayedOnItsLayer) {
    engine::Debug::Clear();
    struct Case {
        const char* name;
        float x;
        int layer;
        std::optional<float> draw;  // none: no draw is taken (not a candidate)
        bool stays;
    };
    const Case cases[] = {
        {"the first on its layer is a candidate and stays on a low draw", 3, 0, 0.2f, true},
        {"exactly the minimum distance away is refused without a draw", 5, 0, std::nullopt, false},
        {"closer still is refused", 4, 0, std::nullopt, false},
        {"farther is a candidate, but a draw at the probability hides it", 5.5f, 0, 0.5f, false},
        {"farther with a low draw stays", 6, 0, 0.1f, true},
        {"another layer has its own last position", 6.5f, 1, 0.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        random->floats.clear();
        if (c.draw) random->floats.push_back(*c.draw);
        const std::size_t drawsBefore = random->draws.size();
        engine::GameObject* o = Prop(c.x, 0, c.layer);
        e.Step(1.0f / 60);
        EXPECT_EQ(o->activeSelf(), c.stays);
        EXPECT_EQ(random->draws.size() - drawsBefore, c.draw ? 1u : 0u);
    }
    EXPECT_EQ(RandomPropSpawn::lastPositions.at(0), (engine::Vec2{6, 0}));
    EXPECT_EQ(RandomPropSpawn::lastPositions.at(1), (engine::Vec2{6.5f, 0}));
    // Each prop that stayed logs its distance from the last one (from the origin for the first).
    const auto& lines = engine::Debug::Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "3"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "6.5"), lines.end());
}

TEST_F(RandomPropSpawnTest, ThePositionsOutliveTheSceneSoTheNextLevelsPropsAreSpacedByThem) {
    random->floats = {0};
    Prop(1, 1);
    e.Step(1.0f / 60);
    {
        engine::Engine next;  // the next level's scene
        auto& r = engine::Services::Install<engine::ScriptedRandom>(next.services().decorRandom);
        r.floats = {0};
        engine::GameObject* o = next.CreateGameObject("Prop");
        o->localPosition = {2, 1, 0};
        o->AddComponent<RandomPropSpawn>();
        next.Step(1.0f / 60);
        EXPECT_FALSE(o->activeSelf()) << "1 unit from the last prop of the level before";
    }
}
