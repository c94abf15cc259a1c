// The attack-range zone on the hero's right.
#pragma once

#include "EnemyRangeZone.h"

class RightTriggerZone : public EnemyRangeZone {
public:
    // Set in Awake by the right zone of the loaded level; reads null outside a fight.
    static inline engine::Ref<RightTriggerZone> instance;

    void Awake() override { instance = this; }
};
