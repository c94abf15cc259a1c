// Building the game scene.
#include "game/GameScene.h"

#include <stdexcept>

#include "analytics/FirebaseAnalyticsEvents.h"
#include "analytics/FirebaseSDKInit.h"
#include "ads/QV_AdMob_Manager.h"
#include "fight/CameraFollow.h"
#include "fight/GameController.h"
#include "fight/InputManager.h"
#include "fight/LevelData.h"
#include "fight/QVTimerScript.h"
#include "game/AdScene.h"
#include "game/GameSceneScreens.h"
#include "game/GameSceneUi.h"
#include "game/LevelStarter.h"
#include "game/LevelTemplate.h"
#include "game/TutorialControls.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/UiRect.h"
#include "platform/skeleton/SkeletonCache.h"
#include "hud/GameplayUI.h"
#include "hud/LevelComplete.h"
#include "progression/Options.h"
#include "save/SaveSystem.h"
#include "hud/Tutorial.h"
#include "progression/UIController.h"
#include "sound/SoundController.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Full-screen size in canvas units. Positions below are offsets from the centre, so x runs from
// -960 to 960 and y from -540 to 540.
constexpr Vec2 kScreen{1920, 1080};

// Builds the widgets under one "Gameplay" object and stores each in the GameplayUI component it
// returns. That single object is what Build switches off to hide the whole HUD.
GameplayUI* BuildHud(engine::Engine& e, GameObject* canvas, const Tunables& t) {
    GameObject* hudObj = ui::Rect(e, "Gameplay", canvas, {0, 0}, kScreen);
    auto* hud = hudObj->AddComponent<GameplayUI>();
    hud->comboColors = t.comboColors;
    hud->comboScale = t.comboScale;
    hud->lifeText = ui::Label(e, "LifeText", hudObj, {-860, 480}, "3");
    GameObject* livesRow = ui::Rect(e, "Lives", hudObj, {-600, 480}, {500, 50});
    // Ten icons 50 apart run from x = -225 to 225, centred in the 500-wide row. They start
    // inactive, so ten is the most lives this row can show.
    for (int i = 0; i < 10; ++i) {
        GameObject* m = ui::Panel(e, "Life", livesRow, {-225.0f + 50 * i, 0}, {40, 40}, {0.9f, 0.1f, 0.1f, 1});
        // The icon must not catch touches, or a tap landing on it would not reach the fight.
        m->GetComponent<engine::Graphic>()->raycastTarget = false;
        m->SetActive(false);
        hud->lives.push_back(m);
    }
    GameObject* missRow = ui::Rect(e, "Misses", hudObj, {0, 480}, {800, 30});
    // One icon for each miss the controller starts with, so the row follows kStartMisses. Unlike
    // the lives they start active. At 40 apart from x = -380, the 800-wide row has room for 20.
    for (int i = 0; i < GameController::kStartMisses; ++i) {
        GameObject* m = ui::Panel(e, "Miss", missRow, {-380.0f + 40 * i, 0}, {30, 30}, {1, 1, 1, 1});
        m->GetComponent<engine::Graphic>()->raycastTarget = false;
        hud->misses.push_back(m);
    }
    hud->enemyNumber = ui::Rect(e, "EnemyNumber", hudObj, {700, 480}, {300, 80});
    hud->enemyNumberText = ui::Label(e, "EnemyNumberText", hud->enemyNumber.get(), {0, 0}, "0");
    // The timer has the same place and size as the enemy counter, so it starts hidden; with both
    // active they would overlap.
    hud->timerObj = ui::Rect(e, "Timer", hudObj, {700, 480}, {300, 80});
    hud->timerObj->SetActive(false);
    hud->comboObject = ui::Rect(e, "Combo", hudObj, {0, 300}, {400, 160});
    hud->comboStrikeText = ui::Label(e, "ComboStrikeText", hud->comboObject.get(), {0, 30}, "0", 72);
    hud->comboText = ui::Label(e, "ComboText", hud->comboObject.get(), {0, -40}, "COMBO", 36);
    hud->coinsText = ui::Label(e, "CoinsText", hudObj, {860, 400}, "0");
    hud->settingsButton = ui::ButtonAt(e, "SettingsButton", hudObj, {880, 480}, {100, 100}, "II");
    return hud;
}

