// The retreats, knock-backs and boss teleport of EnemyController: short
// pushes that keep the fight readable after a hit.
#include "EnemyController.h"

#include "Enemy.h"
#include "GameController.h"
#include "SpawnRules.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/SpineHelper.h"

namespace {

constexpr float kPushDuration = 0.3f;       // s of every retreat and knock-back
constexpr float kReleaseDelay = 0.8f;       // s from a strike on the hero until enemies walk
constexpr float kKnockBackExtra = 8.0f;     // units/s added to retritSpeed for a knock-back
constexpr float kBossKnockBackExtra = 20.0f;
constexpr float kBossSpeedGain = 0.5f;      // units/s the boss gains per knock-back

void MoveX(engine::GameObject* o, float dx) {
    if (!o) return;
    engine::Vec3 p = o->position();
    p.x += dx;
    o->SetPosition(p);
}

void AppendChildren(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* pool) {
    if (!pool) return;
    for (std::size_t i = 0; i < pool->childCount(); ++i) list.emplace_back(pool->child(i));
}

bool BossLevel() {
    GameController* gc = GameController::instance.get();
    return gc && gc->bossLevel;
}

}  // namespace

engine::Routine EnemyController::RetritFighterAndEnemies(int spawn) {
    engine::Ref<EnemyController> self = this;  // hosted by this spawner, started by the striking enemy
    retritingType = spawn != 0 ? Retriting::right : Retriting::left;
    enemyRetrit.clear();
    // The hero goes away from the striker; the other side's enemies and spawn
    // point go with him, so their distance to him does not change.
    AppendChildren(enemyRetrit, (spawn == 0 ? rightPool : leftPool).get());
    const float direction = spawn == 0 ? 1.0f : -1.0f;
    for (float elapsed = 0; elapsed < kPushDuration;) {
        const float dt = self->time().deltaTime;
        const float d = direction * self->retritSpeed * dt;
        MoveX(self->mainFighterParent.get(), d);
        MoveX(self->spawns[spawn == 0 ? 1 : 0].get(), d);
        // The list is read anew every frame: a later push may have replaced it.
        for (auto& r : self->enemyRetrit) MoveX(r.get(), d);
        elapsed += dt;
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    retritingType = Retriting::none;
    canHitPlayer = true;
    if (mainFighter) mainFighter->loop = true;
    if (engine::GameObject* hero = mainFighterParent.get()) {
        if (leftClickArea) leftClickArea->SetPosition(hero->position());
        if (rightClickArea) rightClickArea->SetPosition(hero->position());
    }
}

engine::Routine EnemyController::MoveAfterAtack() {
    engine::Ref<EnemyController> self = this;
    co_await engine::Seconds{kReleaseDelay};
    if (!self) co_return;
    GameController* gc = GameController::instance.get();
    // While paused, the pause's end restores movement instead.
    if (!gc || !gc->pauseGameplay) canMove = true;
}

engine::Routine EnemyController::RetritEnemies(engine::Ref<engine::GameObject> enemy) {
    engine::Ref<EnemyController> self = this;  // hosted by the hero's controller
    Enemy* struck = enemy ? enemy->GetComponent<Enemy>() : nullptr;
    engine::Ref<Enemy> struckRef = struck;
    enemyRetrit.clear();
    int side = struck ? struck->spawn : 0;
    retritingType = side != 0 ? Retriting::right : Retriting::left;

    if (BossLevel()) {
        // The teleport decision: a draw of the other side moves the boss
        // there; the third draw of its own side in a row moves it anyway.
        dash = true;
        chooseBossSpawn = engine().services().random->Range(0, 2);
        const BossSide pick = ChooseBossSide(chooseBossSpawn, side, sameSpawnNum(), isSwitching);
        side = pick.side;
        sameSpawnNum(pick.sameSpawnNum);
        isSwitching = pick.isSwitching;
        if (struck && pick.teleporting) struck->isTeleporting = true;
        if (struck) struck->speed += kBossSpeedGain;
    }

    // The side pushed is the enemy's own, whatever the decision above.
    int pushedSide = struck ? struck->spawn : 0;
    AppendChildren(enemyRetrit, (pushedSide == 1 ? rightPool : leftPool).get());
    for (float elapsed = 0; elapsed < kPushDuration;) {
        if (struckRef) pushedSide = struckRef->spawn;
        const float dt = self->time().deltaTime;
        const float speed = self->retritSpeed + (BossLevel() ? kBossKnockBackExtra : kKnockBackExtra);
        const float d = (pushedSide == 1 ? 1.0f : -1.0f) * speed * dt;
        MoveX(self->spawns[pushedSide == 1 ? 1 : 0].get(), d);
        for (auto& r : self->enemyRetrit) MoveX(r.get(), d);
        elapsed += dt;
        co_await engine::NextFrame{};
        if (!self) co_return;
    }

    if (struckRef) {
        struckRef->isTeleporting = false;
        struckRef->WalkOnAfterKnockBack();
    }
    if (GameController* gc = GameController::instance.get()) gc->canClick = true;
    if (BossLevel()) {
        canMove = false;
        if (chooseBossSpawn == side)
            canMove = true;  // the boss stays
        else
            StartCoroutine(TeleportCorutine(enemy, side, false));
    }
    retritingType = Retriting::none;
}

engine::Routine EnemyController::TeleportCorutine(engine::Ref<engine::GameObject> bossObject, int spawn, bool /*isSwitch*/) {
    engine::GameObject* o = bossObject.get();
    Enemy* e = o ? o->GetComponent<Enemy>() : nullptr;
    if (!e) {
        canMove = true;
        co_return;
    }
    TZ::Utils::TZ_SpineAddAnimation(e->enemySkeleton.get(), TZ::Utils::SpineAnimation{"teleport", false}, true, 0);
    if (e->bossParticle) e->bossParticle->Play();
    const int destination = TeleportDestination(isSwitching, spawn);
    engine::GameObject* portal = (destination == 0 ? leftBossPortal : rightBossPortal).get();
    const engine::GameObject* otherPortal = (destination == 0 ? rightBossPortal : leftBossPortal).get();
    o->SetParent((destination == 0 ? leftPool : rightPool).get());
    if (portal) {
        engine::Vec3 p = portal->position();
        if (otherPortal && mainFighterParent)
            p.x = BossLandingX(destination, p.x, otherPortal->position().x, mainFighterParent->position().x);
        o->SetPosition(p);
    }
    e->spawn = destination;
    // The boss faces the hero from its new side; its lives stay readable.
    o->localScale.x = -o->localScale.x;
    if (e->bossCanvas) e->bossCanvas->localScale.x = -e->bossCanvas->localScale.x;
    TZ::Utils::TZ_SpineAddAnimation(e->enemySkeleton.get(), TZ::Utils::SpineAnimation{"dash", false}, true, 0);
    canMove = true;
    co_await engine::NextFrame{};
}
