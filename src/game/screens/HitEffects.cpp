// Building the fight's effects.
#include "game/screens/HitEffects.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fight/MainFighter.h"
#include "game/screens/GameSceneUi.h"
#include "platform/AnimationClip.h"
#include "platform/AnimationProperties.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Ui.h"
#include "platform/skeleton/SkeletonComponent.h"
#include "support/SkeletonTint.h"

namespace game {
namespace {

using engine::ParticleSystem;

// The effects' own draws, so the picture never spends the fight's random
// source (the rules' draws, and so every run of a seed, stay as they were).
std::function<float()> PictureRandom() {
    auto state = std::make_shared<std::uint32_t>(0x2545F491u);
    return [state] {
        std::uint32_t& x = *state;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
    };
}

// One burst of `count` particles at the start of a short cycle, in world
// space so it stays where the blow landed while the hero moves on.
ParticleSystem* Burst(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec3 at, int count,
                      const std::function<float()>& random) {
    engine::GameObject* o = e.CreateGameObject(name, parent);
    o->localPosition = at;
    auto* p = o->AddComponent<ParticleSystem>();
    p->duration = 0.05f;
    p->rateOverTime = 0;
    p->bursts = {{0, count}};
    p->maxParticles = count * 2;
    p->simulationSpace = engine::ParticleSimulationSpace::World;
    p->colorOverLifetime = true;
    p->random = random;
    return p;
}

// Sparks fanning out of the point of impact, away from the hero.
ParticleSystem* Sparks(engine::Engine& e, const std::string& name, engine::GameObject* heroObj, float height,
                       const std::function<float()>& random) {
    ParticleSystem* p = Burst(e, name.c_str(), heroObj, {HitEffects::kReach, height, 0}, 10, random);
    p->startLifetime = {0.15f, 0.3f};
    p->startSpeed = {3, 8};
    p->startSize = {0.14f, 0.3f};
    p->endSizeScale = 0.3f;
    p->startColor = HitEffects::kSpark;
    p->endColor = {1.0f, 0.45f, 0.1f, 0};
    p->emitAngle = 0;  // forward: the object is mirrored with the hero's facing
    p->spreadAngle = 220;
    return p;
}

// Drops thrown forward and up from where the blow landed, falling.
ParticleSystem* Blood(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec3 at,
                      float angle, float spread, const std::function<float()>& random) {
    ParticleSystem* p = Burst(e, name, parent, at, 7, random);
    p->startLifetime = {0.35f, 0.6f};
    p->startSpeed = {2, 5.5f};
    p->startSize = {0.1f, 0.2f};
    p->endSizeScale = 0.6f;
    p->gravity = {0, -18, 0};
    p->startColor = HitEffects::kBlood;
    p->endColor = {0.45f, 0.0f, 0.0f, 0};
    p->emitAngle = angle;
    p->spreadAngle = spread;
    return p;
}

// The UI's alpha as an animator property, for the fades below.
engine::AnimationProperties& FadeProperties() {
    static engine::AnimationProperties props = [] {
        engine::AnimationProperties p;
        p.Register("color.a", [](engine::GameObject& o, float v) {
            if (auto* g = o.GetComponent<engine::Graphic>()) g->color.a = v;
        });
        return p;
    }();
    return props;
}

// A controller of one clip, `name`, entered as state `state`.
std::shared_ptr<const engine::AnimatorController> OneClip(const char* name, std::vector<engine::PropertyCurve> curves,
                                                          const char* state) {
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip clip;
    clip.name = name;
    clip.curves = std::move(curves);
    c->Add(std::move(clip), state);
    return c;
}

engine::Animator* Animate(engine::GameObject* o, const std::shared_ptr<const engine::AnimatorController>& c) {
    auto* a = o->AddComponent<engine::Animator>();
    a->controller = c;
    a->properties = &FadeProperties();
    return a;
}

}  // namespace

void HitEffects::AddHeroEffects(engine::Engine& e, engine::GameObject* heroObj, MainFighter& hero,
                                engine::skeleton::SkeletonComponent* skeleton) {
    const std::function<float()> random = PictureRandom();
    // Punches 0 ("lp") and 1 ("rp"), kicks 2 ("lk") and 3 ("rk").
    const float heights[] = {kPunchHeight, kPunchHeight, kKickHeight, kKickHeight};
    for (int i = 0; i < 4; ++i)
        hero.atackParticles.push_back(Sparks(e, "StrikeFlash" + std::to_string(i), heroObj, heights[i], random));
    // One burst an array: a pick among one spends no random draw.
    hero.bloodParticlesRA.push_back(Blood(e, "BloodRA", heroObj, {kReach, kPunchHeight, 0}, 35, 80, random));
    hero.bloodParticlesLA.push_back(Blood(e, "BloodLA", heroObj, {kReach, kPunchHeight, 0}, 20, 70, random));
    hero.bloodParticlesRL.push_back(Blood(e, "BloodRL", heroObj, {kReach, kKickHeight, 0}, 45, 80, random));
    hero.bloodParticlesLL.push_back(Blood(e, "BloodLL", heroObj, {kReach, kKickHeight, 0}, 30, 70, random));
    hero.blood = Blood(e, "HurtBlood", heroObj, {0, 1.9f, 0}, 90, 170, random);
    hero.blood->bursts = {{0, 10}};
    hero.blood->maxParticles = 20;

    if (engine::GameObject* glow = hero.damageGlow.get()) {
        auto* tint = glow->AddComponent<SkeletonTint>();
        tint->target = skeleton;
        tint->color = kHurt;
        tint->strength = 0.6f;
        tint->holdWhileActive = true;
        tint->pulseHz = 6;
    }
}

engine::Animator* HitEffects::AddMissEffect(engine::Engine& e, engine::GameObject* heroRoot) {
    static const auto controller =
        OneClip("miss",
                {ui::Key("Word", "active", {{0, 1}, {0.55f, 0}}),
                 ui::Key("", "localPosition.y", {{0, 3.3f}, {0.55f, 3.9f}}),
                 ui::Key("", "localScale", {{0, 0.006f}, {0.08f, 0.0115f}, {0.16f, 0.01f}}),
                 ui::Key("Word", "color.a", {{0, 1}, {0.3f, 1}, {0.55f, 0}})},
                "effect");
    engine::GameObject* o = e.CreateGameObject("MissEffect", heroRoot);
    o->localPosition = {0, 3.3f, 0};
    o->localScale = {0.01f, 0.01f, 1};  // canvas units are hundredths of a world unit
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldSize = {240, 90};
    engine::Text* word = ui::Label(e, "Word", o, {0, 0}, "MISS", 60);
    word->color = {0.88f, 0.9f, 0.95f, 1};
    word->raycastTarget = false;
    word->gameObject().SetActive(false);
    return Animate(o, controller);
}

SkeletonTint* HitEffects::AddHitFlash(engine::GameObject* enemyRoot, engine::skeleton::SkeletonComponent* skeleton) {
    auto* tint = enemyRoot->AddComponent<SkeletonTint>();
    tint->target = skeleton;
    tint->color = {1, 1, 1, 1};
    tint->strength = 0.85f;
    tint->flashTime = 0.12f;
    return tint;
}

engine::Animator* HitEffects::AddSurvivalBanner(engine::Engine& e, engine::GameObject* canvas) {
    static const auto controller = OneClip("survive",
                                           {ui::Key("Text", "active", {{0, 1}, {2.0f, 0}}),
                                            ui::Key("", "localScale", {{0, 0.4f}, {0.15f, 1.15f}, {0.3f, 1}}),
                                            ui::Key("Text", "color.a", {{0, 1}, {1.5f, 1}, {2.0f, 0}})},
                                           "survive");
    // On the floor, under the fighters, so it covers nobody.
    engine::GameObject* banner = ui::Rect(e, "SurvivalBanner", canvas, {0, -330}, {1200, 200});
    engine::Text* text = ui::Label(e, "Text", banner, {0, 0}, "SURVIVE!", 120);
    text->color = {1.0f, 0.85f, 0.3f, 1};
    text->raycastTarget = false;
    text->gameObject().SetActive(false);
    return Animate(banner, controller);
}

}  // namespace game
