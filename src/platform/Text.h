// A text label: a string laid out in its UiRect as one quad per character,
// from the UI's font metrics (SDL_ttf's on the desktop, a fixed-advance
// fallback without a font). Lines break at '\n' only; there is no wrapping.
//
// Quads are in the label's own frame (reference pixels, y up, origin at its
// pivot; see UiRect). For a glyph placed with the pen at x on a line whose
// baseline is at y, with the font's box minX..maxX, minY..maxY:
//   BL = (x + minX, y + minY)   TL = (x + minX, y + maxY)
//   TR = (x + maxX, y + maxY)   BR = (x + maxX, y + minY)
// then the pen moves on by the glyph's advance (no kerning). The first line's
// baseline lies `ascent` below the top of the text block; each '\n' moves the
// baseline down by the font's line skip. The block (ascent - descent + line
// skips) and each line (its pen advance) are aligned in the rect.
//
// Every character has a quad, spaces and newlines included (visible false,
// zero size at the pen), so character i owns vertices 4i..4i+3. The quads are
// regenerated when text, size, alignment, rect or font change; until then
// they may be edited in place (curved text bends them), and the renderer
// draws them as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Graphic.h"
#include "Math.h"

namespace engine {

enum class TextAlignment : std::int32_t {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

struct GlyphQuad {
    char32_t codepoint = 0;
    bool visible = false;       ///< has ink (spaces, newlines and empty glyphs do not)
    std::array<Vec2, 4> corners{};  ///< BL, TL, TR, BR in the label's frame
    Vec2 baseline;              ///< pen point on the baseline where the glyph was placed
    int line = 0;               ///< 0 for the first line
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let touches through unless asked

    std::string text;  ///< UTF-8; bad bytes show as U+FFFD
    float fontSize = 36;  ///< reference pixels
    TextAlignment alignment = TextAlignment::MiddleCenter;

    // The quads of the current text, regenerated first if anything they come from changed.
    const std::vector<GlyphQuad>& quads() { return EditQuads(); }
    // The same quads, to change in place.
    std::vector<GlyphQuad>& EditQuads();
    // Regenerates the quads now, dropping any edits.
    void ForceMeshUpdate();
    int characterCount() { return static_cast<int>(quads().size()); }
    // Ink bounds of the visible glyphs as generated (before edits); empty
    // (zero size at the rect's origin corner) when none is visible.
    Rect bounds() {
        EditQuads();
        return bounds_;
    }

private:
    struct Inputs {
        std::string text;
        float fontSize = 0;
        TextAlignment alignment{};
        Rect rect;
        std::uint64_t fontVersion = 0;
    };
    Inputs CurrentInputs() const;
    void Generate(Inputs in);

    std::vector<GlyphQuad> quads_;
    Rect bounds_;
    Inputs made_;
    bool madeOnce_ = false;
};

}  // namespace engine
