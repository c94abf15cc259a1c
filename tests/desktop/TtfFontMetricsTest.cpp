// The SDL_ttf metrics against SDL_ttf's own rendering, and a missing font file.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "paths/BuildPaths.h"
#include "desktop/TtfFontMetrics.h"

using desktop::TtfFontMetrics;

// Sums the pen advances TtfFontMetrics gives for each character and compares them with SDL_ttf's
// width for the whole string, checks the signs of the line metrics, and expects an exception for
// an absent file.
TEST(TtfFontMetrics, PenAdvancesAddUpToTheWidthSdlTtfRenders) {
    auto font = TtfFontMetrics::Load(build_paths::FontFile());
    for (float size : {18.0f, 48.0f, 96.4f}) {
        SCOPED_TRACE(size);
        float sum = 0;
        // The text is plain ASCII, so casting each char gives its code point.
        for (char c : std::string("Hello, World")) sum += font->Glyph(static_cast<char32_t>(c), size).advance;
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font->FontAt(size), "Hello, World", &w, &h), 0);
        EXPECT_FLOAT_EQ(sum, static_cast<float>(w));
        const engine::LineMetrics lm = font->Line(size);
        EXPECT_GT(lm.ascent, 0);
        EXPECT_LT(lm.descent, 0);
        // descent is negative, so ascent - descent is the full height: 15 and -4 give 19, and a
        // lineSkip of 18 still passes.
        EXPECT_GE(lm.lineSkip, lm.ascent - lm.descent - 1);
        EXPECT_LT(font->Glyph(U'g', size).minY, 0);  // a descender goes below the baseline
    }
}

TEST(TtfFontMetrics, AMissingFontFileIsAnErrorNamingIt) {
    try {
        TtfFontMetrics::Load("/nonexistent/NoSuchFont.ttf");
        FAIL() << "no error";
    } catch (const std::runtime_error& err) {
        EXPECT_NE(std::string(err.what()).find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << err.what();
    }
}
