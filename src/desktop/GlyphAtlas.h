// One font size's glyphs in one texture, rendered white with SDL_ttf on
// first use and tinted by the vertex colour when drawn. Each glyph's cell
// holds exactly its ink box, the box the text layout gives its quad, so a
// quad stretched over the cell draws the glyph as SDL_ttf would.
#pragma once

#include <unordered_map>

typedef struct _TTF_Font TTF_Font;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace desktop {

class GlyphAtlas {
public:
    // `font` stays owned by the caller and must outlive the atlas.
    GlyphAtlas(SDL_Renderer* renderer, TTF_Font* font, int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Where a glyph lies in the texture, as fractions of its size.
    struct Cell {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< top-left and bottom-right, v down
        bool ink = false;                      ///< false: nothing to draw
    };
    // The glyph's cell, rendering it into the atlas the first time.
    const Cell& Find(char32_t codepoint);
    // The texture with every glyph found so far; null if it cannot be made.
    SDL_Texture* texture();
    int side() const { return side_; }

private:
    Cell Render(char32_t codepoint);

    SDL_Renderer* renderer_;
    TTF_Font* font_;
    int side_ = 256;                   // the atlas is side_ x side_ pixels
    SDL_Surface* pixels_ = nullptr;    // what the texture is uploaded from
    SDL_Texture* texture_ = nullptr;
    bool dirty_ = true;                // pixels changed since the last upload
    bool fullLogged_ = false;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // shelf packing, one pixel of gap
    std::unordered_map<char32_t, Cell> cells_;
};

}  // namespace desktop
