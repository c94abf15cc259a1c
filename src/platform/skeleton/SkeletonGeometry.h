// Turns a posed skeleton into coloured triangles for a renderer (and for
// tests that check what a figure looks like): slots in draw order, each
// attachment placed by its bone's world transform, then by `toWorld` (the
// owning object's transform, or a UI rect's).
#pragma once

#include <vector>

#include "Skeleton.h"
#include "platform/Math.h"

namespace engine::skeleton {

struct SkeletonVertex {
    Vec2 position;
    Color color;  ///< attachment colour x slot colour, moved toward the skeleton's overlay
};

class SkeletonGeometry {
public:
    static constexpr int kEllipseSegments = 24;  ///< triangles per ellipse

    // Appends three vertices per triangle.
    static void AppendTriangles(const Skeleton& skeleton, const Affine2& toWorld, std::vector<SkeletonVertex>& out);
    // Bounding box of every visible attachment, in skeleton space; empty (all
    // zero) when nothing is shown.
    static Rect Bounds(const Skeleton& skeleton);
    // The polygon outline of one attachment in its bone's space (a rect's four
    // corners, an ellipse's kEllipseSegments points, a mesh's vertices).
    static void Outline(const Attachment& a, std::vector<Vec2>& out);
};

}  // namespace engine::skeleton
