// The platform strip: start, fill, cull.
#include "support/EndlessPlatformSpawn.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "support/CameraUtils.h"
#include "support/TilePlacement.h"

namespace {
constexpr float kThreshold = 1;
}  // namespace

void EndlessPlatformSpawn::Start() {
    platformList.clear();
    for (auto& p : platforms)
        if (p) p->SetActive(false);
    if (const engine::GameObject* t = RandomTemplate())
        if (engine::SpriteRenderer* first = TilePlacement::CloneInPlace(*t, &gameObject())) platformList.push_back(first);
    if (engine::Camera* cam = playerCam.get()) Fill(*cam);
}

void EndlessPlatformSpawn::Update() {
    engine::Camera* cam = playerCam.get();
    if (!cam) return;
    Fill(*cam);
    Cull(*cam);
}

const engine::GameObject* EndlessPlatformSpawn::RandomTemplate() {
    if (platforms.empty()) return nullptr;
    const int r = engine().services().decorRandom->Range(0, static_cast<int>(platforms.size()));
    return platforms[static_cast<std::size_t>(r)].get();
}

void EndlessPlatformSpawn::Fill(const engine::Camera& cam) {
    platformList.remove_if([](const engine::Ref<engine::SpriteRenderer>& t) { return !t; });
    if (platformList.empty()) return;
    if (CameraUtils::rightEdgeIn(*platformList.back(), cam, kThreshold))
        if (const engine::GameObject* t = RandomTemplate())
            if (auto* tile = TilePlacement::Place(*platformList.back(), *t, +1, 0, &gameObject()))
                platformList.push_back(tile);
    if (CameraUtils::leftEdgeIn(*platformList.front(), cam, kThreshold))
        if (const engine::GameObject* t = RandomTemplate())
            if (auto* tile = TilePlacement::Place(*platformList.front(), *t, -1, 0, &gameObject()))
                platformList.push_front(tile);
}

void EndlessPlatformSpawn::Cull(const engine::Camera& cam) {
    for (auto it = platformList.begin(); it != platformList.end() && platformList.size() > 1;) {
        if (*it && CameraUtils::outOfView(**it, cam, kThreshold)) {
            engine().Destroy(&(*it)->gameObject());
            it = platformList.erase(it);
        } else {
            ++it;
        }
    }
}
