// The counting area at the left spawn point.
#pragma once

#include "EnemySpawnArea.h"

class LeftSpawn : public EnemySpawnArea {};
