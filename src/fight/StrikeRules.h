// The strike's choices as plain functions: how a strike approaches the first
// enemy of its side (dash, dash then take it off the zone list, or take it
// off at once) with the bookkeeping flags that choice changes, and the combo
// tier a combo count shows. The hero's controller applies them.
#pragma once

enum class StrikeApproach {
    dash,         ///< dash to it; it stays in the zone list (a boss, or a double-hit enemy's first strike)
    dashThenPop,  ///< dash to it, then take entry 0 off the zone list
    popOnly,      ///< already damaged by a strike still dashing: entry 0 off at once, no dash
};

// The enemy's strike bookkeeping that the choice reads and changes.
struct StrikeFlags {
    bool twoDamageNeeded = false;
    bool alreadyDamaged = false;
    bool doubleHitEnemy = false;
    bool destroyedInCombo = false;
};

struct StrikeChoice {
    StrikeApproach approach = StrikeApproach::dash;
    bool lockTaps = false;  ///< a boss level: canClick goes false until the knock-back ends
    StrikeFlags flags;      ///< the enemy's flags after the choice
    int extraToBeat = 0;    ///< added to enemiesToDestory: a double-hit enemy caught by a second strike, counted once
};

StrikeChoice ChooseStrike(bool bossLevel, StrikeFlags enemy);

// The combo tier 0..5 of a combo count (after its increase).
int ComboIndex(int comboStrike);
