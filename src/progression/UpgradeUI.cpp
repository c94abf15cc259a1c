// The upgrade screen's purchases and the drawing of the tracks from the progress.
#include "progression/UpgradeUI.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <string>

#include "analytics/FirebaseAnalyticsEvents.h"
#include "fight/GameController.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/UiWrites.h"
#include "progression/ButtonSounds.h"
#include "progression/TimedNotice.h"
#include "progression/UIController.h"

using QV::FirebaseAnalytics::FirebaseAnalyticsEvents;
using engine::ui::SetActive;
using engine::ui::SetText;

namespace {

// Marks steps [0, owned) as owned and shows their icons.
template <typename Step>
void Own(std::vector<Step>& steps, engine::Ref<engine::GameObject> Step::*icon, int owned) {
    // Stops at the shorter of `owned` and the track, so a count past the end is harmless and zero
    // or less marks nothing. With 3 owned, steps 0 to 2 are marked; later steps are left as they
    // were.
    for (int i = 0; i < owned && i < static_cast<int>(steps.size()); ++i) {
        SetActive(steps[static_cast<std::size_t>(i)].*icon, true);
        steps[static_cast<std::size_t>(i)].active = true;
    }
}

// The price of step `next`, or the label and button hidden when there is none.
template <typename Step>
void ShowPrice(const std::vector<Step>& steps, int next, engine::Ref<engine::Text>& price,
               engine::Ref<engine::GameObject>& button) {
    // Takes both the -1 that NextStep returns for a complete track and an index past the end of a
    // shorter one.
    if (next < 0 || next >= static_cast<int>(steps.size())) {
        if (price) price->gameObject().SetActive(false);
        SetActive(button, false);
        return;
    }
    SetText(price, steps[static_cast<std::size_t>(next)].upgradePrice);
}

}  // namespace

// Goes by the steps' active flags, not the controller's counters, so LoadUpgradeData has to mark
// the owned steps before a purchase can pick the right one.
template <typename Step>
int UpgradeUI::NextStep(const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!steps[i].active) return static_cast<int>(i);
    return -1;
}

void UpgradeUI::LoadUpgradeData() {
    GameController* gc = GameController::instance.get();
    if (!gc) return;
    Own(lives, &Life::life, gc->startingLives);
    Own(ranges, &Range::range, gc->rangeUpgradeNum);
    // Income levels are whole numbers kept in a float: step i is owned when i < level.
    const int incomeOwned = static_cast<int>(std::ceil(gc->increaseCoinsUpgrade));
    Own(incomes, &Income::income, incomeOwned);
    // The count owned is also the index of the next step: with 3 lives, steps 0 to 2 are owned and
    // the price comes from lives[3]. At kTrackSteps the -1 hides price and button even if the list
    // is longer.
    ShowPrice(lives, gc->startingLives >= kTrackSteps ? -1 : gc->startingLives, healthPrice, healthButton);
    ShowPrice(ranges, gc->rangeUpgradeNum >= kTrackSteps ? -1 : gc->rangeUpgradeNum, rangePrice, rangeButton);
    // A level of 4.0 owns steps 0 to 3 and shows the price of incomes[4]; from 10 on there is
    // nothing left to sell.
    ShowPrice(incomes, gc->increaseCoinsUpgrade >= 10.0f ? -1 : static_cast<int>(gc->increaseCoinsUpgrade),
              incomePrice, incomeButton);
}

