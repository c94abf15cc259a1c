// The world half of the scene renderer: view, clear colour, skeletons,
// particles and trigger outlines, and the recording they share.
#include "SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "GlyphAtlas.h"
#include "TtfFontMetrics.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ParticleSystem.h"
#include "platform/Ui.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGeometry.h"

namespace desktop {

SDL_Color ToSdl(engine::Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

namespace {

Uint32 Pack(SDL_Color c) { return (Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | c.a; }
SDL_Color Unpack(Uint32 c) {
    return {static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c)};
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void SceneRenderer::Recording::Reset() {
    vertices.clear();
    indices.clear();
    points.clear();
    rects.clear();
    batches.clear();
    valid = true;
}

bool SceneRenderer::Recording::SameAs(const Recording& o) const {
    return valid && o.valid && SameColor(clear, o.clear) && SDL_RectEquals(&viewport, &o.viewport) &&
           scaleX == o.scaleX && scaleY == o.scaleY && outputW == o.outputW && outputH == o.outputH &&
           batches == o.batches && SameBytes(indices, o.indices) && SameBytes(vertices, o.vertices) &&
           SameBytes(points, o.points) && SameBytes(rects, o.rects);
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFontMetrics> font)
    : renderer_(renderer), font_(std::move(font)), atlas_(std::make_unique<GlyphAtlas>(renderer)) {
    SDL_RendererInfo info{};
    spans_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SceneRenderer::~SceneRenderer() = default;

SDL_FPoint SceneRenderer::WorldToWindow(engine::Vec2 world) const {
    return {(world.x - viewCentre_.x) * pixelsPerUnit_ + 0.5f * screenWidth_,
            0.5f * screenHeight_ - (world.y - viewCentre_.y) * pixelsPerUnit_};
}

void SceneRenderer::Draw(engine::Engine& e) {
    // The picture goes inside the letterbox; SDL's clear fills the whole
    // output, so the bars take the backdrop's colour.
    SDL_RenderSetViewport(renderer_, viewport.w > 0 && viewport.h > 0 ? &viewport : nullptr);
    Record(e);
    // Cells found before the atlas grew point at the old texture: record
    // again, with every glyph of the frame in place now.
    if (atlas_->TakeGrown()) Record(e);
    drew_ = !(skipUnchanged && frame_.SameAs(shown_));
    if (drew_) {
        Submit();
        std::swap(frame_, shown_);
    }
    SDL_RenderSetViewport(renderer_, nullptr);  // read-backs and the next frame see the whole output
}

engine::Color SceneRenderer::BackdropColour(engine::Engine& e) const {
    if (engine::Camera* cam = engine::Camera::main.get(); cam && &cam->engine() == &e) return cam->backgroundColor;
    return clearColor;
}

void SceneRenderer::Record(engine::Engine& e) {
    frame_.Reset();
    runVertex_ = runIndex_ = 0;
    runOpaque_ = true;
    SDL_RenderGetViewport(renderer_, &frame_.viewport);
    SDL_RenderGetScale(renderer_, &frame_.scaleX, &frame_.scaleY);
    SDL_GetRendererOutputSize(renderer_, &frame_.outputW, &frame_.outputH);
    BeginView(e);
    DrawBackdrop(e);
    DrawSprites(e);
    DrawSkeletons(e);
    DrawParticles(e);
    if (showTriggers) DrawTriggers(e);
    e.ui().CollectCanvases(canvases_);
    for (engine::Canvas* canvas : canvases_) DrawCanvas(*canvas);
    Flush();
}

void SceneRenderer::Submit() {
    const Recording& f = frame_;
    SDL_SetRenderDrawColor(renderer_, f.clear.r, f.clear.g, f.clear.b, 255);
    SDL_RenderClear(renderer_);
    for (const Batch& b : f.batches) {
        if (b.kind == Kind::Lines) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, 80, 255, 120, 200);
            for (int i = 0; i + 5 <= b.vertexCount; i += 5) SDL_RenderDrawLinesF(renderer_, &f.points[b.firstVertex + i], 5);
            continue;
        }
        if (b.kind == Kind::Rects) {
            const SDL_Color c = Unpack(b.color);
            SDL_SetRenderDrawBlendMode(renderer_, b.blend);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectsF(renderer_, &f.rects[b.firstVertex], b.vertexCount);
            continue;
        }
        if (b.kind == Kind::Copy) {
            const SDL_Color c = Unpack(b.color);
            SDL_SetTextureColorMod(b.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(b.texture, c.a);
            const SDL_FRect& s = f.rects[b.firstVertex + 1];
            const SDL_Rect src{static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.w), static_cast<int>(s.h)};
            SDL_RenderCopyF(renderer_, b.texture, &src, &f.rects[b.firstVertex]);
            continue;
        }
        if (!b.texture) SDL_SetRenderDrawBlendMode(renderer_, b.blend);
        SDL_RenderGeometry(renderer_, b.texture, &f.vertices[b.firstVertex], b.vertexCount, &f.indices[b.firstIndex],
                           b.indexCount);
    }
}

// The same view the camera maps touches with: centred on the camera's
// object, 2 x orthographicSize units tall over the screen's height.
void SceneRenderer::BeginView(engine::Engine& e) {
    screenWidth_ = static_cast<float>(e.input().screenWidth);
    screenHeight_ = static_cast<float>(e.input().screenHeight);
    float half = defaultOrthographicSize;
    viewCentre_ = {};
    viewShift_ = {};
    if (engine::Camera* cam = engine::Camera::main.get(); cam && &cam->engine() == &e) {
        half = cam->orthographicSize;
        viewShift_ = cam->viewOffset;
        viewCentre_ = cam->gameObject().position().xy() + viewShift_;
    }
    pixelsPerUnit_ = half > 0 && screenHeight_ > 0 ? screenHeight_ / (2 * half) : 1;
}

// The sky is the camera's clear colour; the scenery draws the rest.
void SceneRenderer::DrawBackdrop(engine::Engine& e) {
    engine::Color sky = BackdropColour(e);
    sky.a = 1;
    frame_.clear = ToSdl(sky);
}

void SceneRenderer::DrawSkeletons(engine::Engine& e) {
    skeletons_.clear();
    for (std::size_t i = 0; i < e.rootCount(); ++i) e.root(i)->GetComponentsInChildren(skeletons_);
    for (engine::skeleton::SkeletonAnimation* s : skeletons_) {
        if (!s->isActiveAndEnabled()) continue;
        const engine::skeleton::Skeleton* sk = s->skeleton();
        if (!sk) continue;
        triangles_.clear();
        engine::skeleton::SkeletonGeometry::AppendTriangles(*sk, s->gameObject().localToWorld(), triangles_);
        AddTriangles(triangles_, true);
    }
}

void SceneRenderer::DrawParticles(engine::Engine& e) {
    particleSystems_.clear();
    for (std::size_t i = 0; i < e.rootCount(); ++i) e.root(i)->GetComponentsInChildren(particleSystems_);
    for (engine::ParticleSystem* ps : particleSystems_) {
        if (!ps->isActiveAndEnabled()) continue;
        for (const engine::Particle& p : ps->particles()) {
            const SDL_FPoint c = WorldToWindow(ps->WorldPosition(p).xy());
            const float r = std::max(1.0f, 0.5f * p.size * pixelsPerUnit_);
            const SDL_FPoint q[4] = {{c.x - r, c.y + r}, {c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}};
            AddQuad(q, p.color);
        }
    }
}

void SceneRenderer::DrawTriggers(engine::Engine& e) {
    triggers_.clear();
    for (std::size_t i = 0; i < e.rootCount(); ++i) e.root(i)->GetComponentsInChildren(triggers_);
    Flush();
    const int first = static_cast<int>(frame_.points.size());
    for (engine::BoxTrigger2D* t : triggers_) {
        if (!t->registered()) continue;
        const engine::BoxTrigger2D::Box b = t->worldBox();
        const SDL_FPoint lo = WorldToWindow(b.min), hi = WorldToWindow(b.max);
        for (SDL_FPoint p : {SDL_FPoint{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}})
            frame_.points.push_back(p);
    }
    const int count = static_cast<int>(frame_.points.size()) - first;
    if (count > 0) frame_.batches.push_back({nullptr, SDL_BLENDMODE_BLEND, Kind::Lines, 0, first, count, 0, 0});
}

// corners: BL, TL, TR, BR (as the engine lists them), already in window
// pixels; uv: u0, v0, u1, v1 of a texture cell (null: a plain colour).
void SceneRenderer::AddQuad(const SDL_FPoint (&corners)[4], engine::Color color, const float* uv, SDL_Texture* texture) {
    const SDL_Color c = ToSdl(color);
    const bool upright = corners[0].x == corners[1].x && corners[1].y == corners[2].y && corners[2].x == corners[3].x &&
                         corners[3].y == corners[0].y && corners[2].x > corners[1].x && corners[0].y > corners[1].y;
    if (spans_ && upright && (!uv || texture)) {
        // Pixels whose centre lies inside, as the triangles would cover them.
        auto edge = [](float v) { return std::ceil(v - 0.5f); };
        const float x0 = edge(corners[1].x), y0 = edge(corners[1].y), x1 = edge(corners[2].x), y1 = edge(corners[0].y);
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        if (uv) AddCopy(r, c, uv, texture);
        else AddRect(r, c);
        return;
    }
    if (!uv && (c.a == 255) != runOpaque_) Flush();  // blending is chosen per run
    if (!uv) runOpaque_ = c.a == 255;
    SDL_FPoint t[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    if (uv) {
        t[0] = {uv[0], uv[3]};
        t[1] = {uv[0], uv[1]};
        t[2] = {uv[2], uv[1]};
        t[3] = {uv[2], uv[3]};
    }
    const int base = static_cast<int>(frame_.vertices.size()) - runVertex_;
    for (int i = 0; i < 4; ++i) frame_.vertices.push_back({corners[i], c, t[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) frame_.indices.push_back(base + i);
}

// A rect after what came before; rects of one colour in a row are one call.
void SceneRenderer::AddRect(const SDL_FRect& r, SDL_Color color) {
    if (color.a == 0) return;
    Flush();
    const int at = static_cast<int>(frame_.rects.size());
    frame_.rects.push_back(r);
    EndRects(at, color);
}

// A texture cell copied (scaled when it must be) onto `r`, tinted by `color`.
void SceneRenderer::AddCopy(const SDL_FRect& r, SDL_Color color, const float* uv, SDL_Texture* texture) {
    if (color.a == 0) return;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return;
    Flush();
    const int at = static_cast<int>(frame_.rects.size());
    frame_.rects.push_back(r);
    const float u0 = std::round(uv[0] * static_cast<float>(tw)), v0 = std::round(uv[1] * static_cast<float>(th));
    frame_.rects.push_back({u0, v0, std::round(uv[2] * static_cast<float>(tw)) - u0, std::round(uv[3] * static_cast<float>(th)) - v0});
    frame_.batches.push_back({texture, SDL_BLENDMODE_BLEND, Kind::Copy, Pack(color), at, 2, 0, 0});
}

// Skeleton triangles, three vertices each, in world units or screen pixels.
// A vertex the previous triangle has too is shared, so that SDL sees the
// two triangles of an upright rect as one quad.
void SceneRenderer::AddTriangles(const std::vector<engine::skeleton::SkeletonVertex>& triangles, bool world) {
    int previous[3] = {-1, -1, -1};
    groupPoints_.clear();
    SDL_Color groupColor{};
    auto endGroup = [&] {
        if (groupPoints_.empty()) return;
        AddSpans(groupPoints_.data(), static_cast<int>(groupPoints_.size() / 3), groupColor);
        groupPoints_.clear();
        previous[0] = previous[1] = previous[2] = -1;
    };
    for (std::size_t t = 0; t + 3 <= triangles.size(); t += 3) {
        SDL_FPoint p[3];
        SDL_Color c[3];
        bool opaque = true;
        for (int k = 0; k < 3; ++k) {
            const engine::skeleton::SkeletonVertex& v = triangles[t + k];
            p[k] = world ? WorldToWindow(v.position) : ScreenToWindow(v.position);
            c[k] = ToSdl(v.color);
            opaque = opaque && c[k].a == 255;
        }
        // One colour: the triangle joins the run of spans of that colour.
        if (spans_ && SameColor(c[0], c[1]) && SameColor(c[1], c[2])) {
            if (!groupPoints_.empty() && !SameColor(groupColor, c[0])) endGroup();
            groupColor = c[0];
            groupPoints_.insert(groupPoints_.end(), p, p + 3);
            continue;
        }
        endGroup();
        if (opaque != runOpaque_) {  // blending is chosen per run
            Flush();
            previous[0] = previous[1] = previous[2] = -1;
        }
        runOpaque_ = opaque;
        int now[3];
        for (int k = 0; k < 3; ++k) {
            now[k] = -1;
            for (int j : previous) {
                if (j < 0) continue;
                const SDL_Vertex& o = frame_.vertices[runVertex_ + j];
                if (o.position.x == p[k].x && o.position.y == p[k].y && SameColor(o.color, c[k])) now[k] = j;
            }
            if (now[k] < 0) {
                now[k] = static_cast<int>(frame_.vertices.size()) - runVertex_;
                frame_.vertices.push_back({p[k], c[k], {0, 0}});
            }
            frame_.indices.push_back(now[k]);
        }
        std::copy(now, now + 3, previous);
    }
    endGroup();
}

// Triangles of one colour as row spans, one rect call after what came before.
void SceneRenderer::AddSpans(const SDL_FPoint* points, int triangles, SDL_Color color) {
    Flush();
    const int first = static_cast<int>(frame_.rects.size());
    spanFill_.Fill(points, triangles, frame_.outputW, frame_.outputH, frame_.rects);
    EndRects(first, color);
}

// Ends the rects added from `first` on as one call, or as more of the last
// call when that filled the rects just before them with the same colour.
void SceneRenderer::EndRects(int first, SDL_Color color) {
    const int count = static_cast<int>(frame_.rects.size()) - first;
    if (count <= 0) return;
    const SDL_BlendMode blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (!frame_.batches.empty()) {
        Batch& last = frame_.batches.back();
        if (last.kind == Kind::Rects && last.color == Pack(color) && last.blend == blend &&
            last.firstVertex + last.vertexCount == first) {
            last.vertexCount += count;
            return;
        }
    }
    frame_.batches.push_back({nullptr, blend, Kind::Rects, Pack(color), first, count, 0, 0});
}

void SceneRenderer::Flush(SDL_Texture* texture) {
    const SDL_BlendMode blend = texture || !runOpaque_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    EndBatch(texture, blend, runVertex_, runIndex_);
    runVertex_ = static_cast<int>(frame_.vertices.size());
    runIndex_ = static_cast<int>(frame_.indices.size());
    runOpaque_ = true;
}

void SceneRenderer::EndBatch(SDL_Texture* texture, SDL_BlendMode blend, int firstVertex, int firstIndex) {
    const int vertexCount = static_cast<int>(frame_.vertices.size()) - firstVertex;
    const int indexCount = static_cast<int>(frame_.indices.size()) - firstIndex;
    if (indexCount <= 0) return;
    if (!frame_.batches.empty()) {
        Batch& last = frame_.batches.back();
        if (last.kind == Kind::Geometry && last.texture == texture && last.blend == blend &&
            last.firstVertex + last.vertexCount == firstVertex && last.firstIndex + last.indexCount == firstIndex) {
            // The run continues the last call: its indices now count from that call's first vertex.
            for (int i = firstIndex; i < firstIndex + indexCount; ++i) frame_.indices[i] += firstVertex - last.firstVertex;
            last.vertexCount += vertexCount;
            last.indexCount += indexCount;
            return;
        }
    }
    frame_.batches.push_back({texture, blend, Kind::Geometry, 0, firstVertex, vertexCount, firstIndex, indexCount});
}

}  // namespace desktop
