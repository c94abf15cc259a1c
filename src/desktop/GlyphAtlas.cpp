// Shelf-packed, growing glyph atlas built with SDL_ttf.
#include "GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace desktop {

namespace {

// Makes a fully transparent but white surface: with white under zero alpha, filtered glyph edges
// blend towards white, not black. Blend mode NONE makes a later blit from it copy alpha unchanged,
// which Resize relies on. Null on failure.
SDL_Surface* EmptySurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    }
    return s;
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    pixels_ = EmptySurface(width_, height_);
    if (!pixels_) engine::Debug::LogError(std::string("render: no glyph atlas surface: ") + SDL_GetError());
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (pixels_) SDL_FreeSurface(pixels_);
}

// The key holds the pixel size in the high 32 bits and the codepoint in the low: size 24 and 'A'
// (0x41) give 0x1800000041. The font is not in the key, so callers must pass the same face for a
// given size.
GlyphAtlas::Cell GlyphAtlas::Find(TTF_Font* font, int pixelSize, char32_t codepoint) {
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) | codepoint;
    auto it = slots_.find(key);
    // Empty results are stored too, so a space or a failed glyph is not rendered again on each
    // lookup.
    if (it == slots_.end()) it = slots_.emplace(key, Render(font, codepoint)).first;
    const Slot& s = it->second;
    if (!s.ink) return {};
    // Read the size only after Render, which may have grown the atlas. Slots are kept in pixels
    // and so survive growth; returned coordinates do not: x = 512 is 0.5 at width 1024 but 0.25 at
    // 2048.
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    return {static_cast<float>(s.x) / w, static_cast<float>(s.y) / h, static_cast<float>(s.x + s.w) / w,
            static_cast<float>(s.y + s.h) / h, true};
}

// Reading clears the flag, so each growth is reported to one caller only.
bool GlyphAtlas::TakeGrown() {
    const bool g = grown_;
    grown_ = false;
    return g;
}

// The old pixels stay in the top-left corner of the new surface.
bool GlyphAtlas::Resize(int width, int height) {
    // Allocated before the old surface is freed, so a failure leaves the atlas usable as it was.
    SDL_Surface* bigger = EmptySurface(width, height);
    if (!bigger) return false;
    SDL_BlitSurface(pixels_, nullptr, bigger, nullptr);
    SDL_FreeSurface(pixels_);
    pixels_ = bigger;
    width_ = width;
    height_ = height;
    // A texture cannot change size; texture() makes a new one and uploads everything.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    grown_ = true;
    ++generation_;
    return true;
}

GlyphAtlas::Slot GlyphAtlas::Render(TTF_Font* font, char32_t codepoint) {
    if (!pixels_ || !font) return {};
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0) return {};
    const int w = maxx - minx, h = maxy - miny;
    if (w <= 0 || h <= 0) return {};

    // Shelf packing, one pixel of gap: the next shelf when the row is full,
    // a bigger atlas when the glyph still does not fit.
    if (penX_ + w + 1 > width_) {
        // With width 128, penX_ 100 and w 30, 131 > 128 starts a new shelf.
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    // Width grows only for a glyph wider than a whole row, since the pen has already wrapped.
    // Height 256 with penY_ 240 and h 30 needs 271, so it doubles to 512.
    int needW = width_, needH = height_;
    while (needW < penX_ + w + 1 && needW < kMaxSide) needW *= 2;
    while (needH < penY_ + h + 1 && needH < kMaxSide) needH *= 2;
    if (penX_ + w + 1 > needW || penY_ + h + 1 > needH || ((needW != width_ || needH != height_) && !Resize(needW, needH))) {
        if (!fullLogged_) {
            engine::Debug::LogError("render: glyph atlas of " + std::to_string(width_) + "x" + std::to_string(height_) +
                                    " px is full");
            fullLogged_ = true;
        }
        return {};
    }

    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    if (!glyph) return {};
    // SDL_ttf draws the pen at x = max(0, -minx) and the baseline at the
    // font's ascent: the ink box starts there.
    SDL_Rect src{std::max(0, minx), TTF_FontAscent(font) - maxy, w, h};
    // Clipping keeps the copy inside the rendered surface; the slot still spans the full w by h,
    // its uncopied part staying transparent.
    src.x = std::clamp(src.x, 0, glyph->w);
    src.y = std::clamp(src.y, 0, glyph->h);
    src.w = std::min(src.w, glyph->w - src.x);
    src.h = std::min(src.h, glyph->h - src.y);
    if (src.w <= 0 || src.h <= 0) {
        SDL_FreeSurface(glyph);
        return {};
    }
    // Copy the glyph's coverage as it is, not blended over the empty atlas.
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_Rect dst{penX_, penY_, src.w, src.h};
    SDL_BlitSurface(glyph, &src, pixels_, &dst);
    SDL_FreeSurface(glyph);

    const Slot slot{penX_, penY_, w, h, true};
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    // With a full upload pending, texture() will send this glyph along with the rest. Otherwise
    // only its cell is sent, starting slot.y rows of pitch bytes plus 4 bytes per pixel in.
    if (texture_ && !upload_) {
        const SDL_Rect cell{slot.x, slot.y, slot.w, slot.h};
        const auto* at = static_cast<const Uint8*>(pixels_->pixels) + slot.y * pixels_->pitch + slot.x * 4;
        SDL_UpdateTexture(texture_, &cell, at, pixels_->pitch);
    }
    return slot;
}

SDL_Texture* GlyphAtlas::texture() {
    if (!pixels_) return nullptr;
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!texture_) {
            engine::Debug::LogError(std::string("render: no glyph atlas texture: ") + SDL_GetError());
            // Dropping the pixels makes later calls return early, so the error is logged once.
            SDL_FreeSurface(pixels_);
            pixels_ = nullptr;
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        upload_ = true;
    }
    if (upload_) {
        SDL_UpdateTexture(texture_, nullptr, pixels_->pixels, pixels_->pitch);
        upload_ = false;
    }
    return texture_;
}

}  // namespace desktop
