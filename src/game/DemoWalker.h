// A walker of the demo scene: walks from its spawn point toward the hero at
// the origin, strikes him on arrival, pauses and walks in again from a fresh
// spawn point. A tap on its side while it is within reach sends it back.
#pragma once

#include "platform/Component.h"

namespace game {

class DemoWalker : public engine::Component {
public:
    int side = 0;              ///< 0 left, 1 right (the side it comes from)
    float speed = 3;           ///< units per second toward the hero
    float spawnDistance = 10;  ///< nearest spawn point, units from the hero
    float spawnSpread = 4;     ///< extra random distance of each spawn, units
    float reach = 4;           ///< within this distance a tap on its side sends it back
    float strikeDistance = 1;  ///< at this distance it strikes the hero
    float pause = 0.5f;        ///< seconds it stands after a strike

    int strikes = 0;           ///< times it reached the hero
    int sentBack = 0;          ///< times a tap sent it back
    bool walking = false;      ///< false while it pauses after a strike

    bool InReach() const;
    // A tap on its side: back to a new spawn point if within reach.
    bool TrySendBack();

    void Start() override;

private:
    engine::Routine Walk();   // toward the hero, frame by frame, then the pause
    void Respawn();
    float direction() const { return side == 0 ? 1.0f : -1.0f; }
};

}  // namespace game
