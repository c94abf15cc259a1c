// Building the game scene.
#include "game/screens/GameScene.h"

#include "analytics/FirebaseAnalyticsEvents.h"
#include "analytics/FirebaseSDKInit.h"
#include "ads/QV_AdMob_Manager.h"
#include "fight/CameraFollow.h"
#include "fight/GameController.h"
#include "fight/InputManager.h"
#include "fight/LevelData.h"
#include "game/adpanels/AdRewardFeedback.h"
#include "game/adpanels/AdScene.h"
#include "game/arena/ArenaRun.h"
#include "game/authored/AuthoredData.h"
#include "game/controls/FightCue.h"
#include "game/controls/FightPause.h"
#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneScreens.h"
#include "game/screens/GameSceneUi.h"
#include "game/outfits/HeroOutfits.h"
#include "game/screens/HitEffects.h"
#include "game/controls/LevelBanner.h"
#include "game/session/LevelStarter.h"
#include "game/screens/LevelTemplate.h"
#include "game/screens/QuitConfirm.h"
#include "game/scenery/SceneryData.h"
#include "game/scenery/SceneryStage.h"
#include "game/scenery/SceneryTemplates.h"
#include "game/screens/ScreenNavigation.h"
#include "game/controls/TutorialControls.h"
#include "platform/Camera.h"
#include "platform/AudioSystem.h"
#include "platform/Canvas.h"
#include "platform/PanelNavigation.h"
#include "platform/Services.h"
#include "platform/skeleton/SkeletonCache.h"
#include "hud/GameplayUI.h"
#include "save/SaveSystem.h"
#include "hud/Tutorial.h"
#include "progression/UIController.h"
#include "progression/UIControllerHooks.h"
#include "progression/Wardrobe.h"
#include "sound/SoundController.h"
#include "support/CameraShake.h"
#include "support/ComfortSettings.h"
#include "support/VolumeSettings.h"

