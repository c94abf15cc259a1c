// The hero's skeleton dressed in every outfit: a copy of his data with one
// skin per outfit, named by its id, holding only what the outfit changes
// (the parts' colours, the headband's shape and colour); the rest comes from
// the default skin. Skins, not slot tints, carry the outfits because every
// animation request puts the slots back to their setup colours, while the
// skin stays until it is changed.
#pragma once

#include <memory>

#include "game/outfits/Outfits.h"
#include "platform/skeleton/SkeletonData.h"

namespace game {

struct HeroOutfits {
    static std::shared_ptr<const engine::skeleton::SkeletonData> Dress(const engine::skeleton::SkeletonData& hero,
                                                                      const Outfits& outfits);
};

}  // namespace game
