// The enemy templates: what an editor would have authored for the normal
// enemy, the double-hit enemy and the boss.
//
//   root "Enemy"/"Boss"  layer 7, BoxTrigger2D body, Enemy, SkeletonAnimation, hit flash
//     [boss] "BossCanvas"  first child: spared from the boss scaling; lives text
//     "TriggerGlow"        inactive highlight under the feet (inside a zone)
//     "EnemyCanvas"        overhead world-space canvas with the hits text
//     [boss] "TeleportParticle"
#include "EnemyTemplates.h"

#include <string>

#include "fight/Enemy.h"
#include "game/screens/HitEffects.h"
#include "support/SkeletonTint.h"
#include "fight/PhysicsLayers.h"
#include "game/screens/GameSceneUi.h"
#include "platform/BoxTrigger2D.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Ui.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace game {
namespace {

// World-space canvases are authored in hundredths of a unit, so fonts keep
// their usual sizes.
constexpr float kCanvasUnit = 0.01f;

struct Look {
    const char* name;      // root object name (the spawner renames it)
    const char* skeleton;  // skeleton data path
    float height;          // figure height, units; the body box follows it
    bool boss;
};

engine::GameObject* WorldCanvas(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec3 at,
                                engine::Vec2 size) {
    engine::GameObject* o = e.CreateGameObject(name, parent);
    o->localPosition = at;
    o->localScale = {kCanvasUnit, kCanvasUnit, 1};
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldSize = size;
    return o;
}

engine::Text* Label(engine::Engine& e, engine::GameObject* canvas, const std::string& text, engine::Color color) {
    engine::GameObject* o = e.CreateGameObject("Text", canvas);
    auto* rect = o->AddComponent<engine::UiRect>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->size = {0, 0};
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = 48 * ui::CurrentStyle().textScale;
    label->color = color;
    return label;
}

engine::GameObject* Build(engine::Engine& e, const Look& look, const std::string& hits) {
    engine::GameObject* root = e.CreateGameObject(look.name);
    root->layer = PhysicsLayers::kEnemy;
    auto* body = root->AddComponent<engine::BoxTrigger2D>();
    // Wide enough that an enemy placed 1.6 units from the hero still touches
    // his body (half-widths 1.2 + his > 1.6), or the contact would end at once.
    body->size = {2.4f * look.height / 3.0f, look.height};
    body->offset = {0, look.height / 2};
    auto* enemy = root->AddComponent<Enemy>();
    enemy->boss = look.boss;
    auto* skeleton = root->AddComponent<engine::skeleton::SkeletonAnimation>();
    skeleton->dataPath = look.skeleton;
    skeleton->initialAnimation = "idle";
    skeleton->loop = true;
    enemy->enemySkeleton = skeleton;
    enemy->hitFlash = HitEffects::AddHitFlash(root, skeleton);

    if (look.boss) {
        // First child: the boss scaling leaves it at its authored size. On
        // the floor under its feet: over its head it stood in the HUD's
        // combo, at the height the combo is shown.
        engine::GameObject* lives = WorldCanvas(e, "BossCanvas", root, {0, -0.65f, 0}, {190, 80});
        enemy->bossCanvas = lives;
        engine::GameObject* badge = ui::Badge(e, "Badge", lives, {0, 0}, {190, 80});
        ui::Label(e, "Heart", badge, {-55, 0}, "\u2665", 40)->color = ui::Colors().danger;
        enemy->bossLivesText = Label(e, badge, "", ui::Colors().text);
        enemy->bossLivesText->gameObject().GetComponent<engine::UiRect>()->anchoredPosition = {25, 0};
    }

    engine::GameObject* glow = WorldCanvas(e, "TriggerGlow", root, {0, 0.05f, 0}, {160, 24});
    auto* ring = e.CreateGameObject("Ring", glow)->AddComponent<engine::Image>();
    ring->color = {1.0f, 0.9f, 0.3f, 0.6f};
    ring->raycastTarget = false;
    glow->SetActive(false);
    enemy->triggerGlow = glow;

    engine::GameObject* overhead = WorldCanvas(e, "EnemyCanvas", root, {0, look.height + 0.4f, 0}, {120, 70});
    enemy->enemyCanvas = overhead;
    // The hits left in an outlined badge, readable over any backdrop or fist.
    engine::GameObject* holder = hits.empty() ? overhead : ui::Badge(e, "Badge", overhead, {0, 0}, {120, 70});
    enemy->hitsText = Label(e, holder, hits, ui::Colors().text);

    if (look.boss) {
        engine::GameObject* fx = e.CreateGameObject("TeleportParticle", root);
        fx->localPosition = {0, look.height / 2, 0};
        auto* particle = fx->AddComponent<engine::ParticleSystem>();
        particle->duration = 0.4f;
        particle->startLifetime = {0.3f, 0.6f};
        particle->startSpeed = {2, 5};
        particle->startSize = {0.1f, 0.25f};
        particle->startColor = {0.4f, 1.0f, 0.5f, 1};
        enemy->bossParticle = particle;
    }
    return root;
}

}  // namespace

engine::GameObject* EnemyTemplates::Enemy(engine::Engine& e) {
    return Build(e, {"Enemy", kEnemySkeleton, 3.0f, false}, "");
}

engine::GameObject* EnemyTemplates::DoubleHitEnemy(engine::Engine& e) {
    return Build(e, {"Enemy", kDoubleHitSkeleton, 3.24f, false}, "2");
}

engine::GameObject* EnemyTemplates::Boss(engine::Engine& e) {
    return Build(e, {"Boss", kBossSkeleton, 4.05f, true}, "");
}

}  // namespace game
