// Puts a new scenery tile edge to edge beside a live one: the step the
// layered background and the endless platform strip share.
#pragma once

#include <functional>
#include <list>

#include "platform/Ref.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class TilePlacement {
public:
    // A clone of `templ` (a prefab with a sprite) under `parent`, at the
    // sample's x and z and the template's own y and rotation, made active and
    // moved along its own x axis by (both half widths + extraOffset) x shift,
    // shift being +1 (to the right) or -1 (to the left). Null when the clone fails.
    static engine::SpriteRenderer* Place(const engine::SpriteRenderer& sample, const engine::GameObject& templ,
                                         int shift, float extraOffset, engine::GameObject* parent);
    // A clone of `templ` under `parent` at the template's own world position
    // and rotation, made active. Null when the clone fails.
    static engine::SpriteRenderer* CloneInPlace(const engine::GameObject& templ, engine::GameObject* parent);

    // Live tiles, left to right.
    using Strip = std::list<engine::Ref<engine::SpriteRenderer>>;
    // Forgets destroyed tiles, then on each end whose edge has come into the
    // view (within `threshold`) places a tile of `pick()` (null: none), right end first.
    static void Extend(Strip& strip, const engine::Camera& cam, float threshold, float extraOffset,
                       engine::GameObject* parent, const std::function<const engine::GameObject*()>& pick);
    // Destroys the tiles lying more than `threshold` beside the view, never the last one.
    static void Cull(Strip& strip, const engine::Camera& cam, float threshold);
};
