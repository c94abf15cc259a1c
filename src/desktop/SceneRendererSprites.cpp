// The scenery half of the world: every active sprite, in sorting order.
// The software renderer fills plain rectangles far faster than it shades
// triangles, so an upright opaque box is a filled rectangle (one with a
// gradient a few solid bands); ellipses, trapezoids, turned and translucent
// shapes go to the recording as triangles.
#include <algorithm>
#include <cmath>

#include "SceneRenderer.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/skeleton/SkeletonGeometry.h"

namespace desktop {
namespace {

constexpr int kEllipseSegments = 16;
constexpr float kBandPixels = 24;  // height of one solid band of a blended box
constexpr int kMaxBands = 16;

engine::Color Blend(engine::Color top, engine::Color bottom, float t) {  // t 0 bottom .. 1 top
    return {engine::Lerp(bottom.r, top.r, t), engine::Lerp(bottom.g, top.g, t), engine::Lerp(bottom.b, top.b, t),
            engine::Lerp(bottom.a, top.a, t)};
}

bool Near(float a, float b) { return std::abs(a - b) < 0.01f; }

}  // namespace

void SceneRenderer::FillBox(SDL_FRect r, engine::Color top, engine::Color bottom) {
    // Whole-pixel edges: two tiles laid edge to edge then share a pixel
    // column instead of leaving the sky to show through a hairline between them.
    const float x0 = std::round(r.x), x1 = std::round(r.x + r.w);
    r.x = x0;
    r.w = x1 - x0;
    if (r.w <= 0) return;
    const int bands = top == bottom ? 1 : std::clamp(static_cast<int>(r.h / kBandPixels), 2, kMaxBands);
    for (int i = 0; i < bands; ++i) {
        SDL_Color c = ToSdl(Blend(top, bottom, 1 - (i + 0.5f) / bands));
        c.a = 255;
        const float y0 = std::round(r.y + r.h * i / bands), y1 = std::round(r.y + r.h * (i + 1) / bands);
        AddRect({r.x, y0, r.w, y1 - y0}, c);
    }
}

void SceneRenderer::DrawSprites(engine::Engine& e) {
    sprites_.clear();
    for (std::size_t i = 0; i < e.rootCount(); ++i) e.root(i)->GetComponentsInChildren(sprites_);
    // Stable, in place: std::stable_sort takes a buffer from the heap at
    // every frame. The scene's order is mostly sorted already, so each
    // sprite moves little.
    for (auto it = sprites_.begin(); it != sprites_.end(); ++it) {
        const auto at = std::upper_bound(sprites_.begin(), it, *it, [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
            return a->sortingOrder < b->sortingOrder;
        });
        std::rotate(at, it, it + 1);
    }
    // The view in world units, to skip what lies outside it.
    const float halfW = 0.5f * screenWidth_ / pixelsPerUnit_, halfH = 0.5f * screenHeight_ / pixelsPerUnit_;
    spritesDrawn_ = 0;
    for (const engine::SpriteRenderer* s : sprites_) {
        if (!s->enabled()) continue;
        const engine::Color top = s->color, bottom = s->bottomColor.value_or(s->color);
        if (top.a <= 0 && bottom.a <= 0) continue;  // a bounds-only sprite
        const engine::Rect b = s->bounds();
        if (b.x > viewCentre_.x + halfW || b.x + b.w < viewCentre_.x - halfW || b.y > viewCentre_.y + halfH ||
            b.y + b.h < viewCentre_.y - halfH)
            continue;
        ++spritesDrawn_;
        triangles_.clear();  // this sprite's, in world units
        if (s->shape == engine::SpriteRenderer::Shape::Box) {
            engine::Vec2 c[4];
            s->Corners(c);
            const SDL_FPoint q[4] = {WorldToWindow(c[0]), WorldToWindow(c[1]), WorldToWindow(c[2]), WorldToWindow(c[3])};
            const bool upright = Near(q[0].x, q[1].x) && Near(q[2].x, q[3].x) && Near(q[1].y, q[2].y) && Near(q[0].y, q[3].y);
            if (top.a >= 1 && bottom.a >= 1 && upright && q[1].y < q[0].y) {
                const float x0 = std::min(q[0].x, q[3].x), x1 = std::max(q[0].x, q[3].x);
                FillBox({x0, q[1].y, x1 - x0, q[0].y - q[1].y}, top, bottom);
                continue;
            }
            const engine::Color col[4] = {bottom, top, top, bottom};
            for (int i : {0, 1, 2, 0, 2, 3}) triangles_.push_back({c[i], col[i]});
        } else {
            const engine::Affine2 m = s->gameObject().localToWorld();
            const float rx = s->size.x / 2, ry = s->size.y / 2;
            const engine::skeleton::SkeletonVertex centre{m.Apply({}).xy(), Blend(top, bottom, 0.5f)};
            auto rim = [&](int k) {
                const float a = 6.2831853f * static_cast<float>(k) / kEllipseSegments;
                const float y = std::sin(a);
                return engine::skeleton::SkeletonVertex{m.Apply({rx * std::cos(a), ry * y}).xy(), Blend(top, bottom, 0.5f + 0.5f * y)};
            };
            for (int k = 0; k < kEllipseSegments; ++k) {
                triangles_.push_back(centre);
                triangles_.push_back(rim(k));
                triangles_.push_back(rim(k + 1));
            }
        }
        AddTriangles(triangles_, true);
    }
}

}  // namespace desktop
