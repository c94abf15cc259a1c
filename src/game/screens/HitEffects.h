// The fight's effects as the level and enemy templates author them: the
// hero's strike flashes (sparks at the fist or foot), blood bursts and the
// blood of a blow he takes, his hurt glow, the miss word over his head, the
// struck enemy's flash and the survival banner. Small bursts of small quads:
// every effect here is a few particles or one label.
#pragma once

#include "platform/Engine.h"
#include "platform/Math.h"

namespace engine {
class Animator;
class ParticleSystem;
namespace skeleton {
class SkeletonComponent;
}
}  // namespace engine

class MainFighter;
class SkeletonTint;

namespace game {

struct HitEffects {
    static constexpr float kReach = 0.9f;        ///< units in front of the hero where a blow lands
    static constexpr float kPunchHeight = 2.05f;  ///< fist height of the punches, units
    static constexpr float kKickHeight = 1.25f;   ///< foot height of the kicks
    static constexpr engine::Color kSpark{1.0f, 0.95f, 0.55f, 1};
    static constexpr engine::Color kBlood{0.78f, 0.04f, 0.04f, 1};
    static constexpr engine::Color kHurt{1.0f, 0.12f, 0.08f, 1};

    // atackParticles 0..3 (punches 0 and 1, kicks 2 and 3), one burst in each
    // blood array at the same place, `blood` on his chest and the glow's tint
    // on `hero.damageGlow`, all under `heroObj` (the object his facing mirrors).
    static void AddHeroEffects(engine::Engine& e, engine::GameObject* heroObj, MainFighter& hero,
                               engine::skeleton::SkeletonComponent* skeleton);
    // The miss effect over the hero's head, on trigger "effect"; rides on `heroRoot`.
    static engine::Animator* AddMissEffect(engine::Engine& e, engine::GameObject* heroRoot);
    // The struck enemy's white flash, on its root.
    static SkeletonTint* AddHitFlash(engine::GameObject* enemyRoot, engine::skeleton::SkeletonComponent* skeleton);
    // The "SURVIVE!" banner in the middle of the screen, on trigger "survive".
    static engine::Animator* AddSurvivalBanner(engine::Engine& e, engine::GameObject* canvas);
};

}  // namespace game
