// The demo scene's walkers.
#include "DemoWalker.h"

#include "DemoScene.h"
#include "fight/PhysicsLayers.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace game {

bool DemoWalker::TrySendBack() {
    if (!walking || !inReach) return false;
    ++sentBack;
    Respawn();
    return true;
}

void DemoWalker::Start() {
    Respawn();
    StartCoroutine(Walk());
}

void DemoWalker::OnTriggerEnter2D(engine::BoxTrigger2D& other) {
    const int layer = other.gameObject().layer;
    if (layer == PhysicsLayers::kHero) struck_ = true;
    if (layer == DemoScene::kReachLayer) inReach = true;
}

void DemoWalker::OnTriggerExit2D(engine::BoxTrigger2D& other) {
    if (other.gameObject().layer == DemoScene::kReachLayer) inReach = false;
}

// Teleports out; the triggers report leaving the hero and his reach with the
// next physics step, so the flags are cleared here at once.
void DemoWalker::Respawn() {
    const float distance = spawnDistance + engine().services().random->Range(0.0f, spawnSpread);
    gameObject().SetPosition({-direction() * distance, 0});
    inReach = false;
    struck_ = false;
}

engine::Routine DemoWalker::Walk() {
    for (;;) {
        walking = true;
        while (!struck_) {
            co_await engine::NextFrame{};
            engine::Vec3 p = gameObject().position();
            p.x += direction() * speed * time().deltaTime;
            gameObject().SetPosition(p);
        }
        ++strikes;
        walking = false;
        co_await engine::Seconds{pause};
        Respawn();
    }
}

}  // namespace game
