// The authored record of one level, the game-state flag and the level list
// entry the controller keeps (a level with its best stars).
#pragma once

#include <cstdint>
#include <string>

// One level as authored in data/levels.json; read-only at run time.
struct Level {
    std::string name;                   ///< unique among the levels; the next-level search matches it
    int level = 1;                      ///< number from 1; its index in every level list is level - 1
    int background = 0;                 ///< index into GameController::backgrounds
    int requiresStars = 0;              ///< star total that unlocks the level
    int enemyNumber = 0;                ///< enemies sent; also the kill quota of a non-survival level
    float enemySpawnLowerLimit = 1;     ///< s, shortest pause between two spawns
    float enemySpawnUpperLimit = 2;     ///< s, longest pause between two spawns
    float enemySpeed = 1;               ///< walking speed of the level's enemies
    bool doubleHitEnemies = false;      ///< the level sends double-hit enemies
    int doubleHitEnemyPercent = 0;      ///< divisor of the enemies still to send (not a percentage)
    bool tutorialLevel = false;         ///< hosts the first tutorial
    bool tutorialLevel2 = false;        ///< hosts the double-hit tutorial
    bool tutorialLevelTimer = false;    ///< hosts the survival-countdown tutorial
    bool tutorialBossLevel = false;     ///< hosts the boss tutorial
    bool survival = false;              ///< won when the countdown ends instead of by the quota
    float timerDuration = 0;            ///< minutes of the survival countdown
    bool bossLevel = false;
    int bossLives = 0;                  ///< hits the boss must take
    float bossScale = 1;                ///< size factor of the boss figure

    bool operator==(const Level&) const = default;
};

enum class gameState : std::int32_t { playing = 0, win = 1, lost = 2 };

// A level with the best stars earned on it (0: never completed).
struct LevelGroup {
    Level level;
    int stars = 0;
};
