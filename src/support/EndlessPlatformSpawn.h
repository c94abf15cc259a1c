// An endless strip of random platform tiles: one tile to start with, then a
// new one edge to edge on whichever side comes into the view, and tiles far
// outside it dropped (never the last one).
#pragma once

#include <list>
#include <vector>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"

class EndlessPlatformSpawn : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> platforms;  ///< tile templates (prefabs with a sprite)
    engine::Ref<engine::Camera> playerCam;                  ///< the camera watched
    std::list<engine::Ref<engine::SpriteRenderer>> platformList;  ///< live tiles, left to right

    void Start() override;
    void Update() override;

private:
    void Fill(const engine::Camera& cam);
    void Cull(const engine::Camera& cam);
    // A template drawn uniformly; null when there is none.
    const engine::GameObject* RandomTemplate();
};
