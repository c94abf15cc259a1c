// Text labels lay out one quad per character from real font metrics: pen
// advances, shared baselines, line skips, alignment in the rect, and quads
// that stay edited until the label changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "paths/BuildPaths.h"
#include "desktop/TtfFontMetrics.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

using namespace engine;

namespace {
struct TextTest : ::testing::Test {
    static inline std::shared_ptr<desktop::TtfFontMetrics> font;
    static void SetUpTestSuite() { font = desktop::TtfFontMetrics::Load(build_paths::FontFile()); }
    static void TearDownTestSuite() { font.reset(); }

    Engine e;
    GameObject* canvasObj = e.CreateGameObject("canvas");
    GameObject* labelObj = e.CreateGameObject("label", canvasObj);
    UiRect* rect = labelObj->AddComponent<UiRect>();
    Text* label = labelObj->AddComponent<Text>();

    void SetUp() override {
        canvasObj->AddComponent<Canvas>();
        e.ui().SetFont(font);
        rect->size = {800, 400};
        label->fontSize = 48;
        label->alignment = TextAlignment::UpperLeft;
    }
};
}  // namespace

TEST_F(TextTest, GlyphsFollowThePenAndShareTheBaselineOfTheirLine) {
    label->text = "Hello";
    const auto& q = label->quads();
    ASSERT_EQ(q.size(), 5u);
    float pen = q[0].baseline.x, sum = 0;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const GlyphMetrics g = font->Glyph(static_cast<char32_t>("Hello"[i]), 48);
        EXPECT_FLOAT_EQ(q[i].baseline.x, pen) << i;
        EXPECT_FLOAT_EQ(q[i].baseline.y, q[0].baseline.y) << i;
        EXPECT_FLOAT_EQ(q[i].corners[0].x, pen + g.minX);             // BL
        EXPECT_FLOAT_EQ(q[i].corners[0].y, q[i].baseline.y + g.minY);
        EXPECT_FLOAT_EQ(q[i].corners[2].x, pen + g.maxX);             // TR
        EXPECT_FLOAT_EQ(q[i].corners[2].y, q[i].baseline.y + g.maxY);
        EXPECT_TRUE(q[i].visible);
        pen += g.advance;
        sum += g.advance;
    }
    EXPECT_GT(sum, 48);  // a real font, not a stub of zeros
    // The last glyph's pen plus its advance is the line's width.
    EXPECT_FLOAT_EQ(pen - q[0].baseline.x, sum);
    // Upper-left: the pen starts at the rect's left, the baseline an ascent below its top.
    EXPECT_FLOAT_EQ(q[0].baseline.x, -400);
    EXPECT_FLOAT_EQ(q[0].baseline.y, 200 - font->Line(48).ascent);
}

TEST_F(TextTest, ANewlineMovesTheBaselineDownByTheLineSkip) {
    label->text = "Ab\ncd\n\ne";
    const auto& q = label->quads();
    ASSERT_EQ(q.size(), 8u);
    const float skip = font->Line(48).lineSkip;
    EXPECT_GT(skip, 0);
    EXPECT_FLOAT_EQ(q[3].baseline.y, q[0].baseline.y - skip);
    EXPECT_FLOAT_EQ(q[3].baseline.x, q[0].baseline.x);  // back to the left edge
    EXPECT_FLOAT_EQ(q[7].baseline.y, q[0].baseline.y - 3 * skip);  // an empty line still counts
    EXPECT_EQ(q[7].line, 3);
    EXPECT_FALSE(q[2].visible);
}

TEST_F(TextTest, TheTextBlockIsAlignedInTheRect) {
    label->text = "Wg\nx";
    const LineMetrics lm = font->Line(48);
    const float blockH = lm.ascent - lm.descent + lm.lineSkip;
    struct Case {
        TextAlignment a;
        float firstBaseline;  // y of line 0
        float line0Left;      // pen start of "Wg", whose width is w0
    };
    float w0 = 0;
    for (char32_t c : {U'W', U'g'}) w0 += font->Glyph(c, 48).advance;
    const Case cases[] = {
        {TextAlignment::UpperLeft, 200 - lm.ascent, -400},
        {TextAlignment::MiddleCenter, blockH / 2 - lm.ascent, -w0 / 2},
        {TextAlignment::LowerRight, -200 + blockH - lm.ascent, 400 - w0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.a));
        label->alignment = c.a;
        const auto& q = label->quads();
        EXPECT_NEAR(q[0].baseline.y, c.firstBaseline, 1e-3f);
        EXPECT_NEAR(q[0].baseline.x, c.line0Left, 1e-3f);
    }
    // Lower alignment puts the last line's descent on the rect's bottom.
    label->alignment = TextAlignment::LowerLeft;
    EXPECT_NEAR(label->quads()[3].baseline.y + lm.descent, -200, 1e-3f);
}

TEST_F(TextTest, SpacesAndBadBytesAreCharactersWithoutOrWithInk) {
    label->text = "a b\xC3\xA9\xFF";  // 'é' is one character; 0xFF is malformed
    const auto& q = label->quads();
    ASSERT_EQ(q.size(), 5u);
    EXPECT_FALSE(q[1].visible);
    EXPECT_EQ(q[1].corners[0], q[1].baseline);  // no size, at the pen
    EXPECT_GT(q[2].baseline.x, q[1].baseline.x);  // the space still advanced the pen
    EXPECT_EQ(q[3].codepoint, U'\u00E9');
    EXPECT_EQ(q[4].codepoint, U'\uFFFD');
    const Rect b = label->bounds();
    EXPECT_FLOAT_EQ(b.x, q[0].corners[0].x);
    EXPECT_FLOAT_EQ(b.x + b.w, q[4].corners[2].x);
}

TEST_F(TextTest, EditedQuadsStayUntilTheLabelChanges) {
    label->text = "Arc";
    label->EditQuads()[0].corners[1].y += 7;
    const float bent = label->quads()[0].corners[1].y;
    EXPECT_FLOAT_EQ(label->quads()[0].corners[1].y, bent);
    label->ForceMeshUpdate();
    EXPECT_FLOAT_EQ(label->quads()[0].corners[1].y, bent - 7);

    label->EditQuads()[0].corners[1].y += 7;
    label->fontSize = 24;  // any input change lays the text out again
    const float smaller = label->quads()[0].corners[1].y;
    EXPECT_LT(smaller, bent);
    rect->size.x = 100;  // so does the rect
    EXPECT_NE(label->quads()[0].baseline.x, -400);
}

TEST(TextFallback, WithoutAFontLabelsUseFixedAdvances) {
    Engine e;
    GameObject* cv = e.CreateGameObject("canvas");
    cv->AddComponent<Canvas>();
    GameObject* o = e.CreateGameObject("label", cv);
    o->AddComponent<UiRect>()->size = {1000, 100};
    auto* t = o->AddComponent<Text>();
    t->text = "ab c";
    t->fontSize = 50;
    t->alignment = TextAlignment::MiddleLeft;
    const auto& q = t->quads();
    ASSERT_EQ(q.size(), 4u);
    EXPECT_FLOAT_EQ(q[3].baseline.x - q[0].baseline.x, 3 * 30.0f);
    EXPECT_TRUE(q[0].visible);
    EXPECT_FALSE(q[2].visible);
}
