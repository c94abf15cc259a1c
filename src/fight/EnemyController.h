// The level's enemy spawner: the self-renewing spawn timer with its side and
// gap rules, the boss and the first tutorial's scripted enemy, the movement
// flags every enemy obeys, and the retreats, knock-backs and boss teleport
// that follow a hit (EnemyControllerRetreat.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine::skeleton {
class SkeletonAnimation;
}

class Enemy;

// The retreat or knock-back in progress, named by the side of the enemy that caused it.
enum class Retriting : std::int32_t { left = 0, right = 1, none = 2 };

class EnemyController : public engine::Component {
public:
    // Set in Awake by the spawner of the loaded level; reads null outside a fight
    // (the level clone, and so the spawner, is gone after DestroyLevel).
    static inline engine::Ref<EnemyController> instance;

    engine::Engine::Template enemy;           ///< normal enemy (carries an Enemy)
    engine::Engine::Template doubleHitEnemy;  ///< double-hit enemy
    engine::Engine::Template boss;            ///< the boss (its Enemy has `boss` true)
    engine::Ref<engine::GameObject> bossChildeSave;  ///< parks the boss's first child while the boss is scaled
    engine::Ref<engine::skeleton::SkeletonAnimation> mainFighter;  ///< the hero's skeleton
    engine::Ref<engine::GameObject> mainFighterParent;             ///< the hero's root, moved by his retreat
    bool canHitPlayer = true;            ///< an enemy may strike the hero; false while his retreat runs
    std::int32_t enemyNumber = 10;       ///< enemies still to spawn; below zero on survival levels
    std::int32_t enemiesToDestory = 0;   ///< enemies still to beat (HUD)
    float enemySpawnLowerLimit = 0;      ///< seconds, shortest wait between spawn attempts
    float enemySpawnUpperLimit = 0;      ///< seconds, longest wait
    std::int32_t randomSpawnLeftSide = 0;   ///< left draws since this counter last forced a switch
    std::int32_t randomSpawnRightSide = 0;  ///< the same for the right
    std::int32_t maxEnemyInRow = 2;         ///< limit of the two counters above (tunable)
    std::array<engine::Ref<engine::GameObject>, 2> spawns;  ///< [0] left, [1] right spawn point
    bool canMove = true;                 ///< enemies may walk; also gates the spawn timer
    bool mainfighterAlive = true;        ///< false once the hero is defeated: walking ends, spawning holds
    float speedMulty = 1.0f;             ///< read by nothing
    engine::Coroutine newEnemy;          ///< the spawn timer started last
    engine::Ref<engine::GameObject> leftPool, rightPool;              ///< parents of each side's live enemies
    engine::Ref<engine::GameObject> leftBossPortal, rightBossPortal;  ///< where a teleporting boss lands
    engine::Ref<engine::GameObject> leftClickArea, rightClickArea;    ///< tap areas (with a BoxTrigger2D)
    engine::Ref<engine::GameObject> leftTrigger, rightTrigger;        ///< read by nothing
    std::vector<engine::Ref<engine::GameObject>> leftSpawnEnemies;   ///< spawned on the left, oldest first
    std::vector<engine::Ref<engine::GameObject>> rightSpawnEnemies;  ///< spawned on the right, oldest first
    float enemyMoveSpeed = 0;            ///< units/s given to every new enemy
    float retritSpeed = 20;              ///< units/s of retreats and knock-backs (tunable)
    bool doubleHitEnemiesInLevel = false;
    std::int32_t doubleHitEnemyPercent = 0;  ///< spacing of double-hit enemies, not a percentage
    bool tutorial = false;               ///< level-1 tutorial running
    bool tutorialLvl2 = false;           ///< double-hit tutorial pending
    bool tutorialTimer = false;          ///< survival-timer tutorial pending
    bool bossTutorial = false;           ///< boss tutorial pending
    bool dash = false;                   ///< boss level after its first knock-back: walkers play "dash"
    engine::Ref<engine::GameObject> enemyFighter;  ///< the enemy created last
    std::int32_t chooseSpone = 0;        ///< side of the current spawn
    std::vector<engine::Ref<engine::GameObject>> enemyRetrit;  ///< carried by the running retreat or knock-back
    Retriting retritingType = Retriting::none;
    std::int32_t _sameSpawnNum = 0;      ///< boss same-side draws in a row
    bool isSwitching = false;            ///< the boss's next teleport is a forced switch
    std::int32_t chooseBossSpawn = 0;    ///< the boss's last side draw

    void Awake() override;

    // --- spawning ---
    // One spawn step and the next timer; on boss levels the boss instead.
    void CreateEnemies();
    // Picks a side under the in-a-row rule and starts the creation if the gap allows.
    void SpawnEnemy();
    // The spawn timer: waits for the flags and a random pause, then CreateEnemies().
    engine::Routine NewEnemey();
    // False while a live enemy of that side stands within 6 units of its spawn point.
    bool CheckSpawn(int spawn);
    // The level-1 tutorial's single scripted enemy, on the left.
    void Tutorial();

    bool canMoveGetSet() const { return canMove; }
    void canMoveGetSet(bool value) { canMove = value; }

    // --- retreats and the boss teleport ---
    // The hero pushed away from the striking enemy's side for 0.3 s; hosted by that enemy.
    engine::Routine RetritFighterAndEnemies(int spawn);
    // Lets the enemies walk again 0.8 s after a strike on the hero.
    engine::Routine MoveAfterAtack();
    // The struck enemy's side pushed back for 0.3 s; on boss levels the teleport decision.
    engine::Routine RetritEnemies(engine::Ref<engine::GameObject> enemy);

private:
    // Creates one enemy on the side at the end of the frame.
    engine::Routine InstantiateEnemy(int spawn);
    void CreateEnemyBoss();
    // Moves the boss to the side it is not on (reads isSwitching, not isSwitch).
    engine::Routine TeleportCorutine(engine::Ref<engine::GameObject> boss, int spawn, bool isSwitch);

    std::int32_t sameSpawnNum() const { return _sameSpawnNum; }
    void sameSpawnNum(std::int32_t value) { _sameSpawnNum = value; }
    // The enemy's root object made at the origin from `t`, named; null if the template is empty.
    engine::GameObject* Create(const engine::Engine::Template& t, const std::string& name);
};
