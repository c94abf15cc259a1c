// The spawner's side, gap, double-hit and boss-side rules.
#include "fight/SpawnRules.h"

#include <cmath>

// A side's counter resets only when its cap forces the other side, not when the draw alternates,
// and a forced spawn is not counted for the side it lands on. With a maximum of 2, draws 1, 1, 1
// give sides 1, 1, 0.
SpawnSide ChooseSpawnSide(int draw, SpawnSideCounters counters, int maxEnemyInRow) {
    SpawnSide pick{draw, counters};
    if (draw != 0) {
        if (pick.counters.right < maxEnemyInRow) {
            ++pick.counters.right;
        } else {
            pick.side = 0;
            pick.counters.right = 0;
        }
    } else {
        if (pick.counters.left < maxEnemyInRow) {
            ++pick.counters.left;
        } else {
            pick.side = 1;
            pick.counters.left = 0;
        }
    }
    return pick;
}

// Only x counts, and an enemy exactly kSpawnGap away does not block.
bool BlocksSpawn(float spawnPointX, float enemyX) { return std::fabs(spawnPointX - enemyX) < kSpawnGap; }

// The percent acts as a divisor: 3 picks counts 0, 3, 6; 0 picks only count 0.
bool IsDoubleHitSpawn(bool doubleHitEnemiesInLevel, int doubleHitEnemyPercent, int enemyNumber) {
    // C++'s % keeps the sign of the count, as the rule asks.
    const int remainder = doubleHitEnemyPercent != 0 ? enemyNumber % doubleHitEnemyPercent : enemyNumber;
    return doubleHitEnemiesInLevel && remainder == 0;
}

BossSide ChooseBossSide(int draw, int side, int sameSpawnNum, bool isSwitching) {
    BossSide pick{side, sameSpawnNum, isSwitching, false};
    if (draw == side) {
        pick.sameSpawnNum += 1;
        if (pick.sameSpawnNum >= kSameSideDrawsToSwitch) {
            pick.isSwitching = true;
            pick.side = side != 0 ? 0 : 1;
            pick.sameSpawnNum = 0;
            pick.teleporting = true;
        }
    } else {
        // The side stays as it was; the cleared isSwitching makes TeleportDestination pick the
        // side opposite its spawn.
        pick.sameSpawnNum = 0;
        pick.teleporting = true;
        pick.isSwitching = false;
    }
    return pick;
}

int TeleportDestination(bool isSwitching, int spawn) { return isSwitching ? spawn : (spawn != 0 ? 0 : 1); }

float BossLandingX(int destination, float portalX, float otherPortalX, float heroX) {
    const bool beyondHero = destination == 1 ? portalX > heroX : portalX < heroX;
    if (beyondHero) return portalX;
    // With portals at 4 and -6 and the hero at 5, destination 1 lands at 5 + 5 = 10.
    const float reach = std::abs(portalX - otherPortalX) / 2;
    return destination == 1 ? heroX + reach : heroX - reach;
}
