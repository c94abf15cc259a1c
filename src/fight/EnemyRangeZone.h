// What the two attack-range zones share: the ordered list of enemies inside
// the zone, kept from the contacts of layer-7 bodies, and their highlights.
// LeftTriggerZone and RightTriggerZone add each side's class-level reference.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Enemy;

class EnemyRangeZone : public engine::Component {
public:
    // Enemies inside, in order of entry. A destroyed enemy that leaves stays
    // listed until the hero's strike removes it; its Ref reads null once the
    // enemy object is gone.
    std::vector<engine::Ref<Enemy>> enemiesInZone;

    void OnTriggerEnter2D(engine::BoxTrigger2D& other) override;
    void OnTriggerExit2D(engine::BoxTrigger2D& other) override;

    bool Contains(const Enemy* e) const;
};
