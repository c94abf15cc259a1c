// Font metrics read with SDL_ttf from a TrueType file (DejaVu Sans at
// FIGHT_FONT by default). Sizes are pixels, rounded to whole sizes since
// SDL_ttf opens fonts at whole point sizes (72 dpi: a point is a pixel).
// Works without a display; main loop only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/FontMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

class TtfFontMetrics : public engine::FontMetrics {
public:
    // Opens `path`; throws std::runtime_error naming the file when it cannot.
    static std::shared_ptr<TtfFontMetrics> Load(const std::string& path);
    ~TtfFontMetrics() override;
    TtfFontMetrics(const TtfFontMetrics&) = delete;
    TtfFontMetrics& operator=(const TtfFontMetrics&) = delete;

    engine::GlyphMetrics Glyph(char32_t codepoint, float size) override;
    engine::LineMetrics Line(float size) override;

    const std::string& path() const { return path_; }
    // The SDL_ttf font at that size (opened on first use), for renderers
    // that draw the glyphs these metrics describe; null if it cannot open.
    TTF_Font* FontAt(float size);

private:
    explicit TtfFontMetrics(std::string path) : path_(std::move(path)) {}
    static int WholeSize(float size);

    std::string path_;
    std::map<int, TTF_Font*> fonts_;  // by whole pixel size
    bool ttfInit_ = false;
};

}  // namespace desktop