namespace game {

using engine::GameObject;

namespace {

// The controller is created after the screens and their scripts (creation
// order is update order, which recorded runs keep), so the scene's own
// scripts that use it are handed it here, once it exists.
void HandController(GameController& gc, GameObject& canvas, GameObject& scripts, const GameScene::Parts& parts,
                    UIController& screens) {
    // One Ref is copied into each script and into the press handler. Every receiver is looked up
    // first and skipped when absent, so a scene lacking one of them still gets the others wired.
    const engine::Ref<GameController> ref = &gc;
    if (auto* banner = canvas.GetComponent<LevelBanner>()) banner->controller = ref;
    if (parts.tutorial)
        if (auto* cue = parts.tutorial->gameObject().GetComponent<FightCue>()) {
            // FightPause::settings is copied at this moment, so whatever fills it has to run
            // before HandController; a later change to the field would not reach the cue.
            cue->controller = ref;
            if (parts.pause) cue->settings = parts.pause->settings;
        }
    if (parts.tutorialControls) parts.tutorialControls->controller = ref;
    if (auto* feedback = scripts.GetComponent<AdRewardFeedback>()) feedback->controller = ref;
    if (parts.pause) parts.pause->controller = ref;
    if (parts.arena) parts.arena->controller = ref;
    if (Wardrobe* w = screens.wardrobeScript.get()) w->controller = ref;
    // The Ref is captured by value and tested at each press, so a press that arrives once the
    // controller is gone does nothing.
    ui::OnPress(parts.buttons.completeNext.get(), [ref] {
        if (ref) ref->FindNextLevel();
    });
}

}  // namespace

std::optional<GameScene::Parts> GameScene::Build(engine::Engine& e, const std::string& authoredDir,
                                                 std::shared_ptr<QV::Sound::Data::AudioContainer> catalogue,
                                                 int startLevel, std::string& error, bool scenery) {
    // Reading comes before any object is created, so bad authored data returns with `error` filled
    // and the engine's scene untouched. The overload below then does all the assembly.
    const auto data = AuthoredData::Read(authoredDir, scenery, error);
    if (!data) return std::nullopt;
    return Build(e, *data, std::move(catalogue), startLevel, error, scenery);
}

// Works in three stages. Skeletons and style are settled first, then the world, canvases and
// screens are built while `parts` fills up, and the controller comes last and is handed to the
// scripts that wait for it. Several steps read what an earlier one stored in `parts` or in the
// UIController, so check both before moving a call.
std::optional<GameScene::Parts> GameScene::Build(engine::Engine& e, const AuthoredData& data,
                                                 std::shared_ptr<QV::Sound::Data::AudioContainer> catalogue,
                                                 int startLevel, std::string& error, bool scenery) {
    const std::string& authoredDir = data.dir;
    // The characters' skeleton files sit in the same folder as the levels.
    engine::skeleton::SkeletonCache::SetRoot(authoredDir);
    // Read now, once: a figure whose file fails would otherwise log a line
    // and stand unanimated through the whole fight.
    for (const char* file : LevelTemplate::kSkeletonFiles)
        if (!engine::skeleton::SkeletonCache::TryLoad(file, &error)) return std::nullopt;
    // The hero with a skin for each outfit; the fight, the title and the screens' figures share it.
    const auto hero = HeroOutfits::Dress(*engine::skeleton::SkeletonCache::Load(LevelTemplate::kHeroSkeleton), data.outfits);
    const Tunables& t = data.tunables;
    ui::Style style;
    style.theme = data.theme;
    if (comfort::Switches::Read(e.services().settings()).largeText) style.textScale = style.theme.largeTextScale;
    // Has to precede the builders below: they copy colours and type sizes into their labels as
    // they create them.
    ui::CurrentStyle() = style;
    const std::vector<Level>& levels = data.levels;
    const std::vector<Backdrop>& scenes = data.scenery;

    Parts parts;
    // The top-level objects below take this one as parent, so the caller holds the scene through
    // `parts.root`.
    GameObject* root = e.CreateGameObject("Game");
    parts.root = root;

    GameObject* camObj = e.CreateGameObject("Main Camera", root);
    // The start position and the follower's offset come from the same tunable, so a change to
    // cameraOffset moves both.
    camObj->localPosition = t.cameraOffset;
    // The menus' sky; a level's backdrop colours it while it shows.
    camObj->AddComponent<engine::Camera>()->backgroundColor = {0.16f, 0.20f, 0.33f, 1};
    camObj->AddComponent<CameraShake>();
    auto* follow = camObj->AddComponent<CameraFollow>();
    follow->offset = t.cameraOffset;
    follow->smoothSpeed = t.cameraSmoothSpeed;

    GameObject* backdrops = e.CreateGameObject("Backgrounds", root);
    std::vector<engine::Ref<GameObject>> backgrounds;
    // The number of backdrops comes from the tunables, not from the scenery list, and each index
    // is kept even without scenery. With a count of 5 and 3 scenes, Background0 to Background2 get
    // a SceneryStage while 3 and 4 stay bare objects; scenes past the count are not used.
    for (int i = 0; i < t.backgroundsCount; ++i) {
        GameObject* b = e.CreateGameObject("Background" + std::to_string(i), backdrops);
        b->SetActive(false);
        if (scenery && i < static_cast<int>(scenes.size())) {
            auto* stage = b->AddComponent<SceneryStage>();
            stage->backdrop = SceneryTemplates::Make(scenes[static_cast<std::size_t>(i)]);
            stage->sky = scenes[static_cast<std::size_t>(i)].sky;
        }
        backgrounds.push_back(b);
    }

    auto* sound = e.CreateGameObject("SoundController", root)->AddComponent<QV::Sound::SoundController>();
    // A null catalogue leaves the audioData the component was constructed with, instead of
    // overwriting it with null.
    if (catalogue) sound->audioData = std::move(catalogue);
    // The volumes the player left, before anything plays.
    volume::Apply(e.audio().mixer(), volume::Levels::Read(e.services().settings()));
    e.CreateGameObject("InputManager", root)->AddComponent<InputManager>();
    GameObject* analytics = e.CreateGameObject("Analytics", root);
    analytics->AddComponent<QV::FirebaseAnalytics::FirebaseAnalyticsEvents>();
    analytics->AddComponent<QV::FirebaseAnalytics::FirebaseSDKInit>();

    GameObject* canvasObj = e.CreateGameObject("Canvas", root);
    canvasObj->AddComponent<engine::Canvas>();
    // Over the fight and its HUD, under the screens: settings opened in a
    // tutorial cover its hint (and take the touches its overlays would).
    GameObject* overlayObj = e.CreateGameObject("TutorialCanvas", root);
    overlayObj->AddComponent<engine::Canvas>()->sortingOrder = 3;

    auto* screens = e.CreateGameObject("UIController", root)->AddComponent<UIController>();
    UIControllerHooks::Install(*screens);
    parts.screens = screens;
    parts.hud = screens::BuildHud(e, canvasObj, t);
    // BuildArena finds the HUD through this field to hang its wave label on the enemies badge, so
    // it is set before that call.
    screens->gameplay = parts.hud;
    screens::BuildFightPanels(e, canvasObj, *screens, *parts.hud);
    screens->survivalTextAnim = HitEffects::AddSurvivalBanner(e, canvasObj);
    GameObject* screensCanvas = e.CreateGameObject("ScreensCanvas", root);
    // Must stay higher than the tutorial canvas's 3 for the screens to cover its overlays.
    screensCanvas->AddComponent<engine::Canvas>()->sortingOrder = 5;
    GameObject* scripts = e.CreateGameObject("ScreenScripts", root);
    auto* pause = scripts->AddComponent<FightPause>();
    parts.pause = pause;
    // The last flag is true just for startLevel 0; a positive level and kNoTitle (-1) both pass
    // false. This assignment replaces the whole of `parts.buttons`, so builders that add buttons
    // of their own, as BuildArena does, have to come after it.
    parts.buttons = BuildScreensAroundFight(e, screensCanvas, scripts, *screens, *parts.hud,
                                            {&levels, &data.tracks, &data.outfits, hero, pause, startLevel == 0});
    // BuildArena looks for the map, the HUD and the failed panel in the UIController and skips
    // whichever is null. Called before they exist, it would leave out its buttons, wave label or
    // result table without any error.
    parts.arena = screens::BuildArena(e, scripts, *screens, data.arena, parts.buttons);
    if (!AdScene::Build(e, root, scripts, authoredDir, *screens, parts.buttons, error)) return std::nullopt;
    // On the title the HUD waits for the first level.
    if (startLevel == 0) parts.hud->gameObject().SetActive(false);
    screens::BuildTutorial(e, overlayObj, *screens);
    // BuildTutorial hands back its result through `tutorialUI`, so both reads follow it. When that
    // is null both parts stay empty and HandController passes over them.
    parts.tutorial = screens->tutorialUI;
    parts.tutorialControls = screens->tutorialUI ? screens->tutorialUI->gameObject().GetComponent<TutorialControls>() : nullptr;

    auto* gc = e.CreateGameObject("GameController", root)->AddComponent<GameController>();
    gc->backgrounds = backgrounds;
    // The template gets the dressed hero, not the plain one from the cache, so the fight has a
    // skin for each outfit.
    gc->levelInstance = LevelTemplate::Make(t, hero);
    gc->gameplayUI = parts.hud;
    gc->levels = LevelData::Groups(levels);
    // The next-level refusal, above the complete panel's Next button.
    GameObject* starsInfo = ui::Decal(e, "StarsInfo", canvasObj, {330, -180}, {420, 70}, ui::Colors().danger);
    ui::Label(e, "Text", starsInfo, {0, 0}, "More stars needed", ui::Type().caption);
    gc->starsInfo = starsInfo;
    gc->starsInfo->SetActive(false);
    parts.controller = gc;
    // Reads the tutorial, its controls, the pause, the arena and the Next button out of `parts`.
    // One filled in after this call would leave its script without a controller, and nothing would
    // report it.
    HandController(*gc, *canvasObj, *scripts, parts, *screens);

    // Takes `parts` as a whole, so it runs once the controller and all the screens are in it.
    AddScreenNavigation(parts);
    // The HUD's "II" button, made by BuildHud, serves as the pause button.
    pause->pauseButton = parts.hud->settingsButton;
    QuitConfirm::Build(e, root, pause);

    // Both 0 (the title) and kNoTitle (-1) skip this. The two fields are set after AddComponent
    // returns, so nothing that runs during the add can rely on them.
    if (startLevel > 0) {
        auto* starter = e.CreateGameObject("LevelStarter", root)->AddComponent<LevelStarter>();
        starter->level = startLevel;
        starter->controller = gc;
    }
    return parts;
}

// These are statics, which outlive a scene. A new class-wide value needs its own line here, or a
// second game in the process starts with the first one's. The UI style and the skeleton folder are
// not listed because Build sets them anew.
void GameScene::ResetProcessState() {
    GameController::GameState = gameState::playing;
    // Replaces the record held in memory with a default one.
    SaveSystem::currentSaveData = ::SaveData{};
    SaveSystem::developerMode = false;
    QV::FirebaseAnalytics::FirebaseAnalyticsEvents::ResetForTests();
    Qorvell::AdsSystem::QV_AdMob_Manager::ResetForTests();
}

std::optional<engine::Vec2> GameScene::ScreenCenter(const engine::GameObject& uiObject) {
    return engine::PanelNavigation::ScreenCentre(uiObject);
}

}  // namespace game
