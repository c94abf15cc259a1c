// The looping layer's start and frame.
#include "support/BackgroundParallax.h"

#include "platform/SpriteRenderer.h"

// Places the layer each frame from startPosition, which Update itself moves on as the camera
// outruns the layer.
void BackgroundParallax::Start() {
    startPosition = gameObject().position().x;
    const engine::GameObject* b = bgBounds.get();
    const auto* sprite = b ? b->GetComponent<engine::SpriteRenderer>() : nullptr;
    length = sprite ? sprite->bounds().w : 0;
}

void BackgroundParallax::Update() {
    const engine::Camera* cam = camera.get();
    if (!cam) return;
    const float c = cam->gameObject().position().x;
    engine::Vec3 p = gameObject().position();
    p.x = startPosition + c * parallaxEffect;
    gameObject().SetPosition(p);
    // The camera's lead over the layer: with effect 0.5, length 10 and start 0, camera x 21 gives
    // 10.5, so the next frame starts from 10.
    const float t = c * (1 - parallaxEffect);
    if (t > startPosition + length) startPosition += length;
    else if (t < startPosition - length) startPosition -= length;
}
