// Shelf-packed glyph atlas built with SDL_ttf.
#include "GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace desktop {

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, TTF_Font* font, int pixelSize) : renderer_(renderer), font_(font) {
    // Room for a couple of hundred glyphs of this size, but at most 16 MB:
    // the largest labels (a combo count) use a few digits only.
    while (side_ < pixelSize * 16 && side_ < 2048) side_ *= 2;
    pixels_ = SDL_CreateRGBSurfaceWithFormat(0, side_, side_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels_) {
        engine::Debug::LogError(std::string("render: no glyph atlas surface: ") + SDL_GetError());
        return;
    }
    SDL_FillRect(pixels_, nullptr, SDL_MapRGBA(pixels_->format, 255, 255, 255, 0));
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (pixels_) SDL_FreeSurface(pixels_);
}

const GlyphAtlas::Cell& GlyphAtlas::Find(char32_t codepoint) {
    if (auto it = cells_.find(codepoint); it != cells_.end()) return it->second;
    return cells_.emplace(codepoint, Render(codepoint)).first->second;
}

GlyphAtlas::Cell GlyphAtlas::Render(char32_t codepoint) {
    if (!pixels_ || !font_) return {};
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0) return {};
    const int w = maxx - minx, h = maxy - miny;
    if (w <= 0 || h <= 0) return {};
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    if (!glyph) return {};

    // SDL_ttf draws the pen at x = max(0, -minx) and the baseline at the
    // font's ascent: the ink box starts there.
    SDL_Rect src{std::max(0, minx), TTF_FontAscent(font_) - maxy, w, h};
    src.x = std::clamp(src.x, 0, glyph->w);
    src.y = std::clamp(src.y, 0, glyph->h);
    src.w = std::min(src.w, glyph->w - src.x);
    src.h = std::min(src.h, glyph->h - src.y);

    if (penX_ + w + 1 > side_) {  // next shelf
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > side_ || src.w <= 0 || src.h <= 0) {
        if (!fullLogged_ && penY_ + h + 1 > side_) {
            engine::Debug::LogError("render: glyph atlas of " + std::to_string(side_) + " px is full");
            fullLogged_ = true;
        }
        SDL_FreeSurface(glyph);
        return {};
    }
    // Copy the glyph's coverage as it is, not blended over the empty atlas.
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_Rect dst{penX_, penY_, w, h};
    SDL_Rect clearTo = dst;
    SDL_FillRect(pixels_, &clearTo, SDL_MapRGBA(pixels_->format, 255, 255, 255, 0));
    dst.w = src.w;
    dst.h = src.h;
    SDL_BlitSurface(glyph, &src, pixels_, &dst);
    SDL_FreeSurface(glyph);

    const float s = static_cast<float>(side_);
    Cell c{static_cast<float>(penX_) / s, static_cast<float>(penY_) / s, static_cast<float>(penX_ + w) / s,
           static_cast<float>(penY_ + h) / s, true};
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    dirty_ = true;
    return c;
}

SDL_Texture* GlyphAtlas::texture() {
    if (!pixels_) return nullptr;
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side_, side_);
        if (!texture_) {
            engine::Debug::LogError(std::string("render: no glyph atlas texture: ") + SDL_GetError());
            SDL_FreeSurface(pixels_);
            pixels_ = nullptr;
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(texture_, nullptr, pixels_->pixels, pixels_->pitch);
        dirty_ = false;
    }
    return texture_;
}

}  // namespace desktop
