// A font without a font file: every glyph advances 0.6 em and has a box of
// 0.5 x 0.7 em on the baseline; whitespace has no ink. Lets headless runs and
// tests lay text out when no real font was given to the UI.
#pragma once

#include "FontMetrics.h"

namespace engine {

class FallbackFontMetrics : public FontMetrics {
public:
    GlyphMetrics Glyph(char32_t codepoint, float size) override;
    LineMetrics Line(float size) override;
};

}  // namespace engine
