// The game's layer numbers against the authored data/physics.json: the
// shipped file agrees and meets as the fight needs, and a file whose names
// disagree is refused naming the file, the layer and both numbers, with the
// matrix in use kept.
#include "paths/BuildPaths.h"
#include "fight/PhysicsLayers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/TempFolder.h"

namespace {

using testing_support::TempFolder;
namespace L = PhysicsLayers;

// Checks the layer numbers compiled into PhysicsLayers against the names in the shipped
// physics.json, and checks that Load refuses a file where the two differ. The first test loads the
// shipped file and asks the matrix which pairs of layers meet. The second edits a copy of the
// shipped text, one replacement per case, and loads it into a matrix that already holds the good
// file.
const std::string kShipped = std::string(build_paths::DataDir()) + "/physics.json";

TEST(PhysicsLayers, TheShippedFileAgreesAndMeetsAsTheFightNeeds) {
    engine::LayerMatrix m;
    std::string error;
    ASSERT_TRUE(L::Load(m, kShipped, error)) << error;
    EXPECT_FALSE(m.Collides(L::kEnemy, L::kEnemy)) << "enemies do not meet enemies";
    EXPECT_TRUE(m.Collides(L::kEnemy, L::kHero));
    EXPECT_TRUE(m.Collides(L::kHero, L::kEnemy));
    EXPECT_TRUE(m.Collides(L::kEnemy, L::kTutorialResume));
    EXPECT_TRUE(m.Collides(L::kEnemy, L::kTutorialStop));
    EXPECT_TRUE(m.Collides(L::kEnemy, L::kDefault)) << "spawn areas on the default layer count enemies";
    EXPECT_TRUE(m.Collides(L::kEnemy, L::kIgnoreRaycast)) << "the attack-range zones list enemies";
    EXPECT_FALSE(m.Collides(L::kTutorialResume, L::kHero)) << "tutorial markers meet only enemies";
    EXPECT_FALSE(m.Collides(L::kTutorialStop, L::kDefault));
    EXPECT_TRUE(m.Collides(L::kHero, L::kDefault));
}

TEST(PhysicsLayers, NamesThatDisagreeAreRefusedNamingTheFileTheLayerAndBothNumbers) {
    const std::string shipped = TempFolder::Read(kShipped);
    // Both entries must be present word for word: the cases below replace this text, and
    // std::string::replace throws when find has returned npos.
    ASSERT_NE(shipped.find("\"Enemy\": 7"), std::string::npos) << shipped;
    ASSERT_NE(shipped.find("\"Hero\": 10"), std::string::npos) << shipped;
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        std::vector<const char*> expected;  // in the one message
    };
    // The second case removes the trailing comma with its entry, so the rest stays valid JSON and
    // the refusal is about the missing layer, not the syntax.
    const Case cases[] = {
        {"a layer under another number", "\"Enemy\": 7", "\"Enemy\": 8",
         {"physics.json: layers.Enemy: layer 8 in the file", "\"Enemy\" on layer 7"}},
        {"a layer the file leaves out", "\"Hero\": 10,", "",
         {"physics.json: layers.Hero: missing", "\"Hero\" on layer 10"}},
        {"a layer under another name", "\"Hero\": 10", "\"Player\": 10",
         {"layers.Hero: missing", "layer 10", "\"Player\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = shipped;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        TempFolder dir;
        TempFolder::Write(dir / "physics.json", text);

        engine::LayerMatrix m;
        std::string error;
        // The good file goes in first, so there is a matrix in use whose version the refused load
        // could change.
        ASSERT_TRUE(L::Load(m, kShipped, error)) << error;
        const std::uint64_t version = m.version();
        EXPECT_FALSE(L::Load(m, dir / "physics.json", error));
        EXPECT_NE(error.find(dir.path()), std::string::npos) << error;
        for (const char* part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
        EXPECT_EQ(m.version(), version) << "the matrix in use is kept";
        // A half-applied file would show here: the first case would leave Enemy on 8 and the other
        // two would lose Hero.
        EXPECT_EQ(m.NameToLayer("Enemy"), L::kEnemy);
        EXPECT_EQ(m.NameToLayer("Hero"), L::kHero);
    }
}

}  // namespace
