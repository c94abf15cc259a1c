// The demo scene's walkers.
#include "DemoWalker.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace game {

bool DemoWalker::InReach() const { return walking && std::abs(gameObject().position().x) <= reach; }

bool DemoWalker::TrySendBack() {
    if (!InReach()) return false;
    ++sentBack;
    Respawn();
    return true;
}

void DemoWalker::Start() {
    Respawn();
    StartCoroutine(Walk());
}

void DemoWalker::Respawn() {
    const float distance = spawnDistance + spawnSpread * 0.5f;
    gameObject().SetPosition({-direction() * distance, 0});
}

engine::Routine DemoWalker::Walk() {
    for (;;) {
        walking = true;
        while (std::abs(gameObject().position().x) > strikeDistance) {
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
