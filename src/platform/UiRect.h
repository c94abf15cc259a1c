// Placement of a UI object inside its parent's rect, in reference pixels of
// the canvas (y up). The object's own transform still applies on top of it:
// localPosition is an extra offset, localScale and localRotation act about
// the pivot, so a shake or a scale tween of a widget works as on any object.
//
// Placement rule, with P the parent's rect (the canvas rect for a direct child):
//   size  = (anchorMax - anchorMin) * P.size + size field
//   pivot = P.min + lerp(anchorMin, anchorMax, pivot) * P.size + anchoredPosition
// With anchorMin == anchorMax (the default, the parent's centre) `size` is the
// size; anchors (0,0)-(1,1) with size (0,0) fill the parent. An object of a
// canvas without a UiRect fills its parent, with its pivot at the centre.
#pragma once

#include "Component.h"
#include "Math.h"

namespace engine {

class Canvas;
class GameObject;

// Where an object sits: its rect in its own frame (origin at the pivot) and
// the map from that frame to its canvas's frame.
struct UiPlacement {
    Affine2 toCanvas;  ///< own frame -> canvas frame (reference pixels)
    Rect rect;         ///< the object's rect in its own frame
};

class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  ///< fraction of the parent's rect, 0..1
    Vec2 anchorMax{0.5f, 0.5f};  ///< fraction of the parent's rect, 0..1
    Vec2 anchoredPosition;       ///< pivot offset from its anchor point, reference px
    Vec2 size{100, 100};         ///< reference px, added to the anchors' span
    Vec2 pivot{0.5f, 0.5f};      ///< the point of the rect that is placed, 0..1

    // Placement of `obj` as a child of an object placed at `parent`.
    static UiPlacement Place(const GameObject& obj, const UiPlacement& parent);
    // Placement of `obj` in its outermost canvas, walking down from it; `canvas`
    // receives that canvas (null when the object is in none, and then the top
    // ancestor sits in an empty rect at the origin).
    static UiPlacement Resolve(const GameObject& obj, const Canvas** canvas = nullptr);
};

}  // namespace engine
