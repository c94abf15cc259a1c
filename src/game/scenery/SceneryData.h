// The backdrops of the levels as authored in data/scenery.json: for each
// background index a sky, a sky overlay, a looping far strip, parallax layers
// of tiles, a floor strip, props and perhaps a vehicle, all made of flat
// shapes. Format and ranges: data/README.md, "scenery.json".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace game {

// A box, trapezoid or ellipse; its parts are drawn over it, placed from its centre.
struct SceneryShape {
    engine::Vec2 at;    ///< centre: world units for a tile or prop, else from the parent's centre
    engine::Vec2 size{1, 1};
    engine::Color color;
    std::optional<engine::Color> bottom;  ///< colour at the bottom edge, blended up to `color`
    float top = 1;                         ///< top edge over bottom edge (boxes)
    bool ellipse = false;
    std::vector<SceneryShape> parts;
};

struct SceneryProp {
    std::vector<float> xs;  ///< one prop at each x, at the shape's y
    SceneryShape shape;
    int layer = 0;
    float minSpawnDistance = 2;
    float spawnProbability = 0.5f;
};

struct SceneryCar {
    SceneryShape body;                 ///< at: where it waits at the start
    std::vector<SceneryShape> wheels;  ///< placed from the body's centre; each gets a spoke
    float moveSpeed = 1;
    float accelerationTime = 1;
    bool mirror = false;  ///< drives to the left
};

struct Backdrop {
    std::string name;
    engine::Color sky;                   ///< the camera's clear colour
    std::vector<SceneryShape> overlay;   ///< stretched over the view, behind everything
    std::optional<SceneryShape> loop;    ///< one loop length of the far strip (its width)
    float loopParallax = 0.9f;           ///< how much of the camera's movement the strip follows
    std::vector<std::vector<SceneryShape>> layers;  ///< tile templates a layer, front first
    float startSensitivity = 0;
    float endSensitivity = 0.4f;
    std::vector<SceneryShape> platforms;  ///< floor tile templates
    std::vector<SceneryProp> props;
    std::optional<SceneryCar> car;
};

class SceneryData {
public:
    // Reads the backdrops from `path`; at least `needed` of them (every
    // background index a level may use). False with `error` naming the file,
    // backdrop and field when something is wrong.
    static bool Load(const std::string& path, int needed, std::vector<Backdrop>& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& where, int needed, std::vector<Backdrop>& out,
                      std::string& error);
};

}  // namespace game
