// The fist icon as a stack of rounded boxes, topmost first; a pixel's colour
// is the average of its samples' topmost boxes.
#include "icon/FistIcon.h"

#include <algorithm>
#include <cmath>

namespace icon {
namespace {

struct Colour {
    float r, g, b;
};

// A rounded box in unit coordinates (y down) with a vertical blend.
struct Box {
    float x0, y0, x1, y1, radius;
    Colour top, bottom;

    bool Contains(float x, float y) const {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        const float dx = std::max(std::abs(x - cx) - hx, 0.0f), dy = std::max(std::abs(y - cy) - hy, 0.0f);
        return dx * dx + dy * dy <= radius * radius;
    }
    Colour At(float y) const {
        const float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
        return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t};
    }
};

constexpr Colour kSkin{0.95f, 0.76f, 0.49f}, kSkinShade{0.88f, 0.66f, 0.40f}, kGroove{0.62f, 0.42f, 0.24f};
constexpr Colour kInk{0.20f, 0.08f, 0.06f}, kSleeve{0.18f, 0.44f, 0.88f};

// Topmost first.
const Box kBoxes[] = {
    {0.35f, 0.21f, 0.38f, 0.41f, 0.012f, kGroove, kGroove},           // finger grooves
    {0.485f, 0.21f, 0.515f, 0.41f, 0.012f, kGroove, kGroove},
    {0.62f, 0.21f, 0.65f, 0.41f, 0.012f, kGroove, kGroove},
    {0.27f, 0.44f, 0.63f, 0.56f, 0.06f, kSkin, kSkinShade},            // thumb across the fingers
    {0.25f, 0.42f, 0.65f, 0.58f, 0.08f, kGroove, kGroove},            // its edge
    {0.24f, 0.20f, 0.76f, 0.62f, 0.10f, kSkin, kSkinShade},           // the fist
    {0.21f, 0.17f, 0.79f, 0.65f, 0.13f, kInk, kInk},                  // its outline
    {0.39f, 0.60f, 0.61f, 0.80f, 0.0f, kSkinShade, kSkinShade},       // wrist
    {0.35f, 0.77f, 0.65f, 1.00f, 0.0f, kSleeve, kSleeve},             // sleeve
    {0.33f, 0.58f, 0.67f, 1.00f, 0.0f, kInk, kInk},                   // arm's outline
    {0.03f, 0.03f, 0.97f, 0.97f, 0.20f, {0.88f, 0.33f, 0.23f}, {0.55f, 0.14f, 0.10f}},  // the tile
};

}  // namespace

std::vector<std::uint8_t> DrawFist(int size) {
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    const Box& tile = kBoxes[std::size(kBoxes) - 1];
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSamples) / size, y = (py + (sy + 0.5f) / kSamples) / size;
                    if (!tile.Contains(x, y)) continue;  // the arm stops at the tile's edge
                    for (const Box& box : kBoxes) {
                        if (!box.Contains(x, y)) continue;
                        const Colour c = box.At(y);
                        r += c.r, g += c.g, b += c.b, a += 1;
                        break;
                    }
                }
            }
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            if (a > 0) {
                p[0] = static_cast<std::uint8_t>(std::lround(255 * r / a));
                p[1] = static_cast<std::uint8_t>(std::lround(255 * g / a));
                p[2] = static_cast<std::uint8_t>(std::lround(255 * b / a));
            }
            p[3] = static_cast<std::uint8_t>(std::lround(255 * a / (kSamples * kSamples)));
        }
    }
    return rgba;
}

}  // namespace icon
