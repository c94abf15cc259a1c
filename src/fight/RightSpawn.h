// The counting area at the right spawn point.
#pragma once

#include "EnemySpawnArea.h"

class RightSpawn : public EnemySpawnArea {};
