// Text layout: UTF-8 to codepoints, lines, alignment and one quad per character.
#include "Text.h"

#include <algorithm>
#include <limits>

#include "Engine.h"
#include "FontMetrics.h"
#include "GameObject.h"
#include "UiRect.h"
#include "UiSystem.h"

namespace engine {

namespace {
// Turns a label's string into one positioned quad per codepoint. Generate decodes the text,
// measures every line, places the glyphs and finally records the inputs it worked from in made_.
// EditQuads compares the current inputs with that record and lays out again only when one differs,
// while ForceMeshUpdate does so unconditionally. EditQuads hands out the stored quads themselves,
// so a caller's changes to them last until the next layout.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8; a malformed sequence yields one U+FFFD and resumes at the next byte.
std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        int len = 0;
        // The smallest codepoint that needs this length; a lower result is an overlong form, as C0
        // 80 would be for 0. A stray continuation byte matches no branch and leaves len at 0.
        char32_t cp = 0, min = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, cp = b & 0x07, min = 0x10000;
        }
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char c = p[i + static_cast<std::size_t>(k)];
            if ((c & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        out.push_back(ok ? cp : kReplacement);
        // Stepping a single byte after a failure keeps what follows: E2 41 yields U+FFFD and then
        // 'A'.
        i += ok ? static_cast<std::size_t>(len) : 1;
    }
    return out;
}

// Spaces and control characters up to U+00A0 are never visible, whatever box the font reports;
// other characters need a box with positive area.
bool HasInk(char32_t cp, const GlyphMetrics& g) {
    if (cp <= 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0xA0)) return false;
    return g.maxX > g.minX && g.maxY > g.minY;
}
}  // namespace

Text::Inputs Text::CurrentInputs() const {
    return {text, fontSize, alignment, UiRect::Resolve(gameObject()).rect, engine().ui().fontVersion()};
}

std::vector<GlyphQuad>& Text::EditQuads() {
    // Compared in place: copying the text to compare would allocate at every
    // frame that draws the label.
    const Rect rect = UiRect::Resolve(gameObject()).rect;
    const std::uint64_t fontVersion = engine().ui().fontVersion();
    const bool same = madeOnce_ && text == made_.text && fontSize == made_.fontSize && alignment == made_.alignment &&
                      rect.x == made_.rect.x && rect.y == made_.rect.y && rect.w == made_.rect.w &&
                      rect.h == made_.rect.h && fontVersion == made_.fontVersion;
    if (!same) Generate({text, fontSize, alignment, rect, fontVersion});
    return quads_;
}

void Text::ForceMeshUpdate() { Generate(CurrentInputs()); }

void Text::Generate(Inputs in) {
    FontMetrics& font = engine().ui().font();
    const float size = in.fontSize;
    const std::vector<char32_t> cps = Decode(in.text);

    // Pass 1: glyph metrics and the width of each line.
    std::vector<GlyphMetrics> glyphs(cps.size());
    // Starts with one line so that empty text still has a width for lineStart(0) to read.
    std::vector<float> widths(1, 0.0f);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == U'\n') {
            widths.push_back(0);
            continue;
        }
        glyphs[i] = font.Glyph(cps[i], size);
        widths.back() += glyphs[i].advance;
    }

    // Pass 2: place the block, then each line, then each glyph.
    const LineMetrics lm = font.Line(size);
    const Rect& r = in.rect;
    // The alignment's number is row * 3 + column, so 5 means h = 2 (right) and v = 1 (middle).
    const int h = static_cast<int>(in.alignment) % 3, v = static_cast<int>(in.alignment) / 3;
    const float blockH = lm.ascent - lm.descent + static_cast<float>(widths.size() - 1) * lm.lineSkip;
    // Y grows upwards. In a rect at y 0 of height 100, a block 40 high has its top at 100, 70 or
    // 40 for v = 0, 1 or 2.
    const float blockTop = v == 0 ? r.y + r.h : v == 1 ? r.y + 0.5f * (r.h + blockH) : r.y + blockH;
    auto lineStart = [&](std::size_t line) {
        // Negative when the line is wider than the rect: a centred line then spills equally over
        // both sides, a right-aligned one to the left.
        const float slack = r.w - widths[line];
        return h == 0 ? r.x : h == 1 ? r.x + 0.5f * slack : r.x + slack;
    };

    quads_.clear();
    quads_.reserve(cps.size());
    constexpr float inf = std::numeric_limits<float>::infinity();
    float minX = inf, maxX = -inf, minY = inf, maxY = -inf;
    std::size_t line = 0;
    float pen = lineStart(0), baseline = blockTop - lm.ascent;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        GlyphQuad q;
        q.codepoint = cps[i];
        q.baseline = {pen, baseline};
        q.line = static_cast<int>(line);
        // Newlines and inkless characters keep this zero-area quad, so quads_ stays index for
        // index with the decoded codepoints.
        q.corners.fill(q.baseline);
        if (cps[i] == U'\n') {
            quads_.push_back(q);
            ++line;
            pen = lineStart(line);
            baseline -= lm.lineSkip;
            continue;
        }
        const GlyphMetrics& g = glyphs[i];
        q.visible = HasInk(cps[i], g);
        if (q.visible) {
            const float l = pen + g.minX, rt = pen + g.maxX, b = baseline + g.minY, t = baseline + g.maxY;
            q.corners = {Vec2{l, b}, Vec2{l, t}, Vec2{rt, t}, Vec2{rt, b}};
            minX = std::min(minX, l), maxX = std::max(maxX, rt);
            minY = std::min(minY, b), maxY = std::max(maxY, t);
        }
        quads_.push_back(q);
        pen += g.advance;
    }
    // Without a visible glyph minX is still infinite, so the bounds become an empty box at the
    // rect's origin.
    bounds_ = minX <= maxX ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{r.x, r.y, 0, 0};
    made_ = std::move(in);
    // Until this is set EditQuads always generates, even if the inputs happen to equal the initial
    // made_.
    madeOnce_ = true;
}

}  // namespace engine
