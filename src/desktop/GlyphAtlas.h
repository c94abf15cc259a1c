// Every font size's glyphs in one texture, rendered white with SDL_ttf on
// first use and tinted by the vertex colour when drawn. Each glyph's cell
// holds exactly its ink box, the box the text layout gives its quad, so a
// quad stretched over the cell draws the glyph as SDL_ttf would.
//
// The atlas starts small (kFirstWidth x kFirstHeight) and grows when a glyph
// does not fit: taller (shelves go on downwards) or wider (for a glyph wider
// than the atlas), doubling up to kMaxSide, the glyphs packed so far staying
// where they are. A new glyph uploads only its own cell to the texture. One
// texture for all sizes lets labels of any size share one draw call.
#pragma once

#include <cstdint>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace desktop {

class GlyphAtlas {
public:
    static constexpr int kFirstWidth = 512, kFirstHeight = 128;
    static constexpr int kMaxSide = 4096;

    explicit GlyphAtlas(SDL_Renderer* renderer);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Where a glyph lies in the texture, as fractions of its size.
    struct Cell {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< top-left and bottom-right, v down
        bool ink = false;                      ///< false: nothing to draw
    };
    // The glyph of `font` (opened at `pixelSize`, which keys the cell) and
    // its cell, rendering it into the atlas the first time. A cell holds
    // until the atlas grows; grown() tells when it did.
    Cell Find(TTF_Font* font, int pixelSize, char32_t codepoint);
    // The texture with every glyph found so far; null if it cannot be made.
    SDL_Texture* texture();
    int width() const { return width_; }
    int height() const { return height_; }
    // True once since the atlas last grew: cells found before are stale.
    bool TakeGrown();
    // Counts the growths: the texture is a new one after each.
    int generation() const { return generation_; }

private:
    struct Slot {
        int x = 0, y = 0, w = 0, h = 0;
        bool ink = false;
    };
    Slot Render(TTF_Font* font, char32_t codepoint);
    bool Resize(int width, int height);

    SDL_Renderer* renderer_;
    int width_ = kFirstWidth, height_ = kFirstHeight;
    SDL_Surface* pixels_ = nullptr;   // what the texture is uploaded from
    SDL_Texture* texture_ = nullptr;  // made (again) on first use after a growth
    bool upload_ = true;              // the whole texture is behind the pixels
    bool grown_ = false;
    int generation_ = 0;
    bool fullLogged_ = false;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // shelf packing, one pixel of gap
    std::unordered_map<std::uint64_t, Slot> slots_;  // by size and codepoint
};

}  // namespace desktop
