// Level initialisation of a fresh clone and the delayed start of its enemies.
#include "fight/LevelCotroller.h"

#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/GameControllerHud.h"
#include "fight/LeftTriggerZone.h"
#include "fight/RightTriggerZone.h"
#include "platform/BoxTrigger2D.h"
#include "fight/FightScreens.h"

// Readies a freshly loaded level for its fight. The first part runs at once: it empties the range
// zones, places the spawn points around the hero and copies the level's numbers and tutorial flags
// to the spawner. The coroutine started last then waits before choosing the tutorial or the
// enemies. Stopping and restarting the enemies later only flips the spawner's mainfighterAlive
// flag.
void LevelCotroller::LevelInitialization(const Level& lvl) {
    if (leftTriggerZone) leftTriggerZone->enemiesInZone.clear();
    if (rightTriggerZone) rightTriggerZone->enemiesInZone.clear();
    if (MainFighterParent) {
        const engine::Vec3 hero = MainFighterParent->position();
        // A hero at x = 10 puts the left spawn at -11.5 and the right one at 31.5, both with the
        // hero's own y and z.
        if (spawns[0]) spawns[0]->SetPosition({hero.x - kSpawnDistance, hero.y, hero.z});
        if (spawns[1]) spawns[1]->SetPosition({hero.x + kSpawnDistance, hero.y, hero.z});
    }
    if (EnemyController* e = enemyController.get()) {
        e->enemyNumber = lvl.enemyNumber;
        e->enemySpawnLowerLimit = lvl.enemySpawnLowerLimit;
        e->enemySpawnUpperLimit = lvl.enemySpawnUpperLimit;
        e->enemyMoveSpeed = lvl.enemySpeed;
        e->doubleHitEnemiesInLevel = lvl.doubleHitEnemies;
        // The kill quota starts equal to the number sent and must be set before the HUD call below
        // reads it.
        e->enemiesToDestory = lvl.enemyNumber;
        e->doubleHitEnemyPercent = lvl.doubleHitEnemyPercent;
        GameControllerHud::SetEnemyNumberText(e->enemiesToDestory);
        e->tutorial = lvl.tutorialLevel;
        e->tutorialLvl2 = lvl.tutorialLevel2;
        e->tutorialTimer = lvl.tutorialLevelTimer;
        e->bossTutorial = lvl.tutorialBossLevel;
    }
    StartCoroutine(WaitLoadingFinish());
}

engine::Routine LevelCotroller::WaitLoadingFinish() {
    co_await engine::Seconds{kStartDelay};
    GameController* gc = GameController::instance.get();
    // With no controller the enemies still start; only the survival cue and canClick are skipped.
    if (gc && gc->lvl1Tutorial) {
        gc->canClick = false;
        if (enemyController) enemyController->Tutorial();
    } else {
        if (gc && gc->survival)
            if (FightScreens* ui = FightScreens::current.get(); ui && ui->survivalTextAnim)
                ui->survivalTextAnim->SetTrigger("survive");
        if (enemyController) enemyController->CreateEnemies();
        if (gc) gc->canClick = true;
        // The tap colliders are switched on only in this branch; the tutorial branch leaves them
        // as they were.
        for (auto& z : clickZones)
            if (z)
                if (auto* t = z->GetComponent<engine::BoxTrigger2D>()) t->SetEnabled(true);
    }
    GameControllerHud::SetUpTapHandler(characterController);
}

void LevelCotroller::StopMovingEnemies() {
    if (enemyController) enemyController->mainfighterAlive = false;
}

void LevelCotroller::StartMovingEnemies() {
    if (enemyController) enemyController->mainfighterAlive = true;
}
