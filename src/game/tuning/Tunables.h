// The numbers of the game scene and the level template that the rules leave
// to the authors (data/tunables.json). A missing key keeps its default; a key
// of the wrong type or outside its range (data/README.md) is an error naming
// the file, the key, the value and the range.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

namespace game {

struct Tunables {
    int backgroundsCount = 3;       ///< backdrops; bounds each level's background
    int maxEnemyInRow = 3;          ///< enemies in a row from one side
    float retritSpeed = 20;         ///< units/s of retreats and knock-backs
    std::vector<engine::Color> comboColors{{1, 1, 1, 1}, {1, 0.88f, 0.4f, 1}, {1, 0.7f, 0.28f, 1},
                                           {1, 0.5f, 0.31f, 1}, {1, 0.25f, 0.25f, 1}, {0.82f, 0.25f, 1, 1}};
    std::vector<float> comboScale{1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};  ///< per combo tier 0..5
    engine::Vec3 cameraOffset{0, 2, -10};  ///< camera from the hero root
    float cameraSmoothSpeed = 0.125f;
    engine::Vec2 zoneSize{4, 3};        ///< each attack-range zone before the range upgrade
    engine::Vec2 clickZoneSize{40, 20}; ///< each tap area: reach out from the hero, height about the camera's
    float heroBodyWidth = 1.2f;         ///< the hero's layer-10 body
    float zoneInnerEdge = 0.5f;         ///< units from the hero to each zone's inner edge
    float tutorialStopX = 8;            ///< units from the hero to the layer-11 markers
    float tutorialResumeX = 4;          ///< units left of the hero to the layer-9 marker (inside the zone)
    float bossPortalX = 15;             ///< units from the hero to each boss portal

    // Reads `path`; false with `error` naming the file and key when it is bad.
    // A missing file keeps every default.
    static bool Load(const std::string& path, Tunables& out, std::string& error);
};

}  // namespace game
