// A UI layer: the root of a tree of widgets, drawn and hit-tested together.
//
// Screen-space canvases (the default) lay their widgets out in a reference
// frame of `referenceResolution` (1920 x 1080) reference pixels, scaled to the
// screen by one factor: with m = matchWidthOrHeight,
//   scaleFactor = 2^((1 - m) * log2(screenW / refW) + m * log2(screenH / refH)),
// so m = 1 (the default) keeps the full 1080 height on every screen and a
// wider screen shows more width; m = 0 keeps the width instead. The canvas
// rect is the whole screen in reference pixels: (0, 0) bottom-left to
// screen / scaleFactor. The canvas object's own transform and UiRect are
// not used.
//
// World-space canvases (overhead labels of scene objects) follow their object:
// their frame is the object's local frame, their rect `worldSize` centred on
// it, and they reach the screen through Camera::main.
//
// A Canvas inside another canvas's tree is not a layer of its own: its widgets
// draw and hit-test with the outer canvas.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Component.h"
#include "Math.h"
#include "UiRect.h"

namespace engine {

class Graphic;

enum class RenderMode : std::int32_t { ScreenSpaceOverlay = 0, WorldSpace = 1 };

// A graphic to draw, with where it sits in its canvas.
struct UiWidget {
    Graphic* graphic = nullptr;
    UiPlacement placement;
};

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;                 ///< higher draws later and takes touches first
    Vec2 referenceResolution{1920, 1080}; ///< screen space: the frame widgets are authored in
    float matchWidthOrHeight = 1;         ///< screen space: 0 fit the width, 1 the height
    Vec2 worldSize{100, 100};             ///< world space: rect size in the object's local units

    // Screen pixels per reference pixel (1 for world space).
    float scaleFactor() const;
    // The canvas rect in its own frame.
    Rect rect() const;
    // The placement that the canvas object's children are laid out in.
    UiPlacement rootPlacement() const { return {Affine2{}, rect()}; }
    // Canvas frame -> screen pixels (y up). Empty for a world-space canvas
    // while there is no main camera.
    std::optional<Affine2> canvasToScreen() const;
    // True when no ancestor holds a canvas: a layer of its own.
    bool isRoot() const;

    // The active and enabled graphics of the tree in drawing order: parents
    // before children, siblings in order, so later entries are on top.
    void CollectWidgets(std::vector<UiWidget>& out) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
