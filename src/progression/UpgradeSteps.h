// The step records of the three upgrade tracks: each step's icon (shown when
// owned), its price and whether it is owned. Prices and reach totals are data.
#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"

struct Life {
    engine::Ref<engine::GameObject> life;  ///< the step's icon, shown when owned
    int upgradePrice = 0;                  ///< coins
    bool active = false;                   ///< owned
};

struct Range {
    engine::Ref<engine::GameObject> range;  ///< the step's icon, shown when owned
    float upgradeRange = 0;                 ///< total extra reach (world units) once this step is owned
    int upgradePrice = 0;                   ///< coins
    bool active = false;                    ///< owned
};

struct Income {
    engine::Ref<engine::GameObject> income;  ///< the step's icon, shown when owned
    int upgradePrice = 0;                    ///< coins
    bool active = false;                     ///< owned
};
