// Building the level template.
#include "game/screens/LevelTemplate.h"

#include "fight/ClickZonesController.h"
#include "fight/EnemyController.h"
#include "fight/LeftSpawn.h"
#include "fight/LeftTriggerZone.h"
#include "fight/LevelCotroller.h"
#include "fight/MainFighter.h"
#include "fight/MainFighterController.h"
#include "fight/PhysicsLayers.h"
#include "fight/RightSpawn.h"
#include "fight/RightTriggerZone.h"
#include "game/screens/EnemyTemplates.h"
#include "game/screens/HitEffects.h"
#include "platform/Animator.h"
#include "platform/BoxTrigger2D.h"
#include "platform/GameObject.h"
#include "platform/Services.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "progression/Wardrobe.h"

namespace game {
namespace {

engine::GameObject* At(engine::Engine& e, const char* name, engine::GameObject* parent, float x, float y = 0) {
    engine::GameObject* o = e.CreateGameObject(name, parent);
    o->localPosition = {x, y, 0};
    return o;
}

engine::BoxTrigger2D* Box(engine::GameObject* o, engine::Vec2 size, engine::Vec2 offset = {}) {
    auto* b = o->AddComponent<engine::BoxTrigger2D>();
    b->size = size;
    b->offset = offset;
    return b;
}

}  // namespace

engine::Engine::Template LevelTemplate::Make(const Tunables& t,
                                             std::shared_ptr<const engine::skeleton::SkeletonData> dressed) {
    return [t, dressed](engine::Engine& e) { return Build(e, t, dressed); };
}

engine::GameObject* LevelTemplate::Build(engine::Engine& e, const Tunables& t,
                                         std::shared_ptr<const engine::skeleton::SkeletonData> dressed) {
    return Assemble(e, Read(e, t, std::move(dressed)));
}

LevelTemplate::Inputs LevelTemplate::Read(engine::Engine& e, const Tunables& t,
                                          std::shared_ptr<const engine::skeleton::SkeletonData> dressed) {
    Inputs in{t, std::move(dressed), std::nullopt};
    if (in.heroData) {
        std::vector<std::string> ids;
        for (const auto& skin : in.heroData->skins)
            if (skin.name != "default") ids.push_back(skin.name);
        in.heroSkin = Wardrobe::Wearing(e.services().settings(), ids);
    }
    return in;
}

engine::GameObject* LevelTemplate::Assemble(engine::Engine& e, const Inputs& in) {
    const Tunables& t = in.tunables;
    engine::GameObject* root = e.CreateGameObject("Level");
    auto* lc = root->AddComponent<LevelCotroller>();

    // The hero: his root is what dashes, retreats and is followed by the camera;
    // the tap handler, tap areas and zones ride along with him.
    engine::GameObject* heroRoot = At(e, "MainFighterParent", root, 0);
    heroRoot->layer = PhysicsLayers::kHero;
    Box(heroRoot, {t.heroBodyWidth, kHeroHeight}, {0, kHeroHeight / 2});
    engine::GameObject* heroObj = At(e, "MainFighter", heroRoot, 0);
    auto* spine = heroObj->AddComponent<engine::skeleton::SkeletonAnimation>();
    spine->dataPath = kHeroSkeleton;
    if (in.heroData) spine->skeletonData = in.heroData;
    if (in.heroSkin) spine->initialSkinName = *in.heroSkin;
    spine->initialAnimation = "idle";
    auto* hero = heroObj->AddComponent<MainFighter>();
    engine::GameObject* glow = At(e, "DamageGlow", heroObj, 0);
    glow->SetActive(false);

    // The tap areas stand on the hero's root, so the strike, the miss and the
    // retreat, which move them onto the hero, leave them where they are. Each
    // box reaches from the hero outward past the screen's edge and is centred
    // on the camera's height, so every tap on a half of the screen lands in an
    // area wherever the hero and the trailing camera stand. The two overlap a
    // little at the hero: no rounding leaves a seam between them there (the
    // side of a tap is the handler's to decide, not the area's).
    const engine::Vec2 tapArea = t.clickZoneSize;
    const float centreX = tapArea.x / 2 - kTapAreaOverlap;
    engine::GameObject* leftClick = At(e, "LeftClickZone", heroRoot, 0);
    leftClick->layer = PhysicsLayers::kDefault;  // the tap's point query sees it
    Box(leftClick, tapArea, {-centreX, t.cameraOffset.y});
    engine::GameObject* rightClick = At(e, "RightClickZone", heroRoot, 0);
    rightClick->layer = PhysicsLayers::kDefault;
    Box(rightClick, tapArea, {centreX, t.cameraOffset.y});

    const float zoneX = t.zoneInnerEdge + t.zoneSize.x / 2;
    engine::GameObject* leftZoneObj = At(e, "LeftTriggerZone", heroRoot, -zoneX, t.zoneSize.y / 2);
    leftZoneObj->layer = PhysicsLayers::kIgnoreRaycast;
    Box(leftZoneObj, t.zoneSize);
    auto* leftZone = leftZoneObj->AddComponent<LeftTriggerZone>();
    engine::GameObject* rightZoneObj = At(e, "RightTriggerZone", heroRoot, zoneX, t.zoneSize.y / 2);
    rightZoneObj->layer = PhysicsLayers::kIgnoreRaycast;
    Box(rightZoneObj, t.zoneSize);
    auto* rightZone = rightZoneObj->AddComponent<RightTriggerZone>();
    // The reach markers stand at each zone's outer edge and move out with the upgrade.
    engine::GameObject* leftRange = At(e, "LeftRangeUpgrade", heroRoot, -(t.zoneInnerEdge + t.zoneSize.x));
    engine::GameObject* rightRange = At(e, "RightRangeUpgrade", heroRoot, t.zoneInnerEdge + t.zoneSize.x);

    engine::GameObject* handlerObj = At(e, "CharacterController", heroRoot, 0);
    auto* handler = handlerObj->AddComponent<MainFighterController>();

    // The spawner and what it places enemies into.
    auto* ec = At(e, "EnemyController", root, 0)->AddComponent<EnemyController>();
    engine::GameObject* spawnL = At(e, "LeftSpawnPoint", root, -LevelCotroller::kSpawnDistance);
    spawnL->AddComponent<LeftSpawn>();
    Box(spawnL, {1, kHeroHeight}, {0, kHeroHeight / 2});
    engine::GameObject* spawnR = At(e, "RightSpawnPoint", root, LevelCotroller::kSpawnDistance);
    spawnR->AddComponent<RightSpawn>();
    Box(spawnR, {1, kHeroHeight}, {0, kHeroHeight / 2});
    engine::GameObject* leftPool = At(e, "LeftPool", root, 0);
    engine::GameObject* rightPool = At(e, "RightPool", root, 0);
    engine::GameObject* deadHolder = At(e, "DeadEnemyHolder", root, 0);

    ec->enemy = EnemyTemplates::Enemy;
    ec->doubleHitEnemy = EnemyTemplates::DoubleHitEnemy;
    ec->boss = EnemyTemplates::Boss;
    ec->bossChildeSave = At(e, "BossChildeSave", root, 0);
    ec->mainFighter = spine;
    ec->mainFighterParent = heroRoot;
    ec->maxEnemyInRow = t.maxEnemyInRow;
    ec->retritSpeed = t.retritSpeed;
    ec->spawns = {spawnL, spawnR};
    ec->leftPool = leftPool;
    ec->rightPool = rightPool;
    ec->leftBossPortal = At(e, "LeftBossPortal", root, -t.bossPortalX);
    ec->rightBossPortal = At(e, "RightBossPortal", root, t.bossPortalX);
    ec->leftClickArea = leftClick;
    ec->rightClickArea = rightClick;
    ec->leftTrigger = leftZoneObj;
    ec->rightTrigger = rightZoneObj;

    // Tutorial markers: an enemy walking in stops at layer 11 (outside the
    // reach) and, in the first tutorial, again at layer 9 inside the left zone.
    for (auto [name, x] : {std::pair{"TutorialStopLeft", -t.tutorialStopX}, std::pair{"TutorialStopRight", t.tutorialStopX}}) {
        engine::GameObject* m = At(e, name, root, x);
        m->layer = PhysicsLayers::kTutorialStop;
        Box(m, {kMarkerWidth, kHeroHeight}, {0, kHeroHeight / 2});
    }
    engine::GameObject* resume = At(e, "TutorialResume", root, -t.tutorialResumeX);
    resume->layer = PhysicsLayers::kTutorialResume;
    Box(resume, {kMarkerWidth, kHeroHeight}, {0, kHeroHeight / 2});

    hero->leftClick = leftClick;
    hero->rightClick = rightClick;
    hero->mainFigter = spine;
    hero->damageGlow = glow;
    HitEffects::AddHeroEffects(e, heroObj, *hero, spine);

    handler->mainFighterSpine = spine;
    handler->mainFighter = heroRoot;
    handler->leftClikcZone = leftClick;
    handler->rightClickZone = rightClick;
    handler->leftSpawn = spawnL;
    handler->rightSpawn = spawnR;
    handler->deadEmenyHolder = deadHolder;
    handler->missAnimation = HitEffects::AddMissEffect(e, heroRoot);

    auto* watchdog = At(e, "ClickZonesController", root, 0)->AddComponent<ClickZonesController>();
    watchdog->mainFighterSpine = spine;
    watchdog->mainFighter = heroRoot;

    lc->startPosition = heroRoot;
    lc->MainFighterParent = heroRoot;
    lc->enemyController = ec;
    lc->mainFighterScript = hero;
    lc->mainFighter = hero;
    lc->spawns = {spawnL, spawnR};
    lc->clickZones = {leftClick, rightClick};
    lc->enemyPools = {leftPool, rightPool};
    lc->leftTriggerZone = leftZone;
    lc->rightTriggerZone = rightZone;
    lc->leftRangeUpgrade = leftRange;
    lc->rightRangeUpgrade = rightRange;
    lc->characterController = handler;
    return root;
}

}  // namespace game
