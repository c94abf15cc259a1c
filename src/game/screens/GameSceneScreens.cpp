// Building the screens around the fight, one builder a screen (GameScene*.cpp).
#include "game/screens/GameSceneScreens.h"

#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneUi.h"
#include "hud/GameplayUI.h"
#include "platform/UiWrites.h"
#include "progression/ButtonSounds.h"
#include "progression/UIController.h"
#include "progression/UpgradeUI.h"
#include "progression/Wardrobe.h"

namespace game {

// Threads one `out` and `screens` through the builders in a fixed order, since later steps read
// what earlier ones stored there: the press handler below needs the map's Upgrades button.
// BuildFightPanels must have run first, and `levels`, `tracks` and `pause` must not be null;
// `outfits` may be.
ScreenButtons BuildScreensAroundFight(engine::Engine& e, engine::GameObject* canvas, engine::GameObject* scripts,
                                      UIController& screens, GameplayUI& hud, const ScreensInput& in) {
    ScreenButtons out;
    // Set before BuildSettings, which binds this button and the map's Settings button to open the
    // settings.
    out.hudSettings = hud.settingsButton;
    scripts->AddComponent<ButtonSounds>();
    screens::BuildMap(e, canvas, scripts, screens, *in.levels, out);
    screens::BuildUpgrades(e, canvas, scripts, screens, *in.tracks, out);
    engine::Ref<UIController> ui = &screens;
    ui::OnPress(out.mapUpgrades.get(), [ui] {
        if (!ui) return;
        engine::ui::SetActive(ui->chooseLevel, false);
        engine::ui::SetActive(ui->upgradeScreen, true);
    });
    // Static, so a reference to this fallback stays valid after the call returns.
    static const Outfits kNone;
    screens::BuildWardrobe(e, canvas, scripts, screens, in.outfits ? *in.outfits : kNone, in.hero, out);
    screens::BuildHelp(e, canvas, scripts, screens, out);
    screens::BuildTitle(e, canvas, scripts, screens, in.hero, out);
    // The figures out of a fight wear the outfit worn, and change with it.
    if (Wardrobe* w = screens.wardrobeScript.get()) {
        if (UpgradeUI* up = screens.upgradeScript.get())
            for (auto* f : {&up->upgradeHero, &up->hero1, &up->hero2, &up->hero3, &up->hero4})
                if (*f && in.hero) {
                    (*f)->skeletonData = in.hero;
                    w->wearers.push_back(f->get());
                }
        // BuildTitle must have filled this list by now; these figures keep the skeleton data they
        // already have.
        for (auto& f : out.titleHeroes) w->wearers.push_back(f.get());
    }
    // Hidden rather than skipped, so the wearers gathered above include its heroes either way.
    if (!in.showTitle) screens.mainScreen->SetActive(false);
    screens::BuildSettings(e, canvas, screens, *in.pause, out);
    // Attaches to the complete and failed panels already held by `screens`.
    screens::BuildPanelButtons(e, screens, out);
    return out;
}

}  // namespace game
