// The prop's one decision, at start.
#include "support/RandomPropSpawn.h"

#include <charconv>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace {
// The shortest text that reads back as the same float.
std::string BareNumber(float v) {
    // 32 bytes hold any float's shortest form, and to_chars adds no terminator, hence the pointer
    // pair.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

void RandomPropSpawn::Start() {
    const engine::Vec2 p = gameObject().position().xy();
    const auto last = lastPositions.find(layer);
    const engine::Vec2 from = last != lastPositions.end() ? last->second : engine::Vec2{};
    const float distance = std::hypot(p.x - from.x, p.y - from.y);
    // A layer's first prop qualifies at any distance; its logged distance is then measured from
    // the origin.
    const bool candidate = last == lastPositions.end() || distance > minSpawnDistance;
    bool stays = false;
    // A prop that is too close spends no random draw.
    if (candidate && engine().services().decorRandom->value() < spawnProbability) {
        stays = true;
        engine::Debug::Log(BareNumber(distance));
        // Only props that stay are recorded, so refused ones never shift the spacing.
        lastPositions[layer] = p;
    }
    gameObject().SetActive(stays);
}
