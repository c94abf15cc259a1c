// Curved text: the glyph quads of a label laid along VertexCurve.
#include "progression/CurvedText.h"

#include <cmath>

#include "platform/GameObject.h"

namespace Qorvell::Utils {

// WrapText has the label lay out its text first, then rewrites the corners of each visible glyph
// quad: a turn about the middle of the glyph on its baseline, then a lift by the curve's height.
// The default curve leaves its tangents at zero, so each key is a level point of the arches.
AnimationCurve CurvedText::DefaultCurve() {
    AnimationCurve c;
    c.keys = {{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
    return c;
}

void CurvedText::Awake() { m_TextComponent = gameObject().GetComponent<engine::Text>(); }

void CurvedText::WrapText() {
    m_TextComponent = gameObject().GetComponent<engine::Text>();
    engine::Text* label = m_TextComponent.get();
    if (!label) return;
    VertexCurve.preWrapMode = WrapMode::Clamp;
    VertexCurve.postWrapMode = WrapMode::Clamp;
    label->ForceMeshUpdate();
    const engine::Rect b = label->bounds();
    const float minX = b.x;
    const float maxX = b.x + b.w;
    // A label with no width (one narrow glyph or none) has no place along the
    // curve to measure: it stays as laid out.
    if (maxX - minX <= 0) return;
    for (engine::GlyphQuad& q : label->EditQuads()) {
        if (!q.visible) continue;
        auto& [bl, tl, tr, br] = q.corners;
        const engine::Vec2 offset{(bl.x + tr.x) / 2, q.baseline.y};
        // The glyph's place across the label as a fraction. With minX 10, maxX 110 and a glyph
        // centred at 35 it is 0.25, where the default curve peaks at 2.
        const float x0 = (offset.x - minX) / (maxX - minX);
        // A second sample just to the right; the line from the first to the second gives the slope
        // without a derivative of the curve.
        const float x1 = x0 + 0.0001f;
        const float y0 = VertexCurve.Evaluate(x0) * CurveScale;
        const float y1 = VertexCurve.Evaluate(x1) * CurveScale;
        float tx = minX + (maxX - minX) * x1 - offset.x;
        float ty = y1 - y0;
        const float len = std::sqrt(tx * tx + ty * ty);
        if (len > 0.00001f) {
            tx /= len;
            ty /= len;
        } else {
            tx = ty = 0;
        }
        const float theta = std::acos(std::fmax(-1.0f, std::fmin(1.0f, tx))) * 57.29578f;
        // acos yields only 0 to 180 degrees, so the sign of ty decides between rising and falling.
        // A direction of (0.8, -0.6) gives about 36.87, which becomes 323.13, a clockwise turn.
        const float angle = (ty > 0 ? theta : 360 - theta) * 0.017453292f;
        const float c = std::cos(angle), s = std::sin(angle);
        for (engine::Vec2* p : {&bl, &tl, &tr, &br}) {
            const float x = p->x - offset.x, y = p->y - offset.y;
            *p = {c * x - s * y + offset.x, s * x + c * y + y0 + offset.y};
        }
    }
}

}  // namespace Qorvell::Utils
