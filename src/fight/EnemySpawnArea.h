// What the two spawn-point areas share: a count of the layer-7 bodies (the
// enemies) standing in the area. LeftSpawn and RightSpawn name the sides.
#pragma once

#include <cstdint>

#include "platform/Component.h"

class EnemySpawnArea : public engine::Component {
public:
    std::int32_t enemiesInSpawnZone = 0;  ///< enemies in the area now; read by nothing in the game

    void OnTriggerEnter2D(engine::BoxTrigger2D& other) override;
    void OnTriggerExit2D(engine::BoxTrigger2D& other) override;
};
