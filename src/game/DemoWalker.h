// A walker of the demo scene: walks from its spawn point toward the hero at
// the origin until its trigger meets the hero's body, strikes, pauses and
// walks in again from a fresh random spawn point. While its trigger is in the
// hero's reach zone on its side, a tap on that side sends it back.
#pragma once

#include "platform/Component.h"

namespace game {

class DemoWalker : public engine::Component {
public:
    int side = 0;              ///< 0 left, 1 right (the side it comes from)
    float speed = 3;           ///< units per second toward the hero
    float spawnDistance = 10;  ///< nearest spawn point, units from the hero
    float spawnSpread = 4;     ///< each spawn is up to this much farther, drawn at random
    float pause = 0.5f;        ///< seconds it stands after a strike

    int strikes = 0;           ///< times it reached the hero
    int sentBack = 0;          ///< times a tap sent it back
    bool inReach = false;      ///< its trigger is in the hero's reach zone
    bool walking = false;      ///< false while it stands after a strike

    // A tap on its side: back to a new spawn point when in reach.
    bool TrySendBack();

    void Start() override;
    void OnTriggerEnter2D(engine::BoxTrigger2D& other) override;
    void OnTriggerExit2D(engine::BoxTrigger2D& other) override;

private:
    engine::Routine Walk();  // toward the hero frame by frame until it strikes, then the pause
    void Respawn();
    float direction() const { return side == 0 ? 1.0f : -1.0f; }
    bool struck_ = false;    // its trigger met the hero's body
};

}  // namespace game
