// What text layout needs to know of a font: per-glyph boxes and advances and
// the line metrics, at a size in pixels. Implemented with SDL_ttf by the
// desktop (TtfFontMetrics) and by a fixed-advance fallback for headless runs.
//
// All values are pixels with y UP from the baseline, as SDL_ttf reports them:
// a glyph's ink spans minX..maxX to the right of the pen and minY..maxY above
// the baseline (minY < 0 for descenders); ascent > 0; descent <= 0.
#pragma once

namespace engine {

struct GlyphMetrics {
    float minX = 0, maxX = 0;  ///< ink box, x from the pen position
    float minY = 0, maxY = 0;  ///< ink box, y up from the baseline
    float advance = 0;         ///< how far the pen moves after this glyph
};

struct LineMetrics {
    float ascent = 0;    ///< baseline to the top of the tallest glyph (> 0)
    float descent = 0;   ///< baseline to the bottom of the lowest glyph (<= 0)
    float lineSkip = 0;  ///< baseline to the next line's baseline
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Metrics of `codepoint` at `size` pixels; a glyph the font lacks gets
    // the metrics of the glyph drawn in its place.
    virtual GlyphMetrics Glyph(char32_t codepoint, float size) = 0;
    virtual LineMetrics Line(float size) = 0;
};

}  // namespace engine
