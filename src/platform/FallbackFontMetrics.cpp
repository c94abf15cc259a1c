// Fixed-advance metrics for runs without a font file.
#include "FallbackFontMetrics.h"

namespace engine {

// Derives all metrics from the size alone, leaving the ink box at zero for spaces and control
// characters up to U+0020.
GlyphMetrics FallbackFontMetrics::Glyph(char32_t codepoint, float size) {
    GlyphMetrics g;
    g.advance = 0.6f * size;
    if (codepoint == U'\n' || codepoint == U'\r') g.advance = 0;
    if (codepoint > U' ' && codepoint != 0xA0) {
        g.minX = 0.05f * size;
        g.maxX = 0.55f * size;
        g.maxY = 0.7f * size;
    }
    return g;
}

// At size 10: ascent 8, descent -2, line skip 12.
LineMetrics FallbackFontMetrics::Line(float size) { return {0.8f * size, -0.2f * size, 1.2f * size}; }

}  // namespace engine
