// The attack-range zone on the hero's left.
#pragma once

#include "EnemyRangeZone.h"

class LeftTriggerZone : public EnemyRangeZone {
public:
    // Set in Awake by the left zone of the loaded level; reads null outside a fight.
    static inline engine::Ref<LeftTriggerZone> instance;

    void Awake() override { instance = this; }
};