// One overlay: a dim full-screen panel (it takes the touches meant for the
// fight) with its message and close button; inactive until a tutorial shows it.
GameObject* Overlay(engine::Engine& e, GameObject* parent, const char* name, const std::string& message,
                    engine::Ref<engine::Button>& button) {
    // The panel is created active and switched off only after its label and button are in place.
    // The button goes back through the reference parameter, so each caller chooses the field that
    // keeps it.
    GameObject* o = ui::Panel(e, name, parent, {0, 0}, kScreen, {0, 0, 0, 0.5f});
    ui::Label(e, "Message", o, {0, 100}, message);
    button = ui::ButtonAt(e, "CloseButton", o, {0, -200}, {360, 120}, "OK");
    o->SetActive(false);
    return o;
}

// Puts the Tutorial and its TutorialControls on the same object: Build later finds the controls by
// asking the tutorial's object for them, so they must stay together. The overlays keep their
// panels in Tutorial and their close buttons in TutorialControls.
void BuildTutorial(engine::Engine& e, GameObject* canvas, UIController& screens) {
    GameObject* obj = ui::Rect(e, "Tutorial", canvas, {0, 0}, kScreen);
    auto* tut = obj->AddComponent<Tutorial>();
    auto* controls = obj->AddComponent<TutorialControls>();
    controls->tutorial = tut;
    tut->firstTutorial1 = Overlay(e, obj, "FirstTutorial1", "An enemy comes!", controls->firstTutorial1Button);
    tut->firstTutorial2 = Overlay(e, obj, "FirstTutorial2", "He is in reach now", controls->firstTutorial2Button);
    // The last step is only a hint: it lets the tap through to the fight.
    tut->firstTutorial3 = ui::Rect(e, "FirstTutorial3", obj, {-480, 0}, {600, 200});
    ui::Label(e, "Message", tut->firstTutorial3.get(), {0, 0}, "Tap the left side");
    tut->firstTutorial3->SetActive(false);
    tut->secondTutorial1 = Overlay(e, obj, "SecondTutorial1", "This one takes two hits", controls->secondTutorial1Button);
    tut->timerTutorial = Overlay(e, obj, "TimerTutorial", "Survive until the time runs out", controls->timerTutorialButton);
    tut->bossTutorial = Overlay(e, obj, "BossTutorial", "Knock the boss down", controls->bossTutorialButton);
    screens.tutorialUI = tut;
}

// Fills the UIController's fields with the loading, win and failed panels, the survival timer and
// the options. The HUD must exist already, because the countdown is parented to its timer panel.
void BuildScreens(engine::Engine& e, GameObject* canvas, UIController& screens, GameplayUI& hud) {
    screens.loading = ui::Panel(e, "Loading", canvas, {0, 0}, kScreen, {0, 0, 0, 1});
    ui::Label(e, "Text", screens.loading.get(), {0, 0}, "LOADING...", 64);
    screens.loading->SetActive(false);

    GameObject* complete = ui::Panel(e, "LevelComplete", canvas, {0, 0}, {1000, 700}, {0.1f, 0.3f, 0.1f, 1});
    auto* lc = complete->AddComponent<LevelComplete>();
    for (int i = 0; i < 3; ++i) {
        // The three stars stand at x = -200, 0 and 200 and start inactive, so the panel opens with
        // none earned.
        GameObject* s = ui::Rect(e, "Star", complete, {-200.0f + 200 * i, 200}, {150, 150});
        s->SetActive(false);
        lc->stars.push_back(s);
    }
    screens.levelCoins = ui::Label(e, "LevelCoins", complete, {0, 20}, "0");
    screens.levelIncome = ui::Label(e, "LevelIncome", complete, {0, -60}, "0");
    screens.comboCoins = ui::Label(e, "ComboCoins", complete, {0, -140}, "0");
    // The rewarded-ad button waits for the ads: until then it is not shown.
    lc->adButton = ui::ButtonAt(e, "DoubleReward", complete, {0, -160}, {200, 80}, "x2");
    // The button's own object is switched off as well as the panel, so showing the panel later
    // does not bring the button with it.
    lc->adButton->gameObject().SetActive(false);
    complete->SetActive(false);
    screens.levelComplete = complete;
    screens.levelCompeteScript = lc;

    screens.levelFilded = ui::Panel(e, "LevelFailed", canvas, {0, 0}, {1000, 700}, {0.3f, 0.1f, 0.1f, 1});
    ui::Label(e, "Message", screens.levelFilded.get(), {0, 100}, "Defeated");
    screens.levelFilded->SetActive(false);

    // The countdown's digits live in the HUD's timer panel, shown on survival levels only.
    GameObject* timerObj = ui::Rect(e, "SurvivalTimer", hud.timerObj.get(), {0, 0}, {300, 80});
    auto* timer = timerObj->AddComponent<QVTimerScript>();
    // Pointers to the timer's four fields let one loop fill them in reading order, minutes then
    // seconds, at x = -90, -30, 30 and 90. Reordering this list would swap digits on the screen.
    engine::Ref<engine::Text>* digits[] = {&timer->firstMinute, &timer->secondMinute, &timer->firstSecond,
                                           &timer->secondSecond};
    for (int i = 0; i < 4; ++i) *digits[i] = ui::Label(e, "Digit", timerObj, {-90.0f + 60 * i, 0}, "0");
    screens.timerScripts = timer;

    screens.optionsScript = e.CreateGameObject("Options", canvas)->AddComponent<Options>();
}

}  // namespace

