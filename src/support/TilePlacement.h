// Puts a new scenery tile edge to edge beside a live one: the step the
// layered background and the endless platform strip share.
#pragma once

namespace engine {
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
};
