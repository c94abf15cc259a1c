// The spawner's rules as plain functions of a few numbers, so each can be
// checked without a scene: which side the next enemy takes under the in-a-row
// counters, the gap a live enemy keeps free at its spawn point, which spawns
// are double-hit enemies, and where the boss goes after a knock-back.
// EnemyController draws the random numbers and passes them in, so the draws
// stay where and when they were.
#pragma once

// The in-a-row counters: draws of each side since that counter last forced a switch.
struct SpawnSideCounters {
    int left = 0;
    int right = 0;
};

struct SpawnSide {
    int side = 0;                 ///< 0 left, 1 right
    SpawnSideCounters counters;   ///< after this draw
};

// `draw` is the uniform side draw (0 left, otherwise right). A side drawn more
// than `maxEnemyInRow` times since its counter last reset sends the enemy to
// the other side and resets that counter; the other side's counter is kept.
SpawnSide ChooseSpawnSide(int draw, SpawnSideCounters counters, int maxEnemyInRow);

inline constexpr float kSpawnGap = 6.0f;  ///< units a live enemy keeps free at its spawn point

// A live enemy at `enemyX` nearer than kSpawnGap to the spawn point blocks it.
bool BlocksSpawn(float spawnPointX, float enemyX);

// `enemyNumber` is the count after this spawn's decrement. The spacing picks
// the counts that are multiples of it (the remainder keeps the count's sign);
// a spacing of 0 picks the count 0 alone.
bool IsDoubleHitSpawn(bool doubleHitEnemiesInLevel, int doubleHitEnemyPercent, int enemyNumber);

inline constexpr int kSameSideDrawsToSwitch = 3;  ///< own-side draws in a row that move the boss anyway

// The boss's teleport decision after a knock-back, from the side draw.
struct BossSide {
    int side = 0;             ///< the side the decision names: the struck side, or the other one on a forced switch
    int sameSpawnNum = 0;     ///< own-side draws in a row
    bool isSwitching = false;
    bool teleporting = false; ///< the boss is marked as teleporting
};

// `draw` is the boss's side draw (0 or 1), `side` the struck boss's side. A
// draw of the other side sends the boss there; a draw of its own side keeps
// it, except that the third in a row sends it across and restarts the count.
// `isSwitching` is carried through when the boss simply stays.
BossSide ChooseBossSide(int draw, int side, int sameSpawnNum, bool isSwitching);

// Where a teleporting boss lands: `spawn` itself on a forced switch, the
// other side otherwise; either way the side it is not on.
int TeleportDestination(bool isSwitching, int spawn);

// Where on x a teleporting boss lands on side `destination`: at that side's
// portal, unless the hero has come level with it or gone past it (the dashes
// carry him far from where the level began); then as far beyond him as the
// portals stand from their midpoint, or the boss would walk away from him for good.
float BossLandingX(int destination, float portalX, float otherPortalX, float heroX);
