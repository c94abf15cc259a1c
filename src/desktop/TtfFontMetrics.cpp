// SDL_ttf-backed glyph and line metrics.
#include "TtfFontMetrics.h"

#include <SDL_ttf.h>

#include <cmath>
#include <stdexcept>

#include "platform/Log.h"

namespace desktop {

std::shared_ptr<TtfFontMetrics> TtfFontMetrics::Load(const std::string& path) {
    if (TTF_Init() != 0) throw std::runtime_error("font: SDL_ttf failed to start: " + std::string(TTF_GetError()));
    // The constructor is private, which rules out make_shared. Once ttfInit_ is set, a throw below
    // destroys m and so runs the matching TTF_Quit.
    std::shared_ptr<TtfFontMetrics> m(new TtfFontMetrics(path));
    m->ttfInit_ = true;  // the destructor balances TTF_Init from here on
    // Opening one size up front makes a bad path fail here, not at the first glyph; the font stays
    // cached for later requests at 32.
    TTF_Font* f = TTF_OpenFont(path.c_str(), 32);
    if (!f) throw std::runtime_error("font: cannot open '" + path + "': " + std::string(TTF_GetError()));
    TTF_SetFontKerning(f, 0);
    m->fonts_[32] = f;
    return m;
}

TtfFontMetrics::~TtfFontMetrics() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    if (ttfInit_) TTF_Quit();
}

int TtfFontMetrics::WholeSize(float size) {
    if (!(size >= 1)) return 1;  // also catches NaN
    if (size > 4096) return 4096;
    // Halves round away from zero: 12.5 gives 13, 12.4 gives 12.
    return static_cast<int>(std::lround(size));
}

TTF_Font* TtfFontMetrics::FontAt(float size) {
    const int s = WholeSize(size);
    // The key is the rounded size, so 11.6 and 12.4 share the font opened at 12.
    if (auto it = fonts_.find(s); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), s);
    if (!f) {
        engine::Debug::LogError("font: cannot open '" + path_ + "' at size " + std::to_string(s) + ": " +
                                TTF_GetError());
        // A failure is not cached: the next request at this size tries the file again and logs
        // again.
        return nullptr;
    }
    TTF_SetFontKerning(f, 0);  // layout adds no kerning, so neither may drawing
    fonts_[s] = f;
    return f;
}

engine::GlyphMetrics TtfFontMetrics::Glyph(char32_t codepoint, float size) {
    TTF_Font* f = FontAt(size);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A font that cannot open and a failed glyph query both give empty metrics, not an exception.
    if (!f || TTF_GlyphMetrics32(f, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return {};
    return {static_cast<float>(minx), static_cast<float>(maxx), static_cast<float>(miny), static_cast<float>(maxy),
            static_cast<float>(advance)};
}

engine::LineMetrics TtfFontMetrics::Line(float size) {
    TTF_Font* f = FontAt(size);
    if (!f) return {};
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

}  // namespace desktop
