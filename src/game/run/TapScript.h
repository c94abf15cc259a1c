// Scripted taps for headless runs: "L@1.6,R@2.1,P@3.0:960:540".
// L taps the middle of the left quarter of the screen, R the middle of the
// right quarter, P@t:x:y any point; times are game seconds since the run
// began, points are reference pixels of the 1920x1080 frame in the input's
// convention: origin at the bottom-left corner, y up (as the UI is authored).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace game {

enum class TapKind : int32_t { Left = 0, Right = 1, Point = 2 };

struct ScriptedTap {
    double time = 0;           ///< game seconds since the run began, >= 0
    engine::Vec2 position;     ///< reference pixels, origin bottom-left, y up
    TapKind kind = TapKind::Point;
};

struct TapScript {
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    std::vector<ScriptedTap> taps;  ///< sorted by time; equal times keep script order
    std::string error;              ///< empty when the script parsed

    bool ok() const { return error.empty(); }

    // Parses a whole script. An empty script is valid and holds no taps. On a
    // bad item, `error` names it by number and text and `taps` is empty.
    static TapScript Parse(std::string_view script);
};

}  // namespace game
