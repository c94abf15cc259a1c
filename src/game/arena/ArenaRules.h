// The endless arena as authored (data/arena.json): the level it is fought
// on and how its waves grow. Waves come every `killsPerWave` kills; each one
// walks faster and spawns sooner than the last, down to the floors, and pays
// `coinsPerWave` when it is reached. Every `bossEveryWaves`-th wave opens
// with a boss once the field is clear (its lives grow by `bossLivesGrowth`
// from one boss to the next). A missing file keeps every default; a bad
// field is an error naming the file and the field.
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
    int bossEveryWaves = 5;        ///< every this many waves a boss opens the wave; 0: no bosses
    int bossLives = 6;             ///< hits the first boss takes
    int bossLivesGrowth = 2;       ///< more for each boss after it
    float bossScale = 1.5f;        ///< size factor of the boss figure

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
    // A boss opens wave `wave`, and the lives it comes with (0 when none does).
    bool BossIn(int wave) const { return bossEveryWaves > 0 && wave > 0 && wave % bossEveryWaves == 0; }
    int BossLivesFor(int wave) const;
    // The most lives a boss takes: the level records' bound.
    static constexpr int kMaxBossLives = 50;
    // The record the game controller loads for the arena (the first wave's numbers).
    Level FirstWaveLevel() const;
};

}  // namespace game
