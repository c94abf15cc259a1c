// The hero's lives, strike particles, hurt glow and defeat.
#include "fight/MainFighter.h"

#include "platform/skeleton/SkeletonAnimation.h"

void MainFighter::Awake() { instance = this; }
void MainFighter::Start() {}
void MainFighter::OnDestroy() {}
void MainFighter::State_Event(engine::skeleton::TrackEntry&, const engine::skeleton::AnimationEvent&) {}
void MainFighter::InvokeParticle(std::string_view) {}
void MainFighter::LoseLife() {}
void MainFighter::LostLevel() {}
engine::Routine MainFighter::DamageGlow() { co_return; }
engine::Routine MainFighter::LostLeevelSound() { co_return; }
engine::Routine MainFighter::LoseDilog() { co_return; }
engine::Routine MainFighter::MainFighterIdle() { co_return; }
