// Building the screens around the fight, one builder a screen (GameScene*.cpp).
#include "game/GameSceneScreens.h"

#include "game/GameSceneParts.h"
#include "game/GameSceneUi.h"
#include "hud/GameplayUI.h"
#include "platform/UiWrites.h"
#include "progression/ButtonSounds.h"
#include "progression/UIController.h"

namespace game {

// Runs the screen builders in an order they depend on, collecting the buttons in out. The map
// comes before the upgrades handler and the help, which both use buttons it creates. The loading
// and end panels must already exist in screens, since the last step adds buttons to them.
ScreenButtons BuildScreensAroundFight(engine::Engine& e, engine::GameObject* canvas, engine::GameObject* scripts,
                                      UIController& screens, GameplayUI& hud, const ScreensInput& in) {
    ScreenButtons out;
    out.hudSettings = hud.settingsButton;
    scripts->AddComponent<ButtonSounds>();
    screens::BuildMap(e, canvas, scripts, screens, *in.levels, out);
    screens::BuildUpgrades(e, canvas, scripts, screens, *in.tracks, out);
    engine::Ref<UIController> ui = &screens;
    // Reads both screens from ui at press time, not when the handler is made.
    ui::OnPress(out.mapUpgrades.get(), [ui] {
        if (!ui) return;
        engine::ui::SetActive(ui->chooseLevel, false);
        engine::ui::SetActive(ui->upgradeScreen, true);
    });
    screens::BuildHelp(e, canvas, scripts, screens, out);
    screens::BuildTitle(e, canvas, scripts, screens, out);
    // The title is built even when it is not shown, so its buttons and screens.mainScreen exist
    // either way.
    if (!in.showTitle) screens.mainScreen->SetActive(false);
    screens::BuildSettings(e, canvas, screens, out);
    screens::BuildPanelButtons(e, screens, out);
    return out;
}

}  // namespace game
