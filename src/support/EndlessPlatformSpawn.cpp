// The platform strip: start, fill, cull.
#include "support/EndlessPlatformSpawn.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "support/TilePlacement.h"

namespace {
// Start hides the templates and places one random tile as the seed, and from then on the strip
// grows and shrinks through TilePlacement as the camera moves. Filling and culling share this
// threshold.
constexpr float kThreshold = 1;
}  // namespace

void EndlessPlatformSpawn::Start() {
    platformList.clear();
    for (auto& p : platforms)
        if (p) p->SetActive(false);
    // A null draw leaves the strip without a seed tile.
    if (const engine::GameObject* t = RandomTemplate())
        if (engine::SpriteRenderer* first = TilePlacement::CloneInPlace(*t, &gameObject())) platformList.push_back(first);
    if (engine::Camera* cam = playerCam.get()) Fill(*cam);
}

void EndlessPlatformSpawn::Update() {
    engine::Camera* cam = playerCam.get();
    if (!cam) return;
    // Filling comes before culling, so new tiles are judged in the same frame.
    Fill(*cam);
    Cull(*cam);
}

const engine::GameObject* EndlessPlatformSpawn::RandomTemplate() {
    if (platforms.empty()) return nullptr;
    const int r = engine().services().decorRandom->Range(0, static_cast<int>(platforms.size()));
    // A null entry in platforms can be drawn too, so callers must expect null even from a filled
    // list.
    return platforms[static_cast<std::size_t>(r)].get();
}

void EndlessPlatformSpawn::Fill(const engine::Camera& cam) {
    TilePlacement::Extend(platformList, cam, kThreshold, 0, &gameObject(), [this] { return RandomTemplate(); });
}

void EndlessPlatformSpawn::Cull(const engine::Camera& cam) { TilePlacement::Cull(platformList, cam, kThreshold); }
