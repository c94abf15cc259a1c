// Triangulation of rect, ellipse and mesh attachments.
#include "SkeletonGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::skeleton {

namespace {
constexpr float kPi = 3.14159265358979f;
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// The alpha test is negated so that a zero, negative or NaN overlay alpha leaves the colour as it
// is. The result keeps c's own alpha, so an overlay tints a figure without changing how
// transparent it is.
Color Toward(Color c, Color o) {
    if (!(o.a > 0)) return c;
    return {Lerp(c.r, o.r, o.a), Lerp(c.g, o.g, o.a), Lerp(c.b, o.b, o.a), c.a};
}
}  // namespace

void SkeletonGeometry::Outline(const Attachment& a, std::vector<Vec2>& out) {
    out.clear();
    if (a.type == AttachmentType::mesh) {
        out = a.vertices;
        return;
    }
    // The scale here is 1 because the size enters through hw and hh. Meshes have already returned,
    // so x, y and rotation play no part in theirs.
    const Affine2 box = Affine2::Compose({a.x, a.y, 0}, a.rotation, {1, 1, 1});
    const float hw = a.width / 2, hh = a.height / 2;
    if (a.type == AttachmentType::rect) {
        // The corners go round the perimeter in order, which the fan in AppendTriangles relies on.
        for (Vec2 c : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{hw, hh}, Vec2{-hw, hh}}) out.push_back(box.Apply(c).xy());
        return;
    }
    // Stops one step short of the full turn, so the first point is not repeated; 24 segments put
    // the points 15 degrees apart.
    for (int i = 0; i < kEllipseSegments; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / kEllipseSegments;
        out.push_back(box.Apply({hw * std::cos(t), hh * std::sin(t), 0}).xy());
    }
}

void SkeletonGeometry::AppendTriangles(const Skeleton& skeleton, const Affine2& toWorld,
                                       std::vector<SkeletonVertex>& out) {
    // Kept between calls: every drawn frame outlines every figure again.
    thread_local std::vector<Vec2> pts;
    for (const Slot& slot : skeleton.slots) {
        const Attachment* a = slot.attachment;
        if (!a) continue;
        // The bone's transform applies first, then toWorld. The bone transforms must be up to
        // date, since nothing here recomputes them.
        const Affine2 m = toWorld * skeleton.bones[static_cast<std::size_t>(slot.data->bone)].world;
        const Color c = Toward(Multiply(a->color, slot.color), skeleton.overlay);
        Outline(*a, pts);
        for (auto& p : pts) p = m.Apply(p).xy();
        if (a->type == AttachmentType::mesh) {
            for (std::uint16_t i : a->triangles)
                if (i < pts.size()) out.push_back({pts[i], c});  // the reader checks; data built in code may not
            continue;
        }
        // Rects and ellipses are convex: a fan from the first point.
        for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
            // Four corners give the triangles 0,1,2 and 0,2,3; fewer than three points give none.
            out.push_back({pts[0], c});
            out.push_back({pts[i], c});
            out.push_back({pts[i + 1], c});
        }
    }
}

Rect SkeletonGeometry::Bounds(const Skeleton& skeleton) {
    // The box starts inside out, so the first point visited sets all four sides.
    constexpr float kBig = std::numeric_limits<float>::max();
    float x0 = kBig, y0 = kBig, x1 = -kBig, y1 = -kBig;
    thread_local std::vector<Vec2> pts;
    for (const Slot& slot : skeleton.slots) {
        if (!slot.attachment) continue;
        const Affine2& m = skeleton.bones[static_cast<std::size_t>(slot.data->bone)].world;
        Outline(*slot.attachment, pts);
        for (Vec2 p : pts) {
            const Vec2 w = m.Apply(p).xy();
            x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
        }
    }
    // Still inside out means no point was visited, and subtracting would give a huge negative
    // size.
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine::skeleton