// Reads the skeletons, tunables, upgrades and levels before creating any object, so a bad file
// among them returns nullopt with the reason in `error` and adds nothing to the scene. After that
// the order follows the dependencies: canvases, HUD, screens, ads, tutorial, then the controller
// that is handed the results. A startLevel of 0 or less opens on the title; a positive one goes
// straight to that level.
std::optional<GameScene::Parts> GameScene::Build(engine::Engine& e, const std::string& authoredDir,
                                                 std::shared_ptr<QV::Sound::Data::AudioContainer> catalogue,
                                                 int startLevel, std::string& error) {
    // The characters' skeleton files sit in the same folder as the levels.
    engine::skeleton::SkeletonCache::SetRoot(authoredDir);
    // Read now, once: a figure whose file fails would otherwise log a line
    // and stand unanimated through the whole fight.
    for (const char* file : LevelTemplate::kSkeletonFiles)
        if (!engine::skeleton::SkeletonCache::TryLoad(file, &error)) return std::nullopt;
    // The tunables come before the levels because LoadFile needs backgroundsCount.
    Tunables t;
    if (!Tunables::Load(authoredDir + "/tunables.json", t, error)) return std::nullopt;
    UpgradeTracks tracks;
    if (!UpgradeTracks::Load(authoredDir + "/upgrades.json", tracks, error)) return std::nullopt;
    std::vector<Level> levels;
    // LoadFile reports a failure by throwing, unlike the loaders above; it is turned into the same
    // nullopt and error text here, so callers have one way to check.
    try {
        levels = LevelData::LoadFile(authoredDir + "/levels.json", t.backgroundsCount);
    } catch (const std::exception& ex) {
        error = ex.what();
        return std::nullopt;
    }

    Parts parts;
    // Everything the scene creates hangs below this object, directly or through a parent, so the
    // root handed back in Parts reaches the whole scene.
    GameObject* root = e.CreateGameObject("Game");
    parts.root = root;

    GameObject* camObj = e.CreateGameObject("Main Camera", root);
    // The camera starts at the same offset that CameraFollow is given below; change both together.
    camObj->localPosition = t.cameraOffset;
    camObj->AddComponent<engine::Camera>();
    auto* follow = camObj->AddComponent<CameraFollow>();
    follow->offset = t.cameraOffset;
    follow->smoothSpeed = t.cameraSmoothSpeed;

    GameObject* backdrops = e.CreateGameObject("Backgrounds", root);
    std::vector<engine::Ref<GameObject>> backgrounds;
    // Backdrops are created inactive and kept in index order, one for each of backgroundsCount,
    // the same count the levels were loaded against.
    for (int i = 0; i < t.backgroundsCount; ++i) {
        GameObject* b = e.CreateGameObject("Background" + std::to_string(i), backdrops);
        b->SetActive(false);
        backgrounds.push_back(b);
    }

    auto* sound = e.CreateGameObject("SoundController", root)->AddComponent<QV::Sound::SoundController>();
    // Without a catalogue the controller keeps the audioData it was created with. The pointer is
    // moved, so `catalogue` is empty from here on.
    if (catalogue) sound->audioData = std::move(catalogue);
    e.CreateGameObject("InputManager", root)->AddComponent<InputManager>();
    GameObject* analytics = e.CreateGameObject("Analytics", root);
    analytics->AddComponent<QV::FirebaseAnalytics::FirebaseAnalyticsEvents>();
    analytics->AddComponent<QV::FirebaseAnalytics::FirebaseSDKInit>();

    GameObject* canvasObj = e.CreateGameObject("Canvas", root);
    canvasObj->AddComponent<engine::Canvas>();
    GameObject* overlayObj = e.CreateGameObject("TutorialCanvas", root);
    // Higher orders draw on top: the tutorial overlays at 10 cover the screens at 5, so an overlay
    // can take touches before either the screens or the fight.
    overlayObj->AddComponent<engine::Canvas>()->sortingOrder = 10;

    auto* screens = e.CreateGameObject("UIController", root)->AddComponent<UIController>();
    parts.screens = screens;
    parts.hud = BuildHud(e, canvasObj, t);
    screens->gameplay = parts.hud;
    BuildScreens(e, canvasObj, *screens, *parts.hud);
    GameObject* screensCanvas = e.CreateGameObject("ScreensCanvas", root);
    screensCanvas->AddComponent<engine::Canvas>()->sortingOrder = 5;
    GameObject* scripts = e.CreateGameObject("ScreenScripts", root);
    // The pointers to levels and tracks refer to locals of this function, so they are valid only
    // until Build returns. The last value is true when the game opens on the title.
    parts.buttons = BuildScreensAroundFight(e, screensCanvas, scripts, *screens, *parts.hud,
                                            {&levels, &tracks, startLevel <= 0});
    // Takes parts.buttons, so it must follow the screens that create those buttons.
    if (!AdScene::Build(e, root, scripts, authoredDir, *screens, parts.buttons, error)) return std::nullopt;
    // On the title the HUD waits for the first level.
    if (startLevel <= 0) parts.hud->gameObject().SetActive(false);
    BuildTutorial(e, overlayObj, *screens);
    parts.tutorial = screens->tutorialUI;
    parts.tutorialControls = screens->tutorialUI ? screens->tutorialUI->gameObject().GetComponent<TutorialControls>() : nullptr;

    auto* gc = e.CreateGameObject("GameController", root)->AddComponent<GameController>();
    gc->backgrounds = backgrounds;
    gc->levelInstance = LevelTemplate::Make(t);
    gc->gameplayUI = parts.hud;
    // The controller gets the levels grouped, while the screens above were given the flat list;
    // both come from the same loaded file.
    gc->levels = LevelData::Groups(levels);
    // The next-level refusal, above the complete panel's Next button.
    GameObject* starsInfo = ui::Panel(e, "StarsInfo", canvasObj, {330, -180}, {420, 70}, {0.6f, 0.1f, 0.1f, 0.95f});
    // The notice lies near the win panel's buttons, so it must let touches through to whatever is
    // beneath it.
    starsInfo->GetComponent<engine::Graphic>()->raycastTarget = false;
    ui::Label(e, "Text", starsInfo, {0, 0}, "More stars needed", 36);
    gc->starsInfo = starsInfo;
    gc->starsInfo->SetActive(false);
    parts.controller = gc;

    // Added only for a positive startLevel; on the title no starter exists and the first level
    // waits for the player.
    if (startLevel > 0) e.CreateGameObject("LevelStarter", root)->AddComponent<LevelStarter>()->level = startLevel;
    return parts;
}

