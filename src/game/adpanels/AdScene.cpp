/*
 * Loads the authored ad data and wires the ads into screens that already exist. The drawing panels
 * come first, then the manager with its units, placements and interstitial settings, then the
 * buttons, counters, map banner and level-end spots. Buttons are handed to the caller through
 * ScreenButtons, and the counters go to one AdRewardFeedback, which plays them when a reward is
 * paid. A screen that is absent is skipped without an error.
 */
#include "game/adpanels/AdScene.h"

#include <optional>

#include "ads/AdsData.h"
#include "ads/QV_AdMob_ButtonManager.h"
#include "ads/QV_AdMob_InterstitialSettings.h"
#include "ads/QV_AdMob_Manager.h"
#include "game/adpanels/AdBannerSpot.h"
#include "game/adpanels/AdButtonLook.h"
#include "game/adpanels/AdLevelEndSpot.h"
#include "game/adpanels/AdPanels.h"
#include "game/adpanels/AdRewardFeedback.h"
#include "game/adpanels/CoinCountUp.h"
#include "game/screens/GameSceneUi.h"
#include "hud/LevelComplete.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "platform/UiRect.h"
#include "progression/UIController.h"

namespace game {
namespace {

using namespace Qorvell::AdsSystem;
using AdType = Core::QV_AdMob_AdUnitId::AdType;
using engine::GameObject;
using engine::Vec2;

constexpr engine::Color kPaidColor{1, 0.85f, 0.2f, 1};

// Makes `b` an ad button of `location` and `adType`; with `waitAt`, a label
// there (from the button's centre) says when the next ad is allowed.
QV_AdMob_ButtonManager* MakeAdButton(engine::Engine& e, engine::Button* b, Editable::Location location, AdType adType,
                                     bool automatedInteractibility, std::optional<Vec2> waitAt = std::nullopt) {
    GameObject& o = b->gameObject();
    auto* m = o.AddComponent<QV_AdMob_ButtonManager>();
    m->location = location;
    m->adType = adType;
    m->automatedInteractibility = automatedInteractibility;
    auto* look = o.AddComponent<AdButtonLook>();
    look->button = b;
    look->image = o.GetComponent<engine::Image>();
    look->adButton = m;
    if (waitAt) {
        engine::Text* wait = ui::Label(e, "AdWait", &o, *waitAt, "", 30);
        // Starts hidden; AdButtonLook shows it once there is a wait of a second or more to tell.
        wait->gameObject().SetActive(false);
        look->waitLabel = wait;
    }
    return m;
}

CoinCountUp* CountUp(engine::Engine& e, GameObject* parent, Vec2 at, const char* prefix, const char* suffix) {
    engine::Text* label = ui::Label(e, "AdCoinsPaid", parent, at, "", 44);
    label->color = kPaidColor;
    label->gameObject().SetActive(false);
    // The counter sits on the parent rather than on the label, because it hides the label after
    // each count and its own object has to stay active to run the next one.
    auto* c = parent->AddComponent<CoinCountUp>();
    c->label = label;
    c->prefix = prefix;
    c->suffix = suffix;
    c->hideAfter = true;
    return c;
}

// The caption of a coins button: the coins its placement pays.
std::string CoinsCaption(const AdsData& data, Editable::Location location) {
    // The first placement that matches the location, serves rewarded video and pays coins decides
    // the caption: 50 coins give "+50 AD". A matching placement without coins is passed over, and
    // if none is left the caption names no amount.
    for (const auto& p : data.adPlacements)
        if (p->location == location && p->IsAdTypeMatching(AdType::RewardedVideo) && p->reward.coins > 0)
            return "+" + std::to_string(p->reward.coins) + " AD";
    return "COINS AD";
}

}  // namespace

// A missing ads file counts as success and leaves the screens and `buttons` as they were. Bad ad
// data returns false before anything has been built, so the caller has nothing to undo.
bool AdScene::Build(engine::Engine& e, GameObject* root, GameObject* scripts, const std::string& authoredDir,
                    UIController& screens, ScreenButtons& buttons, std::string& error) {
    engine::Services& services = e.services();
    const std::string adsPath = authoredDir + kAdsFile;
    if (!services.files->Exists(adsPath)) return true;
    AdsData data;
    if (!AdsData::Load(adsPath, services, data, error)) return false;

    // Built before the manager goes active, so that the ads have a screen to be drawn on.
    AdPanels* panels = AdPanels::Build(e, root);
    buttons.adClose = panels->closeButton;

    GameObject* managerObj = e.CreateGameObject("AdMobManager", root);
    // Inactive while the manager's fields are filled; it is activated further down, once units,
    // placements and interstitial settings are all in place. Activating it earlier would start it
    // with empty data.
    managerObj->SetActive(false);
    auto* manager = managerObj->AddComponent<QV_AdMob_Manager>();
    manager->checkAdBtnAvailability = data.checkAdBtnAvailability;
    manager->testDeviceIds = data.testDeviceIds;
    manager->adUnits = data.adUnits;
    manager->adPlacements = data.adPlacements;
    auto interstitials = std::make_shared<Core::QV_AdMob_InterstitialSettings>();
    // Points at the engine's own time object, so the settings must not be used after the engine is
    // gone.
    interstitials->time = &e.time();
    // This file is optional, and failing to read it is only logged: the build goes on with the
    // settings object as constructed. The + 1 drops the leading slash from the name handed to
    // LoadFromJson.
    if (const std::string path = authoredDir + kInterstitialFile; services.files->Exists(path)) {
        std::string text, readError;
        if (engine::TextFile::Read(path, text, readError))
            interstitials->LoadFromJson(text, kInterstitialFile + 1);  // named as the other authored files are
        else
            engine::Debug::LogError(readError);
    }
    manager->interstitialSettings = interstitials;
    managerObj->SetActive(true);

    auto* feedback = scripts->AddComponent<AdRewardFeedback>();
    // The feedback's controller is not set here. Until it is, a doubled reward still greys the
    // button and shows the paid coins, but the level's coins do not count up.
    feedback->upgradeScreen = screens.upgradeScreen;

    // Level complete: the level's reward doubled, once per win.
    if (LevelComplete* lc = screens.levelCompeteScript.get(); lc && lc->adButton) {
        engine::Button* b = lc->adButton.get();
        GameObject& o = b->gameObject();
        if (auto* r = o.GetComponent<engine::UiRect>()) {
            // Beside the stars with room to spare, clear of the figures under them.
            r->anchoredPosition = {400, 125};
            r->size = {170, 90};
        }
        if (auto* caption = o.GetComponentInChildren<engine::Text>(true)) caption->text = AdRewardFeedback::kDoubleCaption;
        // Activated only here, after the ad data has loaded, so without ads the button keeps the
        // state the scene gave it.
        o.SetActive(true);
        // The win makes it interactable; only a paid reward greys it.
        MakeAdButton(e, b, Editable::Location::LevelComplete, AdType::RewardedVideo, false);
        buttons.adDouble = b;
        feedback->doubleButton = b;
        GameObject* panel = screens.levelComplete.get();
        feedback->doublePaid = CountUp(e, panel, {400, 62}, "+", " coins");
        if (screens.levelCoins) {
            auto* count = screens.levelCoins->gameObject().AddComponent<CoinCountUp>();
            // This counter drives the panel's existing coins text. hideAfter stays false, so the
            // final total remains readable, unlike the "+N" labels made by CountUp.
            count->label = screens.levelCoins;
            feedback->levelCoins = count;
        }
    }
    // Map and upgrade screen: coins, so many per time frame.
    if (GameObject* map = screens.chooseLevel.get()) {
        engine::Button* b = ui::ButtonAt(e, "AdCoinsButton", map, {800, -440}, {280, 110},
                                         CoinsCaption(data, Editable::Location::MainMenu));
        // The button is 110 high, so its lower edge is 55 below its centre and the wait label at
        // -75 is centred 20 below that edge.
        MakeAdButton(e, b, Editable::Location::MainMenu, AdType::RewardedVideo, true, Vec2{0, -75});
        buttons.adMapCoins = b;
        feedback->mapPaid = CountUp(e, map, {800, -340}, "+", "");
        // Placed on the map object itself, so the banner comes and goes with the map being enabled
        // and disabled.
        map->AddComponent<AdBannerSpot>()->location = Editable::Location::MainMenu;
        // In the map's own layer: the settings, the help and the quit question cover it.
        panels->DrawBannerIn(map);
    }
    if (GameObject* up = screens.upgradeScreen.get()) {
        engine::Button* b = ui::ButtonAt(e, "AdCoinsButton", up, {-760, 470}, {300, 100},
                                         CoinsCaption(data, Editable::Location::Upgrade));
        MakeAdButton(e, b, Editable::Location::Upgrade, AdType::RewardedVideo, true, Vec2{0, -75});
        buttons.adUpgradeCoins = b;
        feedback->upgradePaid = CountUp(e, up, {-530, 470}, "+", "");
    }
    // The end of a level, won or lost.
    for (GameObject* panel : {screens.levelComplete.get(), screens.levelFilded.get()})
        if (panel) panel->AddComponent<AdLevelEndSpot>();
    return true;
}

}  // namespace game
