// A layered parallax background of random tiles: each layer keeps a row of
// tiles, edge to edge, wide enough to fill the view while the camera moves
// sideways, and follows the camera by its own factor (the front layer least,
// the last layer most), so the far layers seem to drift behind the near ones.
// An overlay's children are stretched to cover the view every frame.
#pragma once

#include <list>
#include <vector>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"

class BackgroundParalax : public engine::Component {
public:
    engine::Ref<engine::Camera> playerCam;                   ///< the camera watched
    std::vector<engine::Ref<engine::GameObject>> backgrounds;  ///< one root a layer, front first; children are its tile templates
    engine::Ref<engine::GameObject> overlay;                 ///< its children are stretched over the view (none: nothing)
    float startSensitivity = 0;     ///< follow factor of layer 0
    float endSensitivity = 0.4f;    ///< follow factor of the last layer
    engine::Vec2 lastPos;           ///< camera position at the previous frame
    engine::Vec2 delta;             ///< camera movement since the previous frame
    std::vector<std::list<engine::Ref<engine::SpriteRenderer>>> backgroundLayers;  ///< live tiles a layer, left to right

    // Added to the gap between neighbouring tiles of layer `id`: 0 here, the
    // hook for variants with spaced tiles.
    virtual float getExtraOffset(int id);

    void Start() override;
    void Update() override;

private:
    // Follow factor of layer i; a single layer takes startSensitivity.
    float Factor(std::size_t i) const;
    void FitOverlay(const engine::Camera& cam);
    void Fill(const engine::Camera& cam);
    void Cull(const engine::Camera& cam);
    // Child r of layer root k, r uniform over its children; null when it has none.
    const engine::GameObject* RandomTemplate(std::size_t k);
};
