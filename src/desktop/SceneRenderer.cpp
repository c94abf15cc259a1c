// The world half of the scene renderer: view, clear, skeletons,
// particles and trigger outlines, and the vertex batch they share.
#include "SceneRenderer.h"

#include <algorithm>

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

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFontMetrics> font)
    : renderer_(renderer), font_(std::move(font)) {}

SceneRenderer::~SceneRenderer() = default;

SDL_FPoint SceneRenderer::WorldToWindow(engine::Vec2 world) const {
    return {(world.x - viewCentre_.x) * pixelsPerUnit_ + 0.5f * screenWidth_,
            0.5f * screenHeight_ - (world.y - viewCentre_.y) * pixelsPerUnit_};
}

void SceneRenderer::Draw(engine::Engine& e) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (viewport.w > 0 && viewport.h > 0) {
        // The bars around the picture, then everything inside it (SDL offsets by the viewport).
        const SDL_Color bars = ToSdl(BackdropColour(e));
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderSetViewport(renderer_, &viewport);
    }
    BeginView(e);
    DrawBackdrop(e);
    DrawSprites(e);
    DrawSkeletons(e);
    DrawParticles(e);
    if (showTriggers) DrawTriggers(e);
    for (engine::Canvas* canvas : e.ui().canvases()) DrawCanvas(*canvas);
    SDL_RenderSetViewport(renderer_, nullptr);  // read-backs and the next frame see the whole output
}

engine::Color SceneRenderer::BackdropColour(engine::Engine& e) const {
    if (engine::Camera* cam = engine::Camera::main.get(); cam && &cam->engine() == &e) return cam->backgroundColor;
    return clearColor;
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
    const SDL_Color sky = ToSdl(BackdropColour(e));
    SDL_SetRenderDrawColor(renderer_, sky.r, sky.g, sky.b, 255);
    SDL_RenderClear(renderer_);
}

void SceneRenderer::DrawSkeletons(engine::Engine& e) {
    std::vector<engine::skeleton::SkeletonAnimation*> found;
    for (std::size_t i = 0; i < e.rootCount(); ++i) e.root(i)->GetComponentsInChildren(found);
    std::vector<engine::skeleton::SkeletonVertex> triangles;
    for (engine::skeleton::SkeletonAnimation* s : found) {
        if (!s->isActiveAndEnabled()) continue;
        const engine::skeleton::Skeleton* sk = s->skeleton();
        if (!sk) continue;
        triangles.clear();
        engine::skeleton::SkeletonGeometry::AppendTriangles(*sk, s->gameObject().localToWorld(), triangles);
        for (const auto& v : triangles) vertices_.push_back({WorldToWindow(v.position), ToSdl(v.color), {0, 0}});
    }
    Flush();
}

void SceneRenderer::DrawParticles(engine::Engine& e) {
    std::vector<engine::ParticleSystem*> found;
    for (std::size_t i = 0; i < e.rootCount(); ++i) e.root(i)->GetComponentsInChildren(found);
    for (engine::ParticleSystem* ps : found) {
        if (!ps->isActiveAndEnabled()) continue;
        for (const engine::Particle& p : ps->particles()) {
            const SDL_FPoint c = WorldToWindow(ps->WorldPosition(p).xy());
            const float r = std::max(1.0f, 0.5f * p.size * pixelsPerUnit_);
            const SDL_FPoint q[4] = {{c.x - r, c.y + r}, {c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}};
            AddQuad(q, p.color);
        }
    }
    Flush();
}

void SceneRenderer::DrawTriggers(engine::Engine& e) {
    std::vector<engine::BoxTrigger2D*> found;
    for (std::size_t i = 0; i < e.rootCount(); ++i) e.root(i)->GetComponentsInChildren(found);
    SDL_SetRenderDrawColor(renderer_, 80, 255, 120, 200);
    for (engine::BoxTrigger2D* t : found) {
        if (!t->registered()) continue;
        const engine::BoxTrigger2D::Box b = t->worldBox();
        const SDL_FPoint lo = WorldToWindow(b.min), hi = WorldToWindow(b.max);
        const SDL_FPoint outline[5] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
        SDL_RenderDrawLinesF(renderer_, outline, 5);
    }
}

// corners: BL, TL, TR, BR (as the engine lists them), already in window
// pixels; uv: u0, v0, u1, v1 of a texture cell.
void SceneRenderer::AddQuad(const SDL_FPoint (&corners)[4], engine::Color color, const float* uv) {
    const SDL_Color c = ToSdl(color);
    SDL_FPoint t[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    if (uv) {
        t[0] = {uv[0], uv[3]};
        t[1] = {uv[0], uv[1]};
        t[2] = {uv[2], uv[1]};
        t[3] = {uv[2], uv[3]};
    }
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({corners[i], c, t[i]});
}

void SceneRenderer::Flush(SDL_Texture* texture) {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    vertices_.clear();
}

}  // namespace desktop
