// Draws one frame of the engine's scene with an SDL renderer: the camera's
// clear colour, the world through the main camera (scenery sprites, then
// skeletons as coloured triangles,
// particles as small quads, box triggers as outlines in developer mode),
// then the screen-space canvases back to front (images as filled rects of
// their colour, labels as glyph quads from one atlas per font size).
// The engine works in pixels with y up; the window counts y down.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/Math.h"

namespace engine {
class Engine;
class Canvas;
}  // namespace engine

namespace desktop {

class GlyphAtlas;
class TtfFontMetrics;

class SceneRenderer {
public:
    // `font` may be null: labels are then not drawn.
    SceneRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFontMetrics> font);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool showTriggers = false;                 ///< developer mode: box triggers as outlines
    float defaultOrthographicSize = 5;         ///< view half-height while there is no main camera
    engine::Color clearColor{0.16f, 0.20f, 0.33f, 1};  ///< cleared to while there is no main camera
    // Where the picture goes in the output, pixels from the top-left (the
    // letterbox); the rest is filled with the backdrop's colour. Empty: all of it.
    SDL_Rect viewport{0, 0, 0, 0};

    // Draws everything; the caller presents (or reads pixels first).
    void Draw(engine::Engine& e);

    // Scenery sprites inside the view at the last frame (each a box or an ellipse).
    int spritesDrawn() const { return spritesDrawn_; }

    // World units -> window pixels (y down) for this frame's view.
    SDL_FPoint WorldToWindow(engine::Vec2 world) const;
    // Engine screen pixels (y up) -> window pixels.
    SDL_FPoint ScreenToWindow(engine::Vec2 screen) const { return {screen.x, screenHeight_ - screen.y}; }

private:
    engine::Color BackdropColour(engine::Engine& e) const;
    void BeginView(engine::Engine& e);
    void DrawBackdrop(engine::Engine& e);
    void DrawSprites(engine::Engine& e);
    // Sends the pending triangles, opaque ones without blending.
    void FlushSprites(bool opaque);
    // An opaque upright box in window pixels, in solid bands from top to bottom colour.
    void FillBox(SDL_FRect r, engine::Color top, engine::Color bottom);
    void DrawSkeletons(engine::Engine& e);
    void DrawParticles(engine::Engine& e);
    void DrawTriggers(engine::Engine& e);
    void DrawCanvas(engine::Canvas& canvas);
    GlyphAtlas* AtlasFor(float fontSize);
    void AddQuad(const SDL_FPoint (&corners)[4], engine::Color color, const float* uv = nullptr);
    void Flush(SDL_Texture* texture = nullptr);

    SDL_Renderer* renderer_;
    std::shared_ptr<TtfFontMetrics> font_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;  // by whole pixel size
    std::vector<SDL_Vertex> vertices_;                    // the batch being built
    // This frame's view: centre, pixels per world unit, screen size.
    engine::Vec2 viewCentre_;
    engine::Vec2 viewShift_;  // the camera's picture-only offset, in the centre too
    float pixelsPerUnit_ = 1;
    float screenWidth_ = 0, screenHeight_ = 0;
    int spritesDrawn_ = 0;
};

// An engine colour as SDL's 8-bit colour.
SDL_Color ToSdl(engine::Color c);

}  // namespace desktop