// Puts back state held in statics, which outlives a scene's objects: without this a second scene
// built in the same process would begin with the previous one's game state, save data and
// developer mode.
void GameScene::ResetProcessState() {
    GameController::GameState = gameState::playing;
    SaveSystem::currentSaveData = ::SaveData{};
    SaveSystem::developerMode = false;
    QV::FirebaseAnalytics::FirebaseAnalyticsEvents::ResetForTests();
    Qorvell::AdsSystem::QV_AdMob_Manager::ResetForTests();
}

// Finds where the middle of a UI object falls on the screen. Gives nullopt when the object is
// under no canvas or the canvas has no screen mapping to offer, so callers must check before using
// the point.
std::optional<engine::Vec2> GameScene::ScreenCenter(const engine::GameObject& uiObject) {
    const engine::Canvas* canvas = nullptr;
    const engine::UiPlacement p = engine::UiRect::Resolve(uiObject, &canvas);
    if (!canvas) return std::nullopt;
    const auto toScreen = canvas->canvasToScreen();
    if (!toScreen) return std::nullopt;
    // The centre is taken in the object's own space, then carried to the canvas and from there to
    // the screen; the order of the two transforms matters. A rect with x = -50 and w = 100 has its
    // centre at x = 0.
    const engine::Vec3 local{p.rect.x + p.rect.w / 2, p.rect.y + p.rect.h / 2, 0};
    const engine::Vec3 s = toScreen->Apply(p.toCanvas.Apply(local));
    return engine::Vec2{s.x, s.y};
}

}  // namespace game
