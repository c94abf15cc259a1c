// The demo scene: its objects and the tap handling.
#include "DemoScene.h"

#include "DemoWalker.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace game {

DemoScene* DemoScene::Build(engine::Engine& e, std::optional<float> autoplaySkill) {
    engine::GameObject* root = e.CreateGameObject("Demo");
    auto* scene = root->AddComponent<DemoScene>();
    scene->autoplaySkill = autoplaySkill;
    engine::GameObject* hero = e.CreateGameObject("Hero", root);
    hero->layer = 10;
    for (int side = 0; side < 2; ++side) {
        engine::GameObject* w = e.CreateGameObject(side == 0 ? "Walker L" : "Walker R", root);
        w->layer = 7;
        auto* walker = w->AddComponent<DemoWalker>();
        walker->side = side;
        scene->walkers[side] = walker;
    }
    return scene;
}

void DemoScene::Update() {
    const engine::Input& input = engine().input();
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& t = input.GetTouch(i);
        if (t.phase != engine::TouchPhase::Began) continue;
        ++taps;
        const int side = t.position.x < input.screenWidth * 0.5f ? 0 : 1;
        if (!walkers[side] || !walkers[side]->TrySendBack()) ++misses;
    }
    if (autoplaySkill) Autoplay();
}

// Taps once for each walker that comes within reach, through the input like a
// finger would; with skill s it taps in time with probability s.
void DemoScene::Autoplay() {
    engine::Input& input = engine().input();
    for (int side = 0; side < 2; ++side) {
        DemoWalker* w = walkers[side].get();
        if (!w || !w->InReach()) {
            botTapped_[side] = false;
            continue;
        }
        if (botTapped_[side]) continue;
        botTapped_[side] = true;
        const bool inTime = *autoplaySkill >= 1;
        if (inTime) input.Tap({side == 0 ? input.screenWidth / 8.0f : input.screenWidth * 7 / 8.0f,
                               input.screenHeight / 2.0f});
    }
}

}  // namespace game
