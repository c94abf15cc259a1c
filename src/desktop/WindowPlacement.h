// Where the window opens: the asked size, shrunk (keeping its shape) to the
// desktop's usable area when that is smaller, and centred in that area. A
// 1280x720 window on a 1024x768 screen would otherwise start at x = -128
// with the lives and the pause button off the screen.
#pragma once

namespace desktop {

struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;

    // The usable area is the desktop without its panels and docks, in the
    // units window positions use; `border*` is what the window manager adds
    // around the window (0 before the window exists). An area too small to
    // hold a pixel keeps the asked size.
    static WindowPlacement Fit(int wantWidth, int wantHeight, int areaX, int areaY, int areaWidth, int areaHeight,
                               int borderLeft = 0, int borderTop = 0, int borderRight = 0, int borderBottom = 0);
};

}  // namespace desktop
