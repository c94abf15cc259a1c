// The strike's approach and the combo tiers.
#include "fight/StrikeRules.h"

StrikeChoice ChooseStrike(bool bossLevel, StrikeFlags enemy) {
    StrikeChoice c;
    c.flags = enemy;
    if (bossLevel) {
        c.lockTaps = true;
    } else if (enemy.twoDamageNeeded) {
        c.flags.twoDamageNeeded = false;
    } else if (!enemy.alreadyDamaged) {
        c.flags.alreadyDamaged = true;
        // A second strike that lands while the first still dashes to a
        // double-hit enemy: both end in a kill, so it is counted once more here.
        if (enemy.doubleHitEnemy) {
            c.flags.doubleHitEnemy = false;
            c.flags.destroyedInCombo = true;
            c.extraToBeat = 1;
        }
        c.approach = StrikeApproach::dashThenPop;
    } else {
        c.approach = StrikeApproach::popOnly;
    }
    return c;
}

int ComboIndex(int comboStrike) {
    if (comboStrike <= 1) return 0;
    if (comboStrike <= 4) return 1;
    if (comboStrike <= 7) return 2;
    if (comboStrike <= 11) return 3;
    if (comboStrike <= 13) return 4;
    return 5;
}
