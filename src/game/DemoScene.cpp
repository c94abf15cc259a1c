// The demo scene: its objects, the tap handling and the bot.
#include "DemoScene.h"

#include "DemoWalker.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace game {
namespace {

engine::BoxTrigger2D* AddBox(engine::GameObject* o, engine::Vec2 size, engine::Vec2 offset = {}) {
    auto* t = o->AddComponent<engine::BoxTrigger2D>();
    t->size = size;
    t->offset = offset;
    return t;
}

}  // namespace

// Zones and walkers are both built with side 0 as left and 1 as right. The same index picks the
// walker in Update and the bot's flag in Autoplay, so the order must stay the same throughout.
DemoScene* DemoScene::Build(engine::Engine& e, std::optional<float> autoplaySkill) {
    engine::GameObject* root = e.CreateGameObject("Demo");
    auto* scene = root->AddComponent<DemoScene>();
    scene->autoplaySkill = autoplaySkill;

    engine::GameObject* hero = e.CreateGameObject("Hero", root);
    hero->layer = PhysicsLayers::kHero;
    AddBox(hero, {1, 2});
    for (int side = 0; side < 2; ++side) {
        engine::GameObject* zone = e.CreateGameObject(side == 0 ? "Reach L" : "Reach R", hero);
        zone->layer = kReachLayer;
        // The box is shifted by half its width: with kReach 4 the centres lie at -2 and 2, so the
        // zones cover -4 to 0 and 0 to 4 and meet at the hero's centre.
        AddBox(zone, {kReach, 2}, {side == 0 ? -kReach / 2 : kReach / 2, 0});
    }

    for (int side = 0; side < 2; ++side) {
        engine::GameObject* w = e.CreateGameObject(side == 0 ? "Walker L" : "Walker R", root);
        w->layer = PhysicsLayers::kEnemy;
        AddBox(w, {1, 2});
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
        // A touch exactly on the middle line counts as right.
        const int side = t.position.x < input.screenWidth * 0.5f ? 0 : 1;
        // A successful send-back clears the walker's reach flag at once, so a second tap on that
        // side in the same frame counts as a miss.
        if (!walkers[side] || !walkers[side]->TrySendBack()) ++misses;
    }
    if (autoplaySkill) Autoplay();
}

// Decides once for each walker that comes into reach, and taps through the
// input as a finger would (seen in the next frame).
void DemoScene::Autoplay() {
    engine::Input& input = engine().input();
    for (int side = 0; side < 2; ++side) {
        DemoWalker* w = walkers[side].get();
        if (!w || !w->inReach || !w->walking) {
            // Leaving reach, being sent back or striking ends the approach, which gives the bot a
            // fresh decision for the next one.
            botDecided_[side] = false;
            continue;
        }
        if (botDecided_[side]) continue;
        botDecided_[side] = true;
        const float skill = *autoplaySkill;
        // Skill 1 or more taps without drawing a random number; 0.7 taps on about 70 % of
        // approaches. The tap lands an eighth of the width from the edge, at x 160 or 1120 on a
        // 1280 pixel screen.
        if (skill >= 1 || engine().services().random->value() < skill)
            input.Tap({side == 0 ? input.screenWidth / 8.0f : input.screenWidth * 7 / 8.0f, input.screenHeight / 2.0f});
    }
}

}  // namespace game
