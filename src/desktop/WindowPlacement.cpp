// Fitting the window into the usable desktop.
#include "WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace desktop {

WindowPlacement WindowPlacement::Fit(int wantWidth, int wantHeight, int areaX, int areaY, int areaWidth,
                                     int areaHeight, int borderLeft, int borderTop, int borderRight,
                                     int borderBottom) {
    WindowPlacement p;
    p.width = std::max(wantWidth, 1);
    p.height = std::max(wantHeight, 1);
    const int roomW = areaWidth - borderLeft - borderRight;
    const int roomH = areaHeight - borderTop - borderBottom;
    if (roomW < 1 || roomH < 1) {  // nothing usable to fit into: the asked size at the area's corner
        p.x = areaX;
        p.y = areaY;
        return p;
    }
    // One scale for both sides keeps the picture's shape (no bars at start).
    const double scale = std::min({1.0, static_cast<double>(roomW) / p.width, static_cast<double>(roomH) / p.height});
    if (scale < 1.0) {
        p.width = std::clamp(static_cast<int>(std::floor(p.width * scale)), 1, roomW);
        p.height = std::clamp(static_cast<int>(std::floor(p.height * scale)), 1, roomH);
    }
    // Centred with its frame: the client area starts inside the left and top borders.
    p.x = areaX + borderLeft + (roomW - p.width) / 2;
    p.y = areaY + borderTop + (roomH - p.height) / 2;
    return p;
}

}  // namespace desktop
