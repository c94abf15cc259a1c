// Spawning: the spawn timer, the side and gap rules, the boss and the first
// tutorial's enemy.
#include "EnemyController.h"

#include <string>

#include "Enemy.h"
#include "GameController.h"
#include "SpawnRules.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "support/SpineHelper.h"

namespace {

// Flips only the sign of the x scale, so the size is kept, a null object is ignored and a second
// call undoes the first.
void MirrorX(engine::GameObject* o) {
    if (o) o->localScale.x = -o->localScale.x;
}

}  // namespace

void EnemyController::Awake() {
    instance = this;
    TZ::Utils::freezeHost = this;
}

// Each call makes one spawn attempt and starts NewEnemey, which calls back here after its waits,
// so the chain feeds itself. With one enemy left, this call spawns it and still starts a timer;
// the next call finds 0 and stops. Survival skips the count check and goes on. A missing
// GameController is treated as a normal level.
void EnemyController::CreateEnemies() {
    GameController* gc = GameController::instance.get();
    if (!gc || !gc->survival) {
        if (gc && gc->bossLevel) {
            CreateEnemyBoss();  // boss levels have no spawn timer
            return;
        }
        if (enemyNumber <= 0) return;  // the chain of a normal level ends here
        engine::Debug::Log("<color=cyan> Vrednost 1 </color>" + std::to_string(enemyNumber));
    }
    SpawnEnemy();
    newEnemy = StartCoroutine(NewEnemey());
}

engine::Routine EnemyController::NewEnemey() {
    engine::Debug::Log("");
    // The three conditions are awaited one after another and not checked again once passed. The
    // random pause starts only after the last, so a freeze during that pause does not hold back
    // the attempt.
    co_await engine::Until{[this] { return mainfighterAlive; }};
    co_await engine::Until{[this] { return canMove; }};
    co_await engine::Until{[] {
        GameController* gc = GameController::instance.get();
        return !gc || !gc->pauseGameplay;
    }};
    const float wait = engine().services().random->Range(enemySpawnLowerLimit, enemySpawnUpperLimit);
    co_await engine::Seconds{wait};
    CreateEnemies();
}

void EnemyController::SpawnEnemy() {
    const int s = engine().services().random->Range(0, static_cast<int>(spawns.size()));
    const SpawnSide pick = ChooseSpawnSide(s, {randomSpawnLeftSide, randomSpawnRightSide}, maxEnemyInRow);
    // The counters are stored before the gap check, so a refused attempt still counts towards the
    // in-a-row limit. It costs no enemy, because enemyNumber drops only in InstantiateEnemy.
    chooseSpone = pick.side;
    randomSpawnLeftSide = pick.counters.left;
    randomSpawnRightSide = pick.counters.right;
    GameController* gc = GameController::instance.get();
    const bool survival = gc && gc->survival;
    if (CheckSpawn(chooseSpone) && (enemyNumber > 0 || survival)) StartCoroutine(InstantiateEnemy(chooseSpone));
}

// A missing pool, an empty pool or a missing spawn point counts as free. Any nonzero side means
// right.
bool EnemyController::CheckSpawn(int spawn) {
    engine::GameObject* pool = (spawn != 0 ? rightPool : leftPool).get();
    engine::GameObject* point = spawns[spawn != 0 ? 1 : 0].get();
    if (!pool || pool->childCount() == 0 || !point) return true;
    const float x = point->position().x;
    for (std::size_t i = 0; i < pool->childCount(); ++i) {
        engine::GameObject* child = pool->child(i);
        const Enemy* e = child->GetComponent<Enemy>();
        // Beaten enemies may still hang in the pool; they must not hold up the next spawn.
        if (!e || e->destroyed || child->destroyed()) continue;
        if (BlocksSpawn(x, child->position().x)) return false;
    }
    return true;
}

// The caller still has to parent and place the object. enemyFighter changes only when creation
// succeeds.
engine::GameObject* EnemyController::Create(const engine::Engine::Template& t, const std::string& name) {
    if (!t) {
        engine::Debug::LogError("EnemyController: no template for " + name + "; nothing spawned");
        return nullptr;
    }
    engine::GameObject* o = engine().Instantiate(t);
    if (!o) return nullptr;
    o->localPosition = {};
    o->localRotation = 0;
    o->name = name;
    enemyFighter = o;
    return o;
}

