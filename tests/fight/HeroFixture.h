// The enemy scene plus everything the hero's code reaches: the two zones
// (their lists filled by hand), a camera over the origin, the fight HUD, the
// screens with the tutorial overlay and the options, the tap handler on the
// hero's root, the hero's vitals on its skeleton, the idle watchdog and
// recorders for both analytics services.
#pragma once

#include <string>

#include "EnemySceneFixture.h"
#include "analytics/FirebaseAnalyticsEvents.h"
#include "fight/ClickZonesController.h"
#include "fight/LeftTriggerZone.h"
#include "fight/MainFighter.h"
#include "fight/MainFighterController.h"
#include "fight/RightTriggerZone.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/ParticleSystem.h"
#include "platform/Text.h"
#include "platform/analytics_sdk/FirstAnalyticsRecorder.h"
#include "platform/analytics_sdk/SecondAnalyticsRecorder.h"
#include "hud/GameplayUI.h"
#include "progression/Options.h"
#include "save/SaveSystem.h"
#include "hud/Tutorial.h"
#include "progression/UIController.h"

namespace hero_test {

using enemy_test::kDt;

// Builds the hero's surroundings on top of the enemy scene and fills by hand the references his
// code follows. A test usually places enemies, taps, runs frames and then reads the animation
// names or the recorders. The pointers only observe objects owned by the engine.
struct HeroFixture : enemy_test::EnemySceneFixture {
    // Screen pixels left and right of the hero (the camera looks at x = 0).
    static constexpr engine::Vec3 kLeftTap{300, 540, 0};
    static constexpr engine::Vec3 kRightTap{1600, 540, 0};
    // The middle of the screen, on the line between the two sides. These fixed pixels suit a hero
    // still at the origin; TapBeside serves after he has moved.
    static constexpr engine::Vec3 kCentreTap{960, 540, 0};

    // Both recorders are installed while the fixture is constructed, so they are in place before
    // SetUp creates the analytics component.
    engine::analytics::FirstAnalyticsRecorder& first =
        engine::Services::Install<engine::analytics::FirstAnalyticsRecorder>(e.services().firstAnalytics);
    engine::analytics::SecondAnalyticsRecorder& second =
        engine::Services::Install<engine::analytics::SecondAnalyticsRecorder>(e.services().secondAnalytics);

    LeftTriggerZone* leftZone = nullptr;
    RightTriggerZone* rightZone = nullptr;
    GameplayUI* hud = nullptr;
    UIController* ui = nullptr;
    Tutorial* tutorial = nullptr;
    Options* options = nullptr;
    MainFighterController* mfc = nullptr;
    MainFighter* mf = nullptr;
    ClickZonesController* idle = nullptr;
    engine::Animator* missEffect = nullptr;
    engine::skeleton::SkeletonAnimation* heroSpine = nullptr;
    engine::GameObject* deadHolder = nullptr;

    void SetUp() override {
        // Has to run first: the level, the hero, his skeleton object and both controllers used
        // below come from the base scene.
        enemy_test::EnemySceneFixture::SetUp();
        // The analytics class keeps static state that outlives a test, so it is cleared before a
        // new component is created.
        QV::FirebaseAnalytics::FirebaseAnalyticsEvents::ResetForTests();
        e.CreateGameObject("FirebaseAnalytics")->AddComponent<QV::FirebaseAnalytics::FirebaseAnalyticsEvents>();
        // Static as well; a win or defeat in an earlier test would otherwise still be in force.
        GameController::GameState = gameState::playing;
        // From here to the enemy controller the fields get by hand what a level load would give
        // them, with -1 for a level without a boss.
        gc->level = level;
        gc->canClick = true;
        gc->misses = GameController::kStartMisses;
        gc->bossLives = -1;
        gc->enemyController = ec;
        heroSpine = heroSkeletonObject->GetComponent<engine::skeleton::SkeletonAnimation>();

        e.CreateGameObject("Camera")->AddComponent<engine::Camera>();
        leftZone = e.CreateGameObject("LeftZone", level)->AddComponent<LeftTriggerZone>();
        rightZone = e.CreateGameObject("RightZone", level)->AddComponent<RightTriggerZone>();
        deadHolder = e.CreateGameObject("DeadEnemies", level);
        // The HUD comes before the screens because BuildScreens hands the HUD pointer on to the UI
        // controller.
        BuildHud();
        BuildScreens();

        // The tap handler sits on the hero's root, while his vitals further down go on the
        // skeleton object. Both share the same skeleton and the same click areas.
        mfc = hero->AddComponent<MainFighterController>();
        mfc->mainFighterSpine = heroSpine;
        mfc->mainFighter = hero;
        mfc->leftClikcZone = ec->leftClickArea;
        mfc->rightClickZone = ec->rightClickArea;
        mfc->deadEmenyHolder = deadHolder;
        missEffect = e.CreateGameObject("MissEffect", level)->AddComponent<engine::Animator>();
        mfc->missAnimation = missEffect;

        mf = heroSkeletonObject->AddComponent<MainFighter>();
        mf->mainFigter = heroSpine;
        mf->leftClick = ec->leftClickArea;
        mf->rightClick = ec->rightClickArea;
        gc->mainFighter = mf;

        idle = e.CreateGameObject("ClickZones", level)->AddComponent<ClickZonesController>();
        idle->mainFighterSpine = heroSpine;
        idle->mainFighter = hero;
        // One frame lets the new components start, now that their references are filled.
        Frames(1);
    }

