// A scenery prop that keeps itself or hides at start, so that the props of
// one layer thin out: a prop may stay only farther than minSpawnDistance
// from the last prop that stayed on its layer (in the order props start),
// and then stays with probability spawnProbability. The table of last
// positions lives as long as the program: one level's props space the next's.
#pragma once

#include <map>

#include "platform/Component.h"
#include "platform/Math.h"

class RandomPropSpawn : public engine::Component {
public:
    int layer = 0;                  ///< props of one layer space each other
    float minSpawnDistance = 2;     ///< world units; a prop exactly this far is refused
    float spawnProbability = 0.5f;  ///< chance that a candidate stays

    // Layer -> position of the last prop that stayed on it. Created empty
    // once; only tests clear it (ResetForTests).
    static inline std::map<int, engine::Vec2> lastPositions;
    static void ResetForTests() { lastPositions.clear(); }

    void Start() override;
};
