// The physics layers the game's objects stand on, in one place. The authored
// data/physics.json names the same layers for its collision rules; Load
// refuses a file whose names disagree with these numbers, so the two cannot
// drift apart unseen.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/LayerMatrix.h"
#include "platform/Physics2D.h"

namespace PhysicsLayers {

inline constexpr int kDefault = 0;                                   ///< tap areas, spawn areas: the tap's point query sees them
inline constexpr int kIgnoreRaycast = engine::kIgnoreRaycastLayer;   ///< attack-range zones: kept out of the tap's point query
inline constexpr int kEnemy = 7;                                     ///< the enemies' trigger bodies
inline constexpr int kTutorialResume = 9;                            ///< first tutorial: regular spawning begins; meets only enemies
inline constexpr int kHero = 10;                                     ///< the hero's body
inline constexpr int kTutorialStop = 11;                             ///< tutorial stops; meets only enemies

struct Named {
    std::string_view name;  ///< the layer's name in physics.json
    int layer;
};
// Every layer above under the name physics.json gives it.
inline constexpr std::array<Named, 6> kNamed{{
    {"Default", kDefault},
    {"Ignore Raycast", kIgnoreRaycast},
    {"Enemy", kEnemy},
    {"TutorialResume", kTutorialResume},
    {"Hero", kHero},
    {"TutorialStop", kTutorialStop},
}};

// What in `matrix`'s names disagrees with kNamed, one line each naming
// `file`, the layer and both numbers; "" when they agree.
std::string Disagreements(const engine::LayerMatrix& matrix, std::string_view file);

// Reads `path` as LayerMatrix::Load does and also requires its names to agree
// with kNamed. On any error `matrix` stays as it was and `error` says why.
bool Load(engine::LayerMatrix& matrix, const std::string& path, std::string& error);

}  // namespace PhysicsLayers
