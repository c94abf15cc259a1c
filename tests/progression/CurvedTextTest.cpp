// Curved text on a label's glyph quads: the default curve's arches and ends,
// glyphs turned along the slope, spaces and empty labels left alone, a flat
// curve leaving every glyph where it was.
#include "progression/CurvedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

using Qorvell::Utils::CurvedText;

namespace {

struct CurvedTextTest : ::testing::Test {
    engine::Engine e;
    engine::GameObject* canvas = e.CreateGameObject("canvas");
    engine::GameObject* labelObj = e.CreateGameObject("label", canvas);
    engine::Text* label = nullptr;

    void SetUp() override {
        canvas->AddComponent<engine::Canvas>();
        labelObj->AddComponent<engine::UiRect>()->size = {4000, 200};
        label = labelObj->AddComponent<engine::Text>();
        label->fontSize = 20;
    }
    std::vector<engine::GlyphQuad> Laid(const std::string& text) {
        label->text = text;
        label->ForceMeshUpdate();
        return label->quads();
    }
    // How far glyph q rose, measured at its centre bottom.
    static float Lift(const engine::GlyphQuad& bent, const engine::GlyphQuad& flat) {
        return (bent.corners[0].y + bent.corners[3].y) / 2 - (flat.corners[0].y + flat.corners[3].y) / 2;
    }
    // Where glyph i's centre sits across the label's ink, 0..1.
    static float Across(const std::vector<engine::GlyphQuad>& q, std::size_t i) {
        const float minX = q.front().corners[0].x, maxX = q.back().corners[2].x;
        return ((q[i].corners[0].x + q[i].corners[2].x) / 2 - minX) / (maxX - minX);
    }
};

TEST_F(CurvedTextTest, TheDefaultCurveLiftsTheQuartersByTwoAndLeavesTheEndsAndMiddleOnTheBaseline) {
    const auto flat = Laid(std::string(41, 'A'));
    labelObj->AddComponent<CurvedText>();  // bends as it is enabled
    const auto& bent = label->quads();
    ASSERT_EQ(bent.size(), flat.size());
    std::size_t quarter = 0, threeQuarters = 0;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        if (std::fabs(Across(flat, i) - 0.25f) < std::fabs(Across(flat, quarter) - 0.25f)) quarter = i;
        if (std::fabs(Across(flat, i) - 0.75f) < std::fabs(Across(flat, threeQuarters) - 0.75f)) threeQuarters = i;
    }
    EXPECT_NEAR(Lift(bent[quarter], flat[quarter]), 2, 0.01f);
    EXPECT_NEAR(Lift(bent[threeQuarters], flat[threeQuarters]), 2, 0.01f);
    EXPECT_NEAR(Lift(bent[20], flat[20]), 0, 0.001f);
    EXPECT_NEAR(Lift(bent.front(), flat.front()), 0, 0.02f);
    EXPECT_NEAR(Lift(bent.back(), flat.back()), 0, 0.02f);
}

TEST_F(CurvedTextTest, GlyphsTurnWithTheSlopeAndKeepTheirSize) {
    const auto flat = Laid(std::string(41, 'A'));
    auto* curved = labelObj->AddComponent<CurvedText>();
    curved->CurveScale = 100;  // steep enough to see the turn
    curved->WrapText();
    const auto& bent = label->quads();
    // Rising at an eighth of the width: the glyph leans back (top left moves left);
    // falling at three eighths: it leans forward.
    const auto& up = bent[5];
    const auto& down = bent[15];
    EXPECT_LT(up.corners[1].x, up.corners[0].x);
    EXPECT_GT(down.corners[1].x, down.corners[0].x);
    auto width = [](const engine::GlyphQuad& q) {
        return std::hypot(q.corners[3].x - q.corners[0].x, q.corners[3].y - q.corners[0].y);
    };
    EXPECT_NEAR(width(up), width(flat[5]), 1e-3f);
}

TEST_F(CurvedTextTest, SpacesKeepTheirVerticesAndAnEmptyLabelStaysEmpty) {
    const auto flat = Laid("AB CD EF");
    labelObj->AddComponent<CurvedText>();
    const auto& bent = label->quads();
    for (std::size_t i : {2u, 5u}) {
        ASSERT_FALSE(bent[i].visible);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(bent[i].corners[c].x, flat[i].corners[c].x);
            EXPECT_EQ(bent[i].corners[c].y, flat[i].corners[c].y);
        }
    }
    label->text.clear();
    labelObj->GetComponent<CurvedText>()->WrapText();
    EXPECT_TRUE(label->quads().empty());
}

TEST_F(CurvedTextTest, AFlatCurveLeavesEveryGlyphWhereTheLabelPutIt) {
    const auto flat = Laid("Level Complete");
    auto* curved = labelObj->AddComponent<CurvedText>();
    curved->VertexCurve.keys = {{0, 0}, {1, 0}};
    curved->WrapText();
    const auto& bent = label->quads();
    for (std::size_t i = 0; i < flat.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(bent[i].corners[c].x, flat[i].corners[c].x, 1e-3f) << i;
            EXPECT_NEAR(bent[i].corners[c].y, flat[i].corners[c].y, 1e-3f) << i;
        }
}

TEST_F(CurvedTextTest, ALoneGlyphSitsAtTheMiddleOfTheCurveAndALabelWithoutInkIsLeftAlone) {
    const auto flat = Laid("A");
    labelObj->AddComponent<CurvedText>();
    // Measured against its own width, its centre is at the middle, where the default curve is 0.
    EXPECT_NEAR(label->quads()[0].corners[0].y, flat[0].corners[0].y, 0.01f);
    const auto blank = Laid("   ");
    labelObj->GetComponent<CurvedText>()->WrapText();
    for (std::size_t i = 0; i < blank.size(); ++i) EXPECT_EQ(label->quads()[i].corners[0].x, blank[i].corners[0].x);
}

}  // namespace
