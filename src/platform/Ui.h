// The UI layer in one include: canvases, rect placement, images, text
// labels, buttons, toggles, sliders and the UI system that feeds them touches.
//
// How a renderer draws the UI, once per frame in the render phase:
//
//   for (Canvas* canvas : engine.ui().canvases()) {        // back to front
//       auto toScreen = canvas->canvasToScreen();          // canvas frame -> pixels, y up
//       if (!toScreen) continue;                           // world space, no camera
//       std::vector<UiWidget> widgets;
//       canvas->CollectWidgets(widgets);                   // drawing order
//       for (UiWidget& w : widgets) {
//           Affine2 m = *toScreen * w.placement.toCanvas;  // widget frame -> pixels
//           if (auto* img = dynamic_cast<Image*>(w.graphic))
//               ;  // fill w.placement.rect mapped by m with img->sprite tinted img->color
//           else if (auto* txt = dynamic_cast<Text*>(w.graphic))
//               for (const GlyphQuad& q : txt->quads())
//                   if (q.visible)
//                       ;  // glyph q.codepoint at txt->fontSize, its bitmap stretched
//                          // onto m(q.corners) (BL, TL, TR, BR), tinted txt->color
//       }
//   }
//
// Screen pixels have y up from the bottom-left; flip for windows that count
// y down. The mapping m may rotate, mirror or (for bent text) shear a quad,
// so draw quads as two triangles rather than as axis-aligned rectangles.
#pragma once

#include "Button.h"
#include "Canvas.h"
#include "FontMetrics.h"
#include "Graphic.h"
#include "Image.h"
#include "Selectable.h"
#include "Slider.h"
#include "Text.h"
#include "Toggle.h"
#include "UiRect.h"
#include "UiSystem.h"
