// The endless arena as authored (data/arena.json): the level it is fought
// on and how its waves grow. Waves come every `killsPerWave` kills; each one
// walks faster and spawns sooner than the last, down to the floors, and pays
// `coinsPerWave` when it is reached. A missing file keeps every default; a
// bad field is an error naming the file and the field.
#pragma once

#include <string>
#include <string_view>

#include "fight/Level.h"

namespace game {

// What kind of arena run: none (a campaign level), the endless arena, the daily challenge.
enum class ArenaMode { none, arena, daily };
// "", "arena", "daily": the mode's name in summaries and replays.
const char* ArenaModeName(ArenaMode m);
// The mode named `name` ("arena" or "daily"); false for any other text.
bool ParseArenaMode(std::string_view name, ArenaMode& out);

struct ArenaRules {
    int background = 0;            ///< backdrop of the arena's fight
    int killsPerWave = 8;          ///< kills that end a wave
    float enemySpeed = 1.5f;       ///< walking speed in the first wave
    float speedGrowth = 1.08f;     ///< speed factor from one wave to the next
    float maxEnemySpeed = 6;       ///< no wave walks faster
    float spawnLower = 1.2f;       ///< s, shortest pause between spawns in the first wave
    float spawnUpper = 2.2f;       ///< s, longest
    float spawnShrink = 0.92f;     ///< pause factor from one wave to the next
    float minSpawnPause = 0.35f;   ///< no pause is shorter
    int doubleHitSpacing = 3;      ///< every this many spawns a double-hit enemy, from doubleHitFromWave on
    int doubleHitFromWave = 2;     ///< the first wave with double-hit enemies
    int coinsPerWave = 5;          ///< paid as each wave after the first begins

    // An arena needs no quota: one no run reaches.
    static constexpr int kEndlessQuota = 1'000'000;
    // The arena is fought as level number 0: the campaign's levels count from 1.
    static constexpr int kLevelNumber = 0;
    static constexpr const char* kLevelName = "Arena";

    // Reads `path`; false with `error` naming the file and field when it is
    // bad. A missing file keeps every default.
    static bool Load(const std::string& path, int backgroundsCount, ArenaRules& out, std::string& error);

    // The wave (from 1) the run is in after `kills` kills.
    int WaveFor(int kills) const;
    // What wave `wave` fights: its speed, its spawn pauses, double-hit enemies or not.
    float SpeedFor(int wave) const;
    float SpawnLowerFor(int wave) const;
    float SpawnUpperFor(int wave) const;
    bool DoubleHitIn(int wave) const { return wave >= doubleHitFromWave; }
    // The record the game controller loads for the arena (the first wave's numbers).
    Level FirstWaveLevel() const;
};

}  // namespace game
