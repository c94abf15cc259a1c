// Builds a backdrop's scene tree from its authored record: the sky overlay,
// the looping far strip, the parallax layers of tiles, the floor strip, the
// props and the vehicle, each with the scenery component that keeps it
// filled as the camera moves. Everything is drawn behind the figures.
#pragma once

#include "game/scenery/SceneryData.h"
#include "platform/Engine.h"

namespace game {

class SceneryTemplates {
public:
    // Sorting orders, back to front.
    static constexpr int kOverlayOrder = -100, kLoopOrder = -90, kFarthestLayerOrder = -80, kFloorOrder = -40,
                         kPropOrder = -30, kCarOrder = -20;

    // The tree of one backdrop, watching the main camera of the moment it
    // is built. Its child "Overlay" is meant to ride with the camera.
    static engine::Engine::Template Make(const Backdrop& backdrop);
    // One shape and its parts as sprites under `parent` (null: a root).
    static engine::GameObject* BuildShape(engine::Engine& e, const SceneryShape& shape, engine::GameObject* parent,
                                          int order);
};

}  // namespace game