// Every refusal returns before coins or progress change. A purchase then pays, applies the track's
// effect, marks the step, saves and moves the price on, in that order.
template <typename Step, typename Apply>
void UpgradeUI::Buy(std::vector<Step>& steps, engine::Ref<engine::GameObject> Step::*icon,
                    engine::Ref<engine::Text>& price, engine::Ref<engine::GameObject>& button,
                    engine::Ref<engine::GameObject>& info, const char* eventName, const char* fullLine,
                    const char* noCoinsLine, Apply apply) {
    GameController* gc = GameController::instance.get();
    if (!gc) return;
    const int step = NextStep(steps);
    if (step < 0) {
        // Hides the price and button again, in case a press arrives on a track that is already
        // complete.
        ShowPrice(steps, -1, price, button);
        if (fullLine) engine::Debug::Log(fullLine);
        return;
    }
    Step& s = steps[static_cast<std::size_t>(step)];
    // A balance equal to the price is enough: 50 coins buy a step of 50 and leave 0.
    if (gc->incomeCoinsNum < s.upgradePrice) {
        if (ButtonSounds* sounds = ButtonSounds::instance.get()) sounds->NegativeButtonSound();
        const engine::GameObject* notice = info.get();
        // A notice still listed as showing is not started again, so repeated presses don't stack
        // timers on the same object.
        if (std::find(noticesShowing_.begin(), noticesShowing_.end(), notice) == noticesShowing_.end())
            StartCoroutine(StarsInfoPopUp(info));
        if (noCoinsLine) engine::Debug::Log(noCoinsLine);
        return;
    }
    // Logged only past the coin check, so refused presses are not counted as upgrades.
    FirebaseAnalyticsEvents::LogDependentEvent(eventName, FirebaseAnalyticsEvents::LogType::RegularOnly,
                                               FirebaseAnalyticsEvents::Suffix::none, false);
    if (ButtonSounds* sounds = ButtonSounds::instance.get()) sounds->UpgradeButtonSound();
    gc->incomeCoinsNum -= s.upgradePrice;
    if (UIController* ui = UIController::instance.get()) ui->ShowCoins(gc->incomeCoinsNum);
    // Raises the track's counter on the controller; it must come before SaveData below, or the
    // save would be asked for with the coins gone and the step not counted.
    apply(*gc, s);
    SetActive(s.*icon, true);
    s.active = true;
    // Purchases made during a celebration go through but don't start a second one, whose end would
    // overlap the first.
    if (!animationActive) StartCoroutine(UpgradeHero());
    gc->SaveData();
    // The step just bought is already active, so this finds the one after it: buying step 3 gives
    // 4, and buying the last gives -1, which hides the price and button.
    const int next = NextStep(steps);
    if constexpr (std::is_same_v<Step, Income>)
        engine::Debug::Log("<color=cyan> Vrednost indexa je  </color>" + std::to_string(next));
    ShowPrice(steps, next, price, button);
}

// Each step is worth one life, whatever its price. The null last line means a refusal for lack of
// coins shows the notice but logs nothing.
void UpgradeUI::UpgradeLives() {
    Buy(lives, &Life::life, healthPrice, healthButton, healthInfo, "upgrade_health",
        "<color=cyan> NEMA Vise zivota </color>", nullptr, [](GameController& gc, Life&) { gc.startingLives += 1; });
}

void UpgradeUI::UpgradeRange() {
    Buy(ranges, &Range::range, rangePrice, rangeButton, rangeInfo, "upgrade_range",
        "<color=cyan> NEMA Vise rangea </color>", "<color=cyan> NEMAS PARA za Range </color>",
        [](GameController& gc, Range& s) {
            gc.finalRangeUpgrade = s.upgradeRange;  // each step holds the total reach, not an increment
            gc.rangeUpgradeNum += 1;
        });
}

// Adds whole levels to the float counter, which LoadUpgradeData turns back into a step count. Both
// log lines are null, so neither refusal is logged.
void UpgradeUI::UpgradeIncome() {
    Buy(incomes, &Income::income, incomePrice, incomeButton, incomeInfo, "upgrade_income", nullptr, nullptr,
        [](GameController& gc, Income&) { gc.increaseCoinsUpgrade += 1.0f; });
}

// Holds animationActive from its start until the figures are idle again; Buy reads the flag to
// keep to one celebration at a time.
engine::Routine UpgradeUI::UpgradeHero() {
    animationActive = true;
    if (upgradeEffect)
        if (auto* anim = upgradeEffect->GetComponent<engine::Animator>()) anim->SetTrigger("upgradeOn");
    engine::Debug::Log("<color=cyan> Menja animaciju </color>");
    // Pointers to the references, not to the figures: the loop after the wait tests each one anew
    // and skips a figure that went away meanwhile.
    engine::Ref<engine::skeleton::SkeletonGraphic>* figures[] = {&upgradeHero, &hero1, &hero2, &hero3, &hero4};
    for (auto* f : figures)
        if (*f && (*f)->animationState()) (*f)->animationState()->SetAnimation(0, "upgrade", false);
    co_await engine::Seconds{kCelebrationSeconds};
    // The upgrade animation plays once, so the looping idle has to be put back on the same track.
    for (auto* f : figures)
        if (*f && (*f)->animationState()) (*f)->animationState()->SetAnimation(0, "idle", true);
    animationActive = false;
}

// Passes on the list that Buy searches before starting a notice.
engine::Routine UpgradeUI::StarsInfoPopUp(engine::Ref<engine::GameObject> info) {
    return progression::TimedNotice(noticesShowing_, std::move(info), kNoticeSeconds);
}
