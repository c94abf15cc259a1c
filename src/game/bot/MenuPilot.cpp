// The menu half of the autoplay bot.
#include "game/bot/MenuPilot.h"

#include <climits>

#include "fight/GameController.h"
#include "platform/PanelNavigation.h"
#include "game/controls/ScreenButtons.h"
#include "game/bot/UpgradeChoice.h"
#include "platform/Engine.h"
#include "progression/UIController.h"
#include "progression/UpgradeUI.h"

namespace game {
namespace {

bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

template <typename Step>
int NextPrice(const std::vector<Step>& steps) {
    // The first step not yet active is the one for sale; a finished track returns INT_MAX so that
    // it loses to any real price.
    for (const Step& s : steps)
        if (!s.active) return s.upgradePrice;
    return INT_MAX;
}

}  // namespace

std::string ScreenShowing(const GameController* gc) {
    const UIController* ui = UIController::instance.get();
    if (!ui) return "fight";
    // The order of the tests decides when several objects are active: settings, help and the two
    // result panels are reported even while gameplayActive is still set, and a fight or the
    // loading panel hides the upgrades, map and title.
    if (Shown(ui->settings)) return "settings";
    if (Shown(ui->help)) return "help";
    if (Shown(ui->levelComplete)) return "complete";
    if (Shown(ui->levelFilded)) return "failed";
    if ((gc && gc->gameplayActive) || Shown(ui->loading)) return "fight";
    if (Shown(ui->upgradeScreen)) return "upgrades";
    if (Shown(ui->chooseLevel)) return "map";
    if (Shown(ui->mainScreen)) return "title";
    return "fight";
}

// Prefers the first open level without a star, then the first open one below three stars, then the
// last open one. With all open, stars 3, 1, 0 give level 3; 3, 1, 2 give level 2; and 3, 3, 3 give
// level 3.
int MenuPilot::NextOpenLevel(const GameController* gc) {
    if (!gc || gc->levels.empty()) return 0;
    int open = 0, notWon = 0, notBest = 0;
    for (std::size_t i = 0; i < gc->levels.size(); ++i) {
        const LevelGroup& g = gc->levels[i];
        // The first level is open whatever it asks for. A locked level is skipped rather than
        // ending the search, as a later one may need fewer stars.
        if (i > 0 && gc->totalStars < g.level.requiresStars) continue;
        const int n = static_cast<int>(i) + 1;
        open = n;
        if (g.stars == 0 && !notWon) notWon = n;
        if (g.stars < 3 && !notBest) notBest = n;
    }
    return notWon ? notWon : notBest ? notBest : open;
}

bool MenuPilot::Press(const engine::Ref<engine::Button>& b, double now) {
    // False means nothing was tapped, which callers use to fall through to another button.
    if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
    const auto at = engine::PanelNavigation::ScreenCentre(b->gameObject());
    if (!at) return false;
    tap_(*at);
    screenSince_ = now;  // the next press waits for the screen this one brings
    return true;
}

void MenuPilot::Think(engine::Engine& e, const ScreenButtons& b) {
    const double now = e.time().time;
    const GameController* gc = controller_.get();
    const std::string screen = ScreenShowing(gc);
    if (screen != screen_) {
        screen_ = screen;
        screenSince_ = now;
    }
    // A full-screen ad covers every screen: it is closed as soon as it may be.
    if (b.adClose && b.adClose->gameObject().activeInHierarchy()) {
        // ScreenShowing does not know of the ad, so the look time runs from the screen beneath it
        // or the last press. The return keeps that screen's buttons from being pressed meanwhile.
        if (now - screenSince_ >= kLookTime) Press(b.adClose, now);
        return;
    }
    if (screen == "fight" || now - screenSince_ < kLookTime) return;
    const UIController* ui = UIController::instance.get();
    if (!gc || !ui) return;
    const UpgradeUI* up = ui->upgradeScript.get();
    const int lifePrice = up ? NextPrice(up->lives) : INT_MAX;
    const int rangePrice = up ? NextPrice(up->ranges) : INT_MAX;
    const int incomePrice = up ? NextPrice(up->incomes) : INT_MAX;
    const UpgradeTrack choice = CheapestAffordable(lifePrice, rangePrice, incomePrice, gc->incomeCoinsNum);
    const bool canBuy = choice != UpgradeTrack::None;

    if (screen == "title") {
        Press(b.play, now);
    } else if (screen == "complete") {
        // The flag carries the purchase across screens: the map branch sees it and opens the
        // upgrades, and the upgrades branch clears it as it buys.
        buyPending_ = true;
        if (canBuy) {
            Press(b.completeMap, now);
            return;
        }
        buyPending_ = false;
        const int next = gc->activeLevel + 1;
        // activeLevel is 1-based, so the next level sits at index next - 1. The size test must
        // come first, or the last level would read past the end; there the map is pressed instead.
        const bool open = next <= static_cast<int>(gc->levels.size()) &&
                          gc->totalStars >= gc->levels[static_cast<std::size_t>(next - 1)].level.requiresStars;
        Press(open ? b.completeNext : b.completeMap, now);
    } else if (screen == "failed") {
        Press(b.failedRetry, now);
    } else if (screen == "settings") {
        // The map button is tried only when resume could not be pressed.
        Press(b.settingsResume, now) || Press(b.settingsMap, now);
    } else if (screen == "help") {
        Press(b.helpClose, now);
    } else if (screen == "upgrades") {
        if (Press(b.upgradePointerOk, now)) return;
        if (buyPending_ && canBuy) {
            // Cleared before the press, so the next pass goes back to the map instead of buying a
            // second step.
            buyPending_ = false;
            Press(choice == UpgradeTrack::Range  ? b.buyRange
                  : choice == UpgradeTrack::Life ? b.buyLife
                                                 : b.buyIncome,
                  now);
            return;
        }
        Press(b.upgradesBack, now);
    } else if (screen == "map") {
        if (buyPending_ && canBuy) {
            Press(b.mapUpgrades, now);
            return;
        }
        buyPending_ = false;
        const int target = NextOpenLevel(gc);
        if (target <= 0) return;
        const auto& button = b.levels[static_cast<std::size_t>(target - 1)];
        // The press fails while the level's button is inactive, which leads to the page turn
        // below.
        if (Press(button, now)) return;
        // On another page: turn towards it.
        const int page = (target - 1) / b.levelsPerPage;
        int showing = 0;
        for (std::size_t p = 0; p < b.pages.size(); ++p)
            if (Shown(b.pages[p])) showing = static_cast<int>(p);
        Press(page > showing ? b.pageNext : b.pagePrev, now);
    }
}

}  // namespace game
