// The hero's state in a level: lives, the strike flashes and blood bursts
// keyed by the hero's animation events, the hurt glow, and the defeat
// sequence when the last life is gone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine {
class ParticleSystem;
namespace skeleton {
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;
}  // namespace skeleton
}  // namespace engine

class MainFighter : public engine::Component {
public:
    static constexpr float kGlowTime = 0.7f;         ///< seconds the hurt glow shows
    static constexpr float kLostSoundDelay = 1.0f;   ///< seconds before the defeat music
    static constexpr float kLostDialogDelay = 2.2f;  ///< seconds before the failed panel

    // Set in Awake by the hero of the loaded level; reads null once the level is torn down.
    static inline engine::Ref<MainFighter> instance;

    engine::Ref<engine::GameObject> leftClick;   ///< left tap area; its collider goes off at defeat
    engine::Ref<engine::GameObject> rightClick;  ///< right tap area; likewise
    engine::Ref<engine::skeleton::SkeletonAnimation> mainFigter;  ///< the hero's skeleton
    int lives = 3;                               ///< set to GameController::startingLives at level load
    std::vector<engine::Ref<engine::ParticleSystem>> atackParticles;    ///< strike flashes; 0..3 used
    std::vector<engine::Ref<engine::ParticleSystem>> bloodParticlesRA;  ///< bursts of "lp"
    std::vector<engine::Ref<engine::ParticleSystem>> bloodParticlesLA;  ///< bursts of "rp"
    std::vector<engine::Ref<engine::ParticleSystem>> bloodParticlesRL;  ///< bursts of "lk"
    std::vector<engine::Ref<engine::ParticleSystem>> bloodParticlesLL;  ///< bursts of "rk"
    bool dead = false;                           ///< set at defeat
    engine::Ref<engine::ParticleSystem> blood;   ///< played by an enemy that strikes the hero
    bool miss = false;                           ///< a miss lunge runs: strike events play nothing
    engine::Ref<engine::GameObject> damageGlow;  ///< shown while the hero is hurt
    std::vector<std::string> reactionId;         ///< every animation event name seen, once each, in order

    void Awake() override;
    // Subscribes State_Event to the skeleton on this object, once.
    void Start() override;
    void OnDestroy() override;

    // The hero skeleton's animation-event callback.
    void State_Event(engine::skeleton::TrackEntry& entry, const engine::skeleton::AnimationEvent& e);
    // Strike flash and one random blood burst for "rp", "lp", "rk", "lk"; nothing during a miss.
    void InvokeParticle(std::string_view eventName);
    // One life less on the HUD; the defeat at 0. A call with no life left is ignored.
    void LoseLife();
    // The defeat: lost state, analytics, taps and enemies halted, "death", music and panel.
    void LostLevel();

    // Shows damageGlow for 0.7 s; started on the striking enemy's runner.
    engine::Routine DamageGlow();
    // The defeat music after 1 s.
    engine::Routine LostLeevelSound();
    // Settings locked, 2.2 s, the failed panel, settings unlocked, the level torn down.
    engine::Routine LoseDilog();
    // Waits for the enemies to move, then loops "idle"; nothing starts it.
    engine::Routine MainFighterIdle();

private:
    engine::Ref<engine::skeleton::SkeletonAnimation> subscribedTo_;  // whose events State_Event receives
};
