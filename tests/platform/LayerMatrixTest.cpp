// The layer matrix: the rules' meaning, and bad files that must be refused
// with the field named and the old matrix kept. (The game's own file is
// checked against its layer numbers in tests/fight/PhysicsLayersTest.cpp.)
#include <gtest/gtest.h>

#include <string>

#include "platform/LayerMatrix.h"

using namespace engine;

TEST(LayerMatrix, RulesApplyInOrderAndStaySymmetric) {
    LayerMatrix m;
    std::string error;
    // Rules run top to bottom and each rewrites every pair of its layer. "only" on 3 leaves 3
    // meeting just 4 and 5; "except" on 5 then turns all its pairs on but 3 and 6, so the pair (3,
    // 5) goes from on to off.
    ASSERT_TRUE(m.Parse(R"({"collisions": [
        {"layer": 3, "only": [4, 5]},
        {"layer": 5, "except": [3, 6]}
    ]})", "t.json", error)) << error;
    EXPECT_TRUE(m.Collides(3, 4));
    EXPECT_TRUE(m.Collides(4, 3));
    EXPECT_FALSE(m.Collides(3, 5)) << "the later rule wins";
    EXPECT_FALSE(m.Collides(5, 3));
    // An "only" list that leaves out its own layer also stops that layer from meeting itself.
    EXPECT_FALSE(m.Collides(3, 3));
    // Layer 6 has no rule of its own; the rule for 5 writes both halves of the pair.
    EXPECT_FALSE(m.Collides(6, 5));
    EXPECT_TRUE(m.Collides(5, 5));
    // Layers that no rule mentions meet by default, up to the last valid index.
    EXPECT_TRUE(m.Collides(0, 31));
    EXPECT_FALSE(m.Collides(-1, 0)) << "out-of-range layers meet nothing";
    EXPECT_FALSE(m.Collides(0, 32));
}

TEST(LayerMatrix, ABadFileIsRefusedWithItsFieldNamedAndTheOldMatrixKept) {
    struct Case {
        const char* text;
        // Matched as a substring, so an entry may give just the stable start of a message, or only
        // the file name.
        const char* error;  // the message must contain this
    };
    const Case cases[] = {
        {"{", "t.json"},
        {"[]", "t.json: the document must be a JSON object"},
        {R"({"layer": {}})", "t.json: layer: unknown field"},
        {R"({"layers": []})", "t.json: layers: must be an object"},
        {R"({"layers": {"Enemy": 7.5}})", "t.json: layers.Enemy: must be an integer"},
        {R"({"layers": {"Enemy": true}})", "t.json: layers.Enemy: must be an integer"},
        {R"({"layers": {"Enemy": 32}})", "t.json: layers.Enemy: layer 32 is outside 0-31"},
        {R"({"layers": {"A": 1, "B": 1}})", "t.json: layers.B: layer 1 is already named \"A\""},
        {R"({"collisions": {}})", "t.json: collisions: must be an array"},
        {R"({"collisions": [7]})", "t.json: collisions[0]: must be an object"},
        {R"({"collisions": [{"only": [1]}]})", "t.json: collisions[0].layer: missing"},
        {R"({"collisions": [{"layer": 1}]})", "t.json: collisions[0]: needs exactly one of"},
        {R"({"collisions": [{"layer": 1, "only": [], "except": []}]})", "t.json: collisions[0]: needs exactly one of"},
        {R"({"collisions": [{"layer": 1, "only": 2}]})", "t.json: collisions[0].only: must be an array"},
        {R"({"layers": {"Enemy": 7}, "collisions": [{"layer": "Enemy", "except": [1, "Enmy"]}]})",
         "t.json: collisions[0].except[1]: unknown layer \"Enmy\""},
        {R"({"collisions": [{"layer": -1, "only": []}]})", "t.json: collisions[0].layer: layer -1 is outside 0-31"},
        {R"({"collisions": [{"layer": 1, "only": [false]}]})", "t.json: collisions[0].only[0]: must be a layer name"},
        {R"({"collisions": [{"layer": 1, "onyl": [2]}]})", "t.json: collisions[0].onyl: unknown field"},
        {R"({"layers": {"X": 10}, "collisions": [{"layer": 10, "only": [3]}, {"layer": 1, "only": 2}]})",
         "t.json: collisions[1].only: must be an array"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", "t.json"},
    };
    // Each case gets a fresh matrix, so no result can lean on an earlier refusal.
    for (const Case& c : cases) {
        LayerMatrix m;
        std::string error;
        // The baseline has to load, since the checks below compare against it; ASSERT ends the
        // test if it does not.
        ASSERT_TRUE(m.Parse(R"({"layers": {"Hero": 10}, "collisions": [{"layer": 10, "only": [7]}]})", "good.json",
                            error));
        // The good rule applied, then half of a bad file must not stick.
        const auto before = m.version();
        EXPECT_FALSE(m.Parse(c.text, "t.json", error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << "for " << c.text << "\n got: " << error;
        EXPECT_EQ(m.version(), before) << c.text;
        // The case with a valid first rule and a broken second one needs these two checks: its
        // "only": [3] on layer 10, if applied early, would turn (10, 3) on and (10, 7) off.
        EXPECT_FALSE(m.Collides(10, 3)) << c.text;
        EXPECT_TRUE(m.Collides(10, 7)) << c.text;
        // Names must survive too: that same case gives layer 10 the name X.
        EXPECT_EQ(m.NameToLayer("Hero"), 10) << c.text;
    }
}

TEST(LayerMatrix, AMissingFileOrAFolderIsNamedInTheError) {
    LayerMatrix m;
    std::string error;
    EXPECT_FALSE(m.Load("/nonexistent/physics.json", error));
    EXPECT_NE(error.find("/nonexistent/physics.json"), std::string::npos) << error;
    EXPECT_FALSE(m.Load("/", error));
    EXPECT_EQ(error, "/: is a folder, not a file");
    // Two failed loads leave a new matrix at its default, where layers meet themselves.
    EXPECT_TRUE(m.Collides(0, 0));
}
