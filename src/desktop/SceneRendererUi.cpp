// The UI half of the scene renderer: a canvas's images, labels and UI skeletons.
#include <SDL_ttf.h>

#include <cmath>

#include "GlyphAtlas.h"
#include "SceneRenderer.h"
#include "TtfFontMetrics.h"
#include "platform/Ui.h"
#include "platform/skeleton/SkeletonGeometry.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace desktop {

void SceneRenderer::DrawCanvas(engine::Canvas& canvas) {
    std::optional<engine::Affine2> toScreen = canvas.canvasToScreen();
    if (!toScreen) return;
    if (canvas.renderMode == engine::RenderMode::WorldSpace) {
        // World canvases shake with the world they stand in.
        toScreen->tx -= viewShift_.x * pixelsPerUnit_;
        toScreen->ty -= viewShift_.y * pixelsPerUnit_;
    }
    widgets_.clear();
    canvas.CollectWidgets(widgets_);
    for (engine::UiWidget& w : widgets_) {
        const engine::Affine2 m = *toScreen * w.placement.toCanvas;
        auto corner = [&](engine::Vec2 p) { return ScreenToWindow(m.Apply(p).xy()); };
        if (auto* img = dynamic_cast<engine::Image*>(w.graphic)) {
            // Sprites have no pictures yet: every image is its colour.
            const engine::Rect r = w.placement.rect;
            const SDL_FPoint q[4] = {corner({r.x, r.y}), corner({r.x, r.y + r.h}), corner({r.x + r.w, r.y + r.h}),
                                     corner({r.x + r.w, r.y})};
            AddQuad(q, img->color);
        } else if (auto* txt = dynamic_cast<engine::Text*>(w.graphic)) {
            // The same whole size the layout measured the glyphs at.
            const float fs = txt->fontSize;
            const int size = !(fs >= 1) ? 1 : fs > 4096 ? 4096 : static_cast<int>(std::lround(fs));
            TTF_Font* font = font_ ? font_->FontAt(static_cast<float>(size)) : nullptr;
            if (!font) continue;
            Flush();  // what lies under the label first
            SDL_Texture* atlasTexture = atlas_->texture();
            int generation = atlas_->generation();
            for (const engine::GlyphQuad& g : txt->quads()) {
                if (!g.visible) continue;
                const GlyphAtlas::Cell cell = atlas_->Find(font, size, g.codepoint);
                if (atlas_->generation() != generation) {  // grown: a new texture (the frame is recorded again)
                    generation = atlas_->generation();
                    atlasTexture = atlas_->texture();
                }
                if (!cell.ink) continue;
                const SDL_FPoint q[4] = {corner(g.corners[0]), corner(g.corners[1]), corner(g.corners[2]),
                                         corner(g.corners[3])};
                const float uv[4] = {cell.u0, cell.v0, cell.u1, cell.v1};
                AddQuad(q, txt->color, uv, atlasTexture);
            }
            if (SDL_Texture* t = atlas_->texture()) {
                Flush(t);
            } else {  // white boxes would be worse than no label
                frame_.vertices.resize(static_cast<std::size_t>(runVertex_));
                frame_.indices.resize(static_cast<std::size_t>(runIndex_));
            }
        }
    }
    Flush();

    // UI skeletons (a figure on a screen) draw over the canvas's widgets,
    // placed by their object's rect like any widget.
    figures_.clear();
    canvas.gameObject().GetComponentsInChildren(figures_);
    for (engine::skeleton::SkeletonGraphic* g : figures_) {
        if (!g->isActiveAndEnabled() || !g->skeleton()) continue;
        const engine::Affine2 m = *toScreen * engine::UiRect::Resolve(g->gameObject()).toCanvas;
        triangles_.clear();
        engine::skeleton::SkeletonGeometry::AppendTriangles(*g->skeleton(), m, triangles_);
        AddTriangles(triangles_, false);
    }
    Flush();
}

}  // namespace desktop
