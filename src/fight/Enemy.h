// The component on every enemy (normal, double-hit, boss): walks toward the
// hero, stops and strikes him once per contact, walks again when the contact
// ends, and runs the four tutorial stops at the level's marker triggers.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine {
class ParticleSystem;
class Text;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

class SkeletonTint;

class EnemyController;

class Enemy : public engine::Component {
public:
    static constexpr float kStrikeOffset = 1.6f;    ///< an attacking enemy stands this far from the hero

    bool doubleHitEnemy = false;     ///< needs two strikes; cleared after the first
    bool boss = false;               ///< true on the boss template; cleared at the boss's last life
    std::int32_t spawn = 0;          ///< side: 0 left (walks +x), 1 right (walks -x); read every frame
    bool isTeleporting = false;      ///< during a boss knock-back; read by nothing
    engine::Coroutine singleEnemyMove;  ///< the walking routine, or empty
    bool destroyed = false;          ///< the hero committed a strike on it: no walking, no strike
    bool attacked = false;           ///< read by nothing
    bool destroyedInCombo = false;   ///< blocks the enemy's strike
    engine::Ref<engine::skeleton::SkeletonAnimation> enemySkeleton;
    engine::Ref<engine::ParticleSystem> bossParticle;  ///< played by the teleport
    engine::Ref<engine::GameObject> triggerGlow;       ///< shown while inside an attack-range zone
    engine::Ref<SkeletonTint> hitFlash;                ///< the short flash of a strike landing on it
    engine::Ref<engine::GameObject> enemyCanvas;       ///< overhead canvas object; mirrored on the left
    engine::Ref<engine::Text> hitsText;                ///< strikes still needed by a double-hit enemy
    engine::Ref<engine::GameObject> bossCanvas;        ///< the boss's lives canvas object
    engine::Ref<engine::Text> bossLivesText;
    bool alreadyDamaged = false;     ///< strike bookkeeping of the hero
    bool twoDamageNeeded = false;    ///< strike bookkeeping of the hero
    engine::Vec3 enemyStartPosition; ///< where it last started walking; read by nothing
    float speed = 0;                 ///< units/s; the spawner's enemyMoveSpeed at Start

    void Start() override;
    void OnTriggerEnter2D(engine::BoxTrigger2D& other) override;
    void OnTriggerExit2D(engine::BoxTrigger2D& other) override;

    // Starts walking unless a walking routine is already held.
    void SingleEnemyMove();
    // Starts the strike on the hero (the game strikes from contact instead).
    void EnemyAtack();
    // A struck enemy that survived walks on once its knock-back ends, unless
    // it stands against the hero, whose contact end restarts the walk.
    void WalkOnAfterKnockBack();

private:
    bool touchingHero_ = false;      // between a contact start and end with the hero's body

    engine::Routine MoveSingleEnemy();
    // -1 or +1: which way along x the walk goes from `x` this frame (toward the hero).
    float WalkDirection(const EnemyController& c, float x) const;
    engine::Routine EnemyAtackCorutine();
    // Bodies of the four tutorial stops, each checking its own conditions.
    void FirstTutorialContact(int layer);
    void SecondTutorialContact(int layer);
    void TimerTutorialContact(int layer);
    void BossTutorialContact(int layer);
};
