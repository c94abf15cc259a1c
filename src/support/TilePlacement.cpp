// Edge-to-edge tile placement.
#include "support/TilePlacement.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefab.h"
#include "platform/SpriteRenderer.h"
#include "support/CameraUtils.h"

namespace {

// World rotation about z, degrees, of an object (mirrors left in the scale).
float WorldRotation(const engine::GameObject& o) {
    // Decompose fills position, rotation and scale together; only the rotation is kept.
    engine::Vec3 p, s;
    float r = 0;
    o.localToWorld().Decompose(p, r, s);
    return r;
}

// Shared by CloneInPlace and Place; `at` is a world position. A copy without a sprite is destroyed
// again, so a null result leaves no stray object under the parent.
engine::SpriteRenderer* CloneAt(const engine::GameObject& templ, engine::GameObject* parent, engine::Vec3 at) {
    engine::GameObject* copy = engine::Prefab::Clone(templ, parent);
    if (!copy) return nullptr;
    auto* sprite = copy->GetComponent<engine::SpriteRenderer>();
    if (!sprite) {
        engine::Debug::LogError("Scenery: tile \"" + templ.name + "\" has no sprite");
        copy->engine().Destroy(copy);
        return nullptr;
    }
    copy->SetPosition(at);
    // The copy's rotation in the world is the template's, whatever its parent's.
    const float parentRotation = parent ? WorldRotation(*parent) : 0;
    // Local rotation adds to the parent's, so the parent's share is taken off: a template at 30
    // degrees under a parent at 10 gets a local 20.
    copy->localRotation = WorldRotation(templ) - parentRotation;
    // Activated once position and rotation are set; Place still shifts the tile after this.
    copy->SetActive(true);
    return sprite;
}

}  // namespace

engine::SpriteRenderer* TilePlacement::CloneInPlace(const engine::GameObject& templ, engine::GameObject* parent) {
    return CloneAt(templ, parent, templ.position());
}

// Clones at the sample first, then shifts, because the direction of the step comes from the
// finished clone's world rotation.
engine::SpriteRenderer* TilePlacement::Place(const engine::SpriteRenderer& sample, const engine::GameObject& templ,
                                             int shift, float extraOffset, engine::GameObject* parent) {
    const auto* templSprite = templ.GetComponent<engine::SpriteRenderer>();
    if (!templSprite) {
        engine::Debug::LogError("Scenery: tile \"" + templ.name + "\" has no sprite");
        return nullptr;
    }
    engine::Vec3 at = sample.gameObject().position();
    // Height comes from the template, so a tile does not inherit the height of the neighbour it is
    // placed beside.
    at.y = templ.position().y;
    engine::SpriteRenderer* tile = CloneAt(templ, parent, at);
    if (!tile) return nullptr;
    // The offset is scaled by the sign too, so a positive one widens the gap on both sides: widths
    // 4 and 6 with offset 0.5 give +10.5 to the right and -10.5 to the left.
    const float step = (CameraUtils::getWidth(*templSprite) + CameraUtils::getWidth(sample) + extraOffset) *
                       static_cast<float>(shift);
    const float r = WorldRotation(tile->gameObject()) * 3.14159265358979f / 180.0f;
    tile->gameObject().SetPosition(at + engine::Vec3{std::cos(r) * step, std::sin(r) * step, 0});
    return tile;
}

// Adds at most one tile per end and call, so a wide gap fills over several calls. An empty strip
// stays empty, as there is no neighbour to measure from; the caller has to seed it.
void TilePlacement::Extend(Strip& strip, const engine::Camera& cam, float threshold, float extraOffset,
                           engine::GameObject* parent, const std::function<const engine::GameObject*()>& pick) {
    // Must come first: the front and back tiles are dereferenced below.
    strip.remove_if([](const engine::Ref<engine::SpriteRenderer>& t) { return !t; });
    if (strip.empty()) return;
    if (CameraUtils::rightEdgeIn(*strip.back(), cam, threshold))
        if (const engine::GameObject* t = pick())
            if (auto* tile = Place(*strip.back(), *t, +1, extraOffset, parent)) strip.push_back(tile);
    if (CameraUtils::leftEdgeIn(*strip.front(), cam, threshold))
        if (const engine::GameObject* t = pick())
            if (auto* tile = Place(*strip.front(), *t, -1, extraOffset, parent)) strip.push_front(tile);
}

// Works from the left and rechecks the size before each tile: of three tiles all out of view, the
// first two go and the third stays for Extend to build on.
void TilePlacement::Cull(Strip& strip, const engine::Camera& cam, float threshold) {
    for (auto it = strip.begin(); it != strip.end() && strip.size() > 1;) {
        if (*it && CameraUtils::outOfView(**it, cam, threshold)) {
            engine::GameObject& o = (*it)->gameObject();
            o.engine().Destroy(&o);
            it = strip.erase(it);
        } else {
            ++it;
        }
    }
}