engine::Routine EnemyController::InstantiateEnemy(int spawn) {
    co_await engine::EndOfFrame{};
    // Counted down first, so the name and the double-hit rule both use the number left: with 10 to
    // spawn, the first is "Enemy9" and the last "Enemy0". An empty template still uses up one.
    --enemyNumber;
    engine::Debug::Log("<color=orange> Vrednost 2 </color>" + std::to_string(enemyNumber));
    const bool doubleHit = IsDoubleHitSpawn(doubleHitEnemiesInLevel, doubleHitEnemyPercent, enemyNumber);
    const std::string name = "Enemy" + std::to_string(enemyNumber);
    engine::GameObject* o = Create(doubleHit ? doubleHitEnemy : enemy, name);
    if (!o) co_return;
    Enemy* e = o->GetComponent<Enemy>();
    if (doubleHit && e) {
        e->doubleHitEnemy = true;
        e->twoDamageNeeded = true;
    }
    if (spawn == 1) {
        rightSpawnEnemies.emplace_back(o);
        o->SetParent(rightPool.get());
    } else {
        leftSpawnEnemies.emplace_back(o);
        o->SetParent(leftPool.get());
        MirrorX(o);
        if (e) MirrorX(e->enemyCanvas.get());
    }
    if (engine::GameObject* point = spawns[spawn != 0 ? 1 : 0].get()) o->SetPosition(point->position());
    // Joins a retreat or knock-back already pushing its side.
    if ((spawn == 1 && retritingType == Retriting::right) || (spawn == 0 && retritingType == Retriting::left))
        enemyRetrit.emplace_back(o);
    if (e) {
        // The side goes in before the walk starts, since the walk takes its direction from it; the
        // default 0 would send a right-side enemy away from the hero.
        e->spawn = spawn;
        e->SingleEnemyMove();
    }
    co_await engine::EndOfFrame{};
}

// Leaves enemyNumber and the per-side lists alone. The boss always enters from the right.
void EnemyController::CreateEnemyBoss() {
    engine::GameObject* o = Create(boss, "Boss");
    if (!o) return;
    GameController* gc = GameController::instance.get();
    const float scale = gc ? gc->bossScale : 1.0f;
    // The first child keeps its authored size and facing: parked in world
    // space while the boss is scaled and mirrored, then brought back.
    engine::GameObject* holder = bossChildeSave.get();
    engine::Ref<engine::GameObject> spared = holder && o->childCount() > 0 ? o->child(0) : nullptr;
    if (spared) spared->SetParent(holder, true);
    // Replaces the template's own scale: a bossScale of 1.5 gives (-1.5, 1.5, 1.5).
    // TeleportCorutine later flips only the x sign, so the size lasts.
    o->localScale = {-scale, scale, scale};
    if (spared) spared->SetParent(o, true);
    Enemy* e = o->GetComponent<Enemy>();
    if (e && e->bossLivesText) e->bossLivesText->text = std::to_string(gc ? gc->bossLives : 0);
    chooseSpone = 1;
    o->SetParent(rightPool.get());
    if (spawns[1]) o->SetPosition(spawns[1]->position());
    if (e) {
        e->spawn = 1;
        e->SingleEnemyMove();
    }
}

// Starts no spawn timer; regular spawning begins when an enemy reaches the resume marker and
// FirstTutorialContact calls CreateEnemies. That contact requires the flag set here.
void EnemyController::Tutorial() {
    tutorial = true;
    chooseSpone = 0;
    --enemyNumber;
    engine::GameObject* o = Create(enemy, "Enemy" + std::to_string(enemyNumber));
    if (!o) return;
    Enemy* e = o->GetComponent<Enemy>();
    o->SetParent(leftPool.get());
    MirrorX(o);
    if (spawns[0]) o->SetPosition(spawns[0]->position());
    if (e) {
        MirrorX(e->enemyCanvas.get());
        e->spawn = 0;
        e->SingleEnemyMove();
    }
}
