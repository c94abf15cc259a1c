// The hero's controller in a fight: takes the touch input's presses, picks
// the tapped side and turns the tap into a strike on the first enemy in that
// side's attack-range zone or into a miss; the strike, miss and removal
// routines (MainFighterControllerStrike.cpp) and the combo display.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine {
class Animator;
class Camera;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

class Enemy;
class EnemyController;
class GameController;
class GameplayUI;

class MainFighterController : public engine::Component {
public:
    static constexpr float kDashTime = 0.2f;       ///< seconds of a strike's dash and of a miss lunge
    static constexpr float kStopShort = 1.1f;      ///< the dash ends this far short of the enemy
    static constexpr float kMissLunge = 3.5f;      ///< units a miss carries the hero
    static constexpr float kComboFlash = 0.06f;    ///< seconds the neutral combo colour shows first
    static constexpr float kRemoveDelay = 0.8f;    ///< real seconds before a killed enemy goes
    static constexpr int kStrikeAnimations = 11;   ///< "hit-1" .. "hit-11"

    // Set in Awake by the level's controller (the latest one wins); reads null
    // once that level is torn down.
    static inline engine::Ref<MainFighterController> instance;

    engine::Ref<engine::skeleton::SkeletonAnimation> mainFighterSpine;  ///< hero skeleton; scale x sign = facing
    engine::Ref<engine::GameObject> mainFighter;      ///< the hero object the dash and lunge move
    engine::Ref<engine::GameObject> leftClikcZone;    ///< left tap area (BoxTrigger2D)
    engine::Ref<engine::GameObject> rightClickZone;   ///< right tap area (BoxTrigger2D)
    engine::Ref<engine::GameObject> leftSpawn;        ///< not used by the controller itself
    engine::Ref<engine::GameObject> rightSpawn;       ///< not used by the controller itself
    engine::Ref<engine::GameObject> deadEmenyHolder;  ///< killed enemies are parked under it
    engine::Ref<engine::Animator> missAnimation;      ///< the miss effect, trigger "effect"
    engine::Ref<engine::Camera> tmp_camera;           ///< cache behind MainCamera

    void Awake() override;
    void OnDestroy() override;

    // Subscribes InputManager_OnPress to the touch input; once the level's loading wait is over.
    void SetUp();
    // One press of the touch input: the side test, the guards and the choice of strike or miss.
    void InputManager_OnPress(engine::Vec3 mousePosition, engine::GameObject* obj);
    // Shakes the HUD combo, shows comboColors[0] for 0.06 s, then comboColors[color]
    // and the group at comboScale[scaleIndex].
    void SetComboColorAndSize(int color, int scaleIndex);
    // The cached camera, or the scene's main camera (cached); null without one.
    engine::Camera* MainCamera();

    // --- routines hosted by this controller ---
    // Coin, dash to the side's first enemy in 0.2 s, combo, then kill, stagger or boss hit.
    engine::Routine MainFighterMoveAndAtack(std::string atackSide);
    // Combo reset, one miss spent, a 3.5-unit lunge in 0.2 s.
    engine::Routine MissMove(std::string attackSide);
    // Waits one frame and 0.8 s of real time, then destroys the killed enemy.
    engine::Routine RemoveEnemy(engine::Ref<engine::GameObject> enemy);

private:
    // Neutral colour, 0.06 s of game time, then the tier's colour and scale.
    engine::Routine ComboColorAndSize(int color, int scaleIndex);
    // The end of a strike once the dash is over: a boss hit, a kill, or a
    // double-hit enemy's first hit.
    void LandStrike(Enemy& enemy, bool left, GameController& gc, EnemyController* ec, GameplayUI* hud);
    bool subscribed_ = false;
};
