// The look shared by the HUD and every screen (data/theme.json): one palette
// and one type scale. A missing key keeps its default; a key of the wrong
// kind or outside its range is an error naming the file and the key.
#pragma once

#include <string>

#include "platform/Math.h"

namespace game {

struct Palette {
    engine::Color backdrop{0.08f, 0.1f, 0.18f, 1};    ///< every screen's background
    engine::Color panel{0.14f, 0.16f, 0.26f, 1};      ///< boxes on a screen (settings, end panels)
    engine::Color edge{0.95f, 0.95f, 1, 1};           ///< outlines of badges and panels
    engine::Color button{0.2f, 0.45f, 0.85f, 1};
    engine::Color text{1, 1, 1, 1};
    engine::Color muted{0.66f, 0.7f, 0.78f, 1};       ///< captions beside numbers
    engine::Color accent{1, 0.82f, 0.2f, 1};          ///< titles, stars, coins
    engine::Color danger{0.86f, 0.2f, 0.22f, 1};      ///< lives, refusals, defeat
    engine::Color good{0.3f, 0.85f, 0.4f, 1};         ///< switches on, victory
    engine::Color badge{0.05f, 0.06f, 0.1f, 0.82f};   ///< behind HUD numbers, readable on any backdrop
    engine::Color dim{0, 0, 0, 0.55f};                ///< behind overlays
    engine::Color empty{0.3f, 0.32f, 0.38f, 1};       ///< unearned stars, unlit steps, locks
};

// Font sizes in reference pixels, before the larger-text factor.
struct TypeScale {
    float title = 150;    ///< the game's name
    float heading = 64;   ///< a screen's or panel's title
    float body = 44;      ///< messages, help pages
    float button = 40;    ///< button captions
    float number = 52;    ///< HUD and panel figures
    float caption = 30;   ///< the words beside figures
};

struct Theme {
    Palette palette;
    TypeScale type;
    float largeTextScale = 1.3f;  ///< every size times this with larger text on

    // Reads `path`; false with `error` naming the file and key when it is bad.
    // A missing file keeps every default.
    static bool Load(const std::string& path, Theme& out, std::string& error);
};

}  // namespace game
