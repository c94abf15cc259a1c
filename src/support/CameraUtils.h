// How much of the world the orthographic camera shows, how wide a sprite is,
// and whether a sprite's edge has come into the view or the sprite has left
// it. Sizes are world units; "half width" is half a sprite's bounds.
#pragma once

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

class CameraUtils {
public:
    // Half the view's width: the half height times the screen's aspect.
    static float getCamWidth(const engine::Camera& cam);
    // Half the view's height.
    static float getCamHeight(const engine::Camera& cam);
    static float getWidth(const engine::SpriteRenderer& sprite);
    static float getHeight(const engine::SpriteRenderer& sprite);
    // The sprite's right edge, less `threshold`, lies left of the view's right edge.
    static bool rightEdgeIn(const engine::SpriteRenderer& sprite, const engine::Camera& cam, float threshold);
    // The sprite's left edge, plus `threshold`, lies at or right of the view's left edge.
    static bool leftEdgeIn(const engine::SpriteRenderer& sprite, const engine::Camera& cam, float threshold);
    // The sprite lies wholly beside the view by more than `threshold`.
    static bool outOfView(const engine::SpriteRenderer& sprite, const engine::Camera& cam, float threshold);
};
