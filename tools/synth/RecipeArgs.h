// What a clip recipe is given: its seed and, for pools of similar sounds,
// which variant to make and for whom.
#pragma once

#include <cstdint>

namespace synth {

struct RecipeArgs {
    std::uint64_t seed = 1;  ///< drives every random choice of the recipe
    int variant = 0;         ///< index within a pool (0-based)
    bool heavy = false;      ///< the enemy's darker, heavier take on a pool
};

}  // namespace synth
