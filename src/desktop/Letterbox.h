// How the game's 1920x1080 reference picture sits in a window of any shape:
// scaled to the largest size that fits keeping its aspect, centred, with bars
// above and below (a taller window) or at the sides (a wider one). The
// engine's screen is that picture, in the renderer's real pixels (more than
// the window's units on a high-density display); pointer positions map
// through the same box into the engine's pixels, y up from the bottom-left.
#pragma once

#include "platform/Math.h"

namespace desktop {

struct Letterbox {
    static constexpr int kAspectWidth = 1920, kAspectHeight = 1080;

    int windowWidth = 1280, windowHeight = 720;  ///< the window, in the units pointer events use
    int outputWidth = 1280, outputHeight = 720;  ///< the renderer's output, pixels
    // The picture inside the output, pixels from the top-left.
    int x = 0, y = 0, width = 1280, height = 720;

    // The box for a window of that size whose renderer draws that many pixels.
    static Letterbox Fit(int windowWidth, int windowHeight, int outputWidth, int outputHeight);

    // A point in window units (y down from the top-left) in the picture's
    // pixels, y up from its bottom-left; a point on a bar lands on the
    // picture's nearest edge, so a tap beside a wide picture still counts.
    engine::Vec2 FromWindow(float wx, float wy) const;
    // The same for a point given as a fraction of the window (touch events).
    engine::Vec2 FromNormalised(float fx, float fy) const {
        return FromWindow(fx * static_cast<float>(windowWidth), fy * static_cast<float>(windowHeight));
    }
    bool fillsOutput() const { return x == 0 && y == 0 && width == outputWidth && height == outputHeight; }
};

}  // namespace desktop
