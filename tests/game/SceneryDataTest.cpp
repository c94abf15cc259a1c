// The authored backdrops: the real file gives every background index a
// backdrop of its own that builds and fills the view; broken files are
// refused naming the file, the record and the field.
#include <gtest/gtest.h>

#include <set>

#include "game/scenery/SceneryData.h"
#include "game/scenery/SceneryTemplates.h"
#include "game/tuning/Tunables.h"
#include "paths/BuildPaths.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "support/BackgroundParalax.h"
#include "support/CameraUtils.h"
#include "support/EndlessPlatformSpawn.h"
#include "support/RandomPropSpawn.h"

namespace {

// Reads how many backgrounds the shipped tunables ask for and loads the scenery against that
// number, so the two files are checked together. The count goes back through needed; it must be
// set before SceneryData::Load, which uses it.
std::vector<game::Backdrop> RealBackdrops(int& needed) {
    game::Tunables t;
    std::string error;
    EXPECT_TRUE(game::Tunables::Load(std::string(build_paths::DataDir()) + "/tunables.json", t, error)) << error;
    needed = t.backgroundsCount;
    std::vector<game::Backdrop> out;
    EXPECT_TRUE(game::SceneryData::Load(std::string(build_paths::DataDir()) + "/scenery.json", needed, out, error))
        << error;
    return out;
}

}  // namespace

TEST(SceneryData, EveryBackgroundIndexHasItsOwnBackdropThatFillsTheViewOnceBuilt) {
    int needed = 0;
    const auto backdrops = RealBackdrops(needed);
    ASSERT_GE(needed, 3);
    ASSERT_GE(backdrops.size(), static_cast<std::size_t>(needed));
    // Sets drop duplicates, so at the end their sizes equal the number of backdrops only if no
    // name and no sky colour occurs twice.
    std::set<std::string> names;
    std::set<std::tuple<float, float, float>> skies;
    for (const game::Backdrop& b : backdrops) {
        SCOPED_TRACE(b.name);
        names.insert(b.name);
        skies.insert({b.sky.r, b.sky.g, b.sky.b});
        EXPECT_GE(b.layers.size(), 2u) << "a parallax needs a near and a far layer";
        EXPECT_FALSE(b.platforms.empty());

        // Each backdrop is built in an engine of its own, so nothing left by the one before can
        // fill the view for it.
        engine::Engine e;
        // The width of the view follows from the screen's shape, so the size is set before
        // anything is built.
        e.input().screenWidth = 1920;
        e.input().screenHeight = 1080;
        engine::GameObject* camObj = e.CreateGameObject("Camera");
        camObj->localPosition = {0, 2, -10};
        engine::Camera* cam = camObj->AddComponent<engine::Camera>();
        engine::GameObject* stage = e.Instantiate(game::SceneryTemplates::Make(b));
        // The tiles are placed by components as the game runs; a few frames give them time to do
        // so before they are measured.
        e.RunFrames(10, 1.0f / 60);
        auto* layers = stage->GetComponentInChildren<BackgroundParalax>();
        auto* floor = stage->GetComponentInChildren<EndlessPlatformSpawn>();
        ASSERT_NE(layers, nullptr);
        ASSERT_NE(floor, nullptr);
        // The camera stands at x = 0, and the view is taken to reach this far to either side of
        // it.
        const float left = -CameraUtils::getCamWidth(*cam), right = CameraUtils::getCamWidth(*cam);
        // The tiles are expected in order from left to right: the first must begin before the left
        // edge and the last must end after the right one.
        for (const auto& tiles : layers->backgroundLayers) {
            ASSERT_FALSE(tiles.empty());
            EXPECT_LT(tiles.front()->bounds().x, left);
            EXPECT_GT(tiles.back()->bounds().x + tiles.back()->bounds().w, right);
        }
        const engine::Rect first = floor->platformList.front()->bounds(), last = floor->platformList.back()->bounds();
        EXPECT_LT(first.x, left);
        EXPECT_GT(last.x + last.w, right);
        // The camera is at y = 2, so a lower edge of -3 lies five units below it.
        EXPECT_LE(first.y, -3) << "the floor reaches the bottom of the view";
        // The main camera is static and outlives this engine, so it is cleared before the next
        // backdrop makes its own.
        engine::Camera::main.reset();
    }
    // The prop spawner also keeps state between engines; it is reset so that later tests in the
    // process start afresh.
    RandomPropSpawn::ResetForTests();
    EXPECT_EQ(names.size(), backdrops.size());
    EXPECT_EQ(skies.size(), backdrops.size()) << "each place has a sky of its own";
}

TEST(SceneryData, BrokenFilesAreRefusedNamingTheRecordAndTheField) {
    // A correct tile, put into the misspelt-field case so that the layer there is in order and the
    // odd name is what stands out.
    const std::string tile = R"({"w": 4, "h": 2, "color": "#112233"})";
    // needed is the number of backgrounds the levels may use; it is 1 except where too few
    // backdrops are the point.
    struct Case {
        const char* name;
        std::string text;
        int needed;
        const char* message;
    };
    // Records are written with little more than the field under test. The message is therefore
    // searched for in the error, which may name other fields too.
    const Case cases[] = {
        {"not JSON", "{", 1, "scenery.json"},
        {"no backdrops", "{}", 1, "scenery.json: backdrops: missing"},
        {"fewer backdrops than background indexes", R"({"backdrops": [{}]})", 3,
         "scenery.json: backdrops: 1 backdrops, but the levels may use background indexes 0 to 2"},
        {"a bad colour", R"({"backdrops": [{"sky": "blue"}]})", 1, "scenery.json: backdrops[0].sky: expected a colour"},
        {"a shape without a colour", R"({"backdrops": [{"platforms": [{"w": 4}]}]})", 1,
         "scenery.json: backdrops[0].platforms[0].color: missing"},
        {"a zero-wide tile", R"({"backdrops": [{"platforms": [{"w": 0, "color": "#000000"}]}]})", 1,
         "scenery.json: backdrops[0].platforms[0].w"},
        {"an empty layer", R"({"backdrops": [{"layers": [[]]}]})", 1,
         "scenery.json: backdrops[0].layers[0]: expected a non-empty array of tiles"},
        {"a probability above 1", R"({"backdrops": [{"props": [{"color": "#000000", "spawnProbability": 2}]}]})", 1,
         "scenery.json: backdrops[0].props[0].spawnProbability"},
        {"a misspelt field", R"({"backdrops": [{"layers": [[)" + tile + R"(]], "platfroms": []}]})", 1,
         "scenery.json: backdrops[0].platfroms: not a field of this record"},
        {"a part's bad field deep down", R"({"backdrops": [{"car": {"color": "#000000", "parts": [{"color": 3}]}}]})", 1,
         "scenery.json: backdrops[0].car.parts[0].color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with one element, so a size of 1 afterwards shows that the list was neither
        // cleared nor filled.
        std::vector<game::Backdrop> out(1);
        std::string error;
        // Parse gets the text directly, and the name just for its messages, so no file has to be
        // written for these cases.
        EXPECT_FALSE(game::SceneryData::Parse(c.text, "scenery.json", c.needed, out, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(out.size(), 1u) << "nothing is taken from a refused file";
    }
}