    void TearDown() override {
        // Cleared before the base scene goes, so that nothing of this test's analytics reaches the
        // next one.
        QV::FirebaseAnalytics::FirebaseAnalyticsEvents::ResetForTests();
        enemy_test::EnemySceneFixture::TearDown();
    }

    engine::Text* Label(const char* name, engine::GameObject* parent) {
        return e.CreateGameObject(name, parent)->AddComponent<engine::Text>();
    }

    void BuildHud() {
        engine::GameObject* root = e.CreateGameObject("GameplayUI");
        hud = root->AddComponent<GameplayUI>();
        hud->lifeText = Label("LifeText", root);
        hud->enemyNumberText = Label("EnemyNumberText", root);
        hud->coinsText = Label("CoinsText", root);
        engine::GameObject* combo = e.CreateGameObject("Combo", root);
        hud->comboObject = combo;
        hud->comboStrikeText = Label("ComboStrikeText", combo);
        hud->comboText = Label("ComboText", combo);
        // Six combo steps with distinct looks: red runs from 0 to 0.5 and the scale from 1.0 to
        // 1.5, so a test can tell from the label which step was applied.
        for (int i = 0; i < 6; ++i) {
            hud->comboColors.push_back({0.1f * static_cast<float>(i), 0.5f, 1, 1});
            hud->comboScale.push_back(1 + 0.1f * static_cast<float>(i));
        }
        for (int i = 0; i < 10; ++i) hud->lives.push_back(e.CreateGameObject("Life" + std::to_string(i), root));
        // Twenty icons, one for each miss a level starts with.
        for (int i = 0; i < 20; ++i) hud->misses.push_back(e.CreateGameObject("Miss" + std::to_string(i), root));
        hud->settingsButton = e.CreateGameObject("Settings", root)->AddComponent<engine::Button>();
        gc->gameplayUI = hud;
    }

    void BuildScreens() {
        engine::GameObject* root = e.CreateGameObject("Screens");
        ui = root->AddComponent<UIController>();
        ui->gameplay = hud;
        tutorial = root->AddComponent<Tutorial>();
        tutorial->firstTutorial3 = e.CreateGameObject("FirstTutorial3", root);
        ui->tutorialUI = tutorial;
        options = root->AddComponent<Options>();
        options->soundOn = false;
        ui->optionsScript = options;
        engine::GameObject* failed = e.CreateGameObject("LevelFailed", root);
        // Hidden from the start, so that finding it active later means something opened it.
        failed->SetActive(false);
        ui->levelFilded = failed;
    }

    // Chooses the template in Place and whether the double-hit flags are set.
    enum class Kind { normal, doubleHit, boss };

    // An enemy standing at x on its side, listed in that side's zone and
    // spawned list, flagged as the spawner flags its kind. It does not walk:
    // nothing starts its walking routine.
    Enemy* Place(int side, float x, Kind kind = Kind::normal) {
        const engine::Engine::Template t = kind == Kind::boss        ? game::EnemyTemplates::Boss
                                           : kind == Kind::doubleHit ? game::EnemyTemplates::DoubleHitEnemy
                                                                     : game::EnemyTemplates::Enemy;
        // Side 0 is the left and any other value the right. The enemy is parented to that side's
        // pool, so x is measured from the pool object.
        engine::GameObject* o = e.Instantiate(t, (side == 0 ? ec->leftPool : ec->rightPool).get());
        o->localPosition = {x, 0, 0};
        Enemy* enemy = o->GetComponent<Enemy>();
        enemy->spawn = side;
        // Sets both flags together; the other kinds keep what their template gives them.
        if (kind == Kind::doubleHit) enemy->doubleHitEnemy = enemy->twoDamageNeeded = true;
        (side == 0 ? static_cast<EnemyRangeZone*>(leftZone) : rightZone)->enemiesInZone.push_back(enemy);
        (side == 0 ? ec->leftSpawnEnemies : ec->rightSpawnEnemies).push_back(o);
        // The enemy now stands in two lists, as a component in the zone and as an object in the
        // spawned list, so code that reads either one finds it.
        return enemy;
    }

    // Calls the handler directly, without the input manager. The object passed is the left click
    // area for both sides, so only the pixel position tells one tap from another.
    void Tap(engine::Vec3 pixels) { mfc->InputManager_OnPress(pixels, ec->leftClickArea.get()); }
    // A tap two units beside the hero's root, wherever the dashes took him.
    void TapBeside(int side) {
        // With the hero at x = 8, side 1 aims at x = 10 in the world. The main camera turns that
        // into pixels, so the tap stays beside him wherever the view is.
        const engine::Vec3 at = hero->position() + engine::Vec3{side == 0 ? -2.0f : 2.0f, 0, 0};
        Tap(engine::Camera::main->WorldToScreenPoint(at));
    }
    std::string HeroAnimation() const { return heroSpine->AnimationName(); }
    static std::string AnimationOf(const Enemy* enemy) {
        auto* s = enemy->gameObject().GetComponent<engine::skeleton::SkeletonAnimation>();
        // An enemy without a skeleton gives an empty name, so a comparison fails cleanly and no
        // null pointer is followed.
        return s ? s->AnimationName() : std::string();
    }
};

}  // namespace hero_test
