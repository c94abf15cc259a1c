// Setting each screen's navigation from the buttons the scene was built with.
#include "game/screens/ScreenNavigation.h"

#include "game/controls/TutorialControls.h"
#include "hud/GameplayUI.h"
#include "hud/Tutorial.h"
#include "platform/PanelNavigation.h"
#include "progression/ChoseLevel.h"
#include "progression/UIController.h"

namespace game {
namespace {

using engine::Button;
using engine::PanelNavigation;
using engine::Ref;
using engine::Selectable;

// Gives `screen` its navigation and returns it so the caller can add rules; a null screen yields
// null, which callers that go on to use the result must test. Each call adds another component, so
// call it once a screen.
PanelNavigation* Nav(const Ref<engine::GameObject>& screen, Selectable* confirm, Selectable* back) {
    if (!screen) return nullptr;
    auto* nav = screen->AddComponent<PanelNavigation>();
    nav->defaultButton = confirm;
    nav->backButton = back;
    return nav;
}

// The first of `buttons` that can be pressed now.
Selectable* FirstPressable(const std::vector<Ref<Button>>& buttons) {
    // The list's order is the priority: null or uninteractable entries are passed over, and null
    // comes back when none is left.
    for (const Ref<Button>& b : buttons)
        if (b && b->IsInteractable()) return b.get();
    return nullptr;
}

}  // namespace

// Needs the screens and buttons already built. The choosers set here copy the Refs they need, so
// they don't depend on `parts` staying alive.
void AddScreenNavigation(const GameScene::Parts& parts) {
    UIController* screens = parts.screens.get();
    if (!screens) return;
    const ScreenButtons& b = parts.buttons;

    if (PanelNavigation* title = Nav(screens->mainScreen, b.play.get(), nullptr)) title->backAsksToQuit = true;

    // The map's confirm starts the newest open level on the page shown.
    if (PanelNavigation* map = Nav(screens->chooseLevel, nullptr, nullptr)) {
        map->backAsksToQuit = true;
        Ref<ChoseLevel> chose = screens->chooseLevelScript;
        std::vector<Ref<Button>> levels = b.levels;
        map->chooseDefault = [chose, levels]() -> Selectable* {
            if (!chose) return nullptr;
            // Counts down from the last level; the test comes before the decrement, so an empty
            // list ends at once without wrapping. With three buttons and entry 2 locked, it skips
            // 2 and tries 1.
            for (std::size_t i = levels.size(); i-- > 0;) {
                // A level is locked while its `inActive` object is switched on. A button with no
                // stars entry, or no such object, counts as unlocked and rests on IsInteractable
                // alone.
                const bool locked = i < chose->buttonStars.size() && chose->buttonStars[i].inActive &&
                                    chose->buttonStars[i].inActive->activeSelf();
                if (!locked && levels[i] && levels[i]->IsInteractable()) return levels[i].get();
            }
            return nullptr;
        };
    }

    if (PanelNavigation* up = Nav(screens->upgradeScreen, nullptr, b.upgradesBack.get())) {
        Ref<Button> ok = b.upgradePointerOk;
        up->chooseDefault = [ok] { return FirstPressable({ok}); };  // the pointer's OK while it shows
    }
    Nav(screens->wardrobe, nullptr, b.wardrobeBack.get());
    // Resume serves as both confirm and back, so either leads to the same button.
    if (PanelNavigation* settings = Nav(screens->settings, b.settingsResume.get(), b.settingsResume.get()))
        for (const ScreenButtons::VolumeSteps& v : b.volumeSteps)  // the arrows step the volumes
            settings->adjusters.push_back({v.less, v.more, v.focus});
    if (PanelNavigation* help = Nav(screens->help, nullptr, b.helpClose.get())) {
        std::vector<Ref<Button>> onward{b.helpRight1, b.helpRight2, b.helpClose};  // the next page, else close
        help->chooseDefault = [onward] { return FirstPressable(onward); };
    }
    if (PanelNavigation* won = Nav(screens->levelComplete, nullptr, b.completeMap.get())) {
        // Next wins when both can be pressed; retry is the fallback when next can't be.
        Ref<Button> next = b.completeNext, retry = b.completeRetry;
        won->chooseDefault = [next, retry] { return FirstPressable({next, retry}); };
    }
    Nav(screens->levelFilded, b.failedRetry.get(), b.failedMap.get());
    Nav(screens->loading, nullptr, nullptr);  // nothing to press while a level loads
    if (parts.hud) Nav(engine::Ref<engine::GameObject>(&parts.hud->gameObject()), nullptr, b.hudSettings.get());

    const Tutorial* tut = parts.tutorial.get();
    const TutorialControls* tc = parts.tutorialControls.get();
    // The screens above are already set by now, so leaving here skips just the tutorial overlays.
    if (!tut || !tc) return;
    const std::pair<Ref<engine::GameObject>, Ref<Button>> overlays[] = {
        {tut->firstTutorial1, tc->firstTutorial1Button}, {tut->firstTutorial2, tc->firstTutorial2Button},
        {tut->secondTutorial1, tc->secondTutorial1Button}, {tut->timerTutorial, tc->timerTutorialButton},
        {tut->bossTutorial, tc->bossTutorialButton}};
    for (const auto& [overlay, ok] : overlays) Nav(overlay, ok.get(), ok.get());
}

}  // namespace game
