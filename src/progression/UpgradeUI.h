// The upgrade screen: three ten-step tracks (Life, Range, Income) bought in
// order with coins, the next price of each, the refusal notice, and a short
// celebration on the hero figures after each purchase.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "progression/UpgradeSteps.h"

class UpgradeUI : public engine::Component {
public:
    static constexpr int kTrackSteps = 10;         ///< steps of every track
    static constexpr float kNoticeSeconds = 2;     ///< the "not enough coins" notice
    static constexpr float kCelebrationSeconds = 0.6f;

    engine::Ref<engine::Text> healthPrice, rangePrice, incomePrice;        ///< next step's price; hidden when complete
    engine::Ref<engine::GameObject> healthInfo, rangeInfo, incomeInfo;     ///< "not enough coins" notices
    engine::Ref<engine::GameObject> healthButton, rangeButton, incomeButton;  ///< buy buttons; hidden when complete
    engine::Ref<engine::skeleton::SkeletonGraphic> upgradeHero;            ///< the hero figure of the screen
    engine::Ref<engine::GameObject> upgradeEffect;                         ///< burst (animator trigger "upgradeOn")
    engine::Ref<engine::skeleton::SkeletonGraphic> hero1, hero2, hero3, hero4;
    bool animationActive = false;  ///< the celebration is playing
    std::vector<Life> lives;
    std::vector<Range> ranges;
    std::vector<Income> incomes;

    // Draws the owned steps and the next prices from the controller's progress.
    void LoadUpgradeData();
    void UpgradeLives();
    void UpgradeRange();
    void UpgradeIncome();
    engine::Routine UpgradeHero();                               // the celebration, 0.6 s
    engine::Routine StarsInfoPopUp(engine::Ref<engine::GameObject> info);  // a notice for 2 s

private:
    // The lowest step not owned, or -1 when the track is complete.
    template <typename Step>
    static int NextStep(const std::vector<Step>& steps);
    // Common part of a purchase; `apply` is the track's effect.
    template <typename Step, typename Apply>
    void Buy(std::vector<Step>& steps, engine::Ref<engine::GameObject> Step::*icon, engine::Ref<engine::Text>& price,
             engine::Ref<engine::GameObject>& button, engine::Ref<engine::GameObject>& info, const char* eventName,
             const char* fullLine, const char* noCoinsLine, Apply apply);
    std::vector<const engine::GameObject*> noticesShowing_;  // notices whose 2 s are running
};
