// Fitting the reference picture and mapping pointer positions into it.
#include "Letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    Letterbox b;
    b.windowWidth = std::max(windowWidth, 1);
    b.windowHeight = std::max(windowHeight, 1);
    b.outputWidth = std::max(outputWidth, 1);
    b.outputHeight = std::max(outputHeight, 1);
    // Widths and heights stay whole pixels; the picture never exceeds the output.
    const long long wide = static_cast<long long>(b.outputWidth) * kAspectHeight;
    const long long tall = static_cast<long long>(b.outputHeight) * kAspectWidth;
    if (wide > tall) {  // wider than the picture: bars at the sides
        b.height = b.outputHeight;
        b.width = std::clamp(static_cast<int>(std::lround(static_cast<double>(tall) / kAspectHeight)), 1, b.outputWidth);
    } else {  // taller (or the same): bars above and below
        b.width = b.outputWidth;
        b.height = std::clamp(static_cast<int>(std::lround(static_cast<double>(wide) / kAspectWidth)), 1, b.outputHeight);
    }
    b.x = (b.outputWidth - b.width) / 2;
    b.y = (b.outputHeight - b.height) / 2;
    return b;
}

engine::Vec2 Letterbox::FromWindow(float wx, float wy) const {
    const float px = wx * static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
    const float py = wy * static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
    const float lx = std::clamp(px - static_cast<float>(x), 0.0f, static_cast<float>(width));
    const float ly = std::clamp(py - static_cast<float>(y), 0.0f, static_cast<float>(height));
    return {lx, static_cast<float>(height) - ly};
}

}  // namespace desktop
