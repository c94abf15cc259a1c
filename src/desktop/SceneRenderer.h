// Draws one frame of the engine's scene with an SDL renderer: the camera's
// clear colour, the world through the main camera (scenery sprites, then
// skeletons as coloured triangles, particles as small quads, box triggers as outlines in developer mode),
// then the screen-space canvases back to front (images as filled rects of
// their colour, labels as glyph quads from one atlas for every font size).
// The engine works in pixels with y up; the window counts y down.
//
// A frame is first recorded (batches, each one draw call: a texture and a
// blend mode over a run of the painter's order), then handed to SDL; opaque
// runs draw without blending. SDL's software renderer rasterises a triangle
// by testing every pixel of its bounding box, so there one-colour triangles
// become row spans, upright quads filled rects and upright glyphs texture
// copies (a GPU gets the triangles). With skipUnchanged a frame that records
// exactly what was last handed over is not drawn again (the window keeps it).
//
// A new layer adds its quads with AddQuad (the texture given there, or to
// the Flush that ends the layer's run) in the order they are to be painted.
#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include "TriangleSpans.h"
#include "platform/Math.h"

namespace engine {
class Engine;
class Canvas;
class SpriteRenderer;
class ParticleSystem;
class BoxTrigger2D;
struct UiWidget;
namespace skeleton {
struct SkeletonVertex;
class SkeletonAnimation;
class SkeletonGraphic;
}  // namespace skeleton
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

    // Skip frames identical to the last one drawn. Only for targets that
    // keep their pixels after a present (the software renderer's window).
    bool skipUnchanged = false;

    // Draws everything; the caller presents (or reads pixels first) when
    // drewLastFrame() says the frame was drawn.
    void Draw(engine::Engine& e);
    bool drewLastFrame() const { return drew_; }
    // The next frame is drawn whatever it holds (the window lost its pixels).
    void Invalidate() { shown_.valid = false; }

    // Scenery sprites inside the view at the last frame (each a box or an ellipse).
    int spritesDrawn() const { return spritesDrawn_; }

    // World units -> window pixels (y down) for this frame's view.
    SDL_FPoint WorldToWindow(engine::Vec2 world) const;
    // Engine screen pixels (y up) -> window pixels.
    SDL_FPoint ScreenToWindow(engine::Vec2 screen) const { return {screen.x, screenHeight_ - screen.y}; }

private:
    // One draw call: indices [firstIndex, +indexCount) into vertices
    // [firstVertex, +vertexCount); or trigger outlines (points, 5 a box),
    // rects of one colour, or a texture copy (rects: destination, then the
    // source in texels), from [firstVertex, +vertexCount) of theirs.
    enum class Kind : Uint8 { Geometry, Lines, Rects, Copy };
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Kind kind = Kind::Geometry;
        Uint32 color = 0;  // rects, copies: r, g, b, a from the high byte down
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Batch&) const = default;
    };
    struct Recording {
        SDL_Color clear{};
        SDL_Rect viewport{};  // with the scale and output size: what the same vertices land on
        float scaleX = 1, scaleY = 1;
        int outputW = 0, outputH = 0;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<SDL_FPoint> points;
        std::vector<SDL_FRect> rects;
        std::vector<Batch> batches;
        bool valid = false;
        void Reset();
        bool SameAs(const Recording& o) const;
    };

    engine::Color BackdropColour(engine::Engine& e) const;
    void Record(engine::Engine& e);
    void Submit();
    void BeginView(engine::Engine& e);
    void DrawBackdrop(engine::Engine& e);
    void DrawSprites(engine::Engine& e);
    // An opaque upright box in window pixels, in solid bands from top to bottom colour.
    void FillBox(SDL_FRect r, engine::Color top, engine::Color bottom);
    void DrawSkeletons(engine::Engine& e);
    void DrawParticles(engine::Engine& e);
    void DrawTriggers(engine::Engine& e);
    void DrawCanvas(engine::Canvas& canvas);
    // On the software renderer an upright quad is a filled rect, or a copy
    // when its texture is given here (else it waits for Flush's texture).
    void AddQuad(const SDL_FPoint (&corners)[4], engine::Color color, const float* uv = nullptr,
                 SDL_Texture* texture = nullptr);
    void AddRect(const SDL_FRect& r, SDL_Color color);
    void AddCopy(const SDL_FRect& r, SDL_Color color, const float* uv, SDL_Texture* texture);
    void AddTriangles(const std::vector<engine::skeleton::SkeletonVertex>& triangles, bool world);
    void AddSpans(const SDL_FPoint* points, int triangles, SDL_Color color);
    void EndRects(int first, SDL_Color color);
    // Ends the run of vertices added since the last batch as one draw call
    // with `texture` (null: plain colours); a run continuing the last batch's
    // texture and blend mode joins it.
    void Flush(SDL_Texture* texture = nullptr);
    void EndBatch(SDL_Texture* texture, SDL_BlendMode blend, int firstVertex, int firstIndex);

    SDL_Renderer* renderer_;
    std::shared_ptr<TtfFontMetrics> font_;
    std::unique_ptr<GlyphAtlas> atlas_;
    Recording frame_;          // the frame being recorded
    Recording shown_;          // the last one handed to SDL
    int runVertex_ = 0, runIndex_ = 0;  // where the unflushed run starts
    bool runOpaque_ = true;             // every vertex of the run is opaque
    bool drew_ = false;
    // On the software renderer triangles of one colour are filled as row
    // spans (see TriangleSpans); a GPU draws triangles as they are.
    bool spans_ = false;
    TriangleSpans spanFill_;
    std::vector<SDL_FPoint> groupPoints_;
    // Lists each frame fills anew, kept so that their storage is reused.
    std::vector<engine::SpriteRenderer*> sprites_;
    std::vector<engine::Canvas*> canvases_;
    std::vector<engine::skeleton::SkeletonAnimation*> skeletons_;
    std::vector<engine::ParticleSystem*> particleSystems_;
    std::vector<engine::BoxTrigger2D*> triggers_;
    std::vector<engine::UiWidget> widgets_;
    std::vector<engine::skeleton::SkeletonGraphic*> figures_;
    std::vector<engine::skeleton::SkeletonVertex> triangles_;  // one shape's, before AddTriangles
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
