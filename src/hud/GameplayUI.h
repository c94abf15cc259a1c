// The fight HUD: references to the widgets the fight code writes into
// (lives, miss markers, enemies left, countdown panel, coins, combo), and the
// combo shake that jitters the combo group each time the combo changes.
#pragma once

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"

class GameplayUI : public engine::Component {
public:
    static constexpr float kShakeMax = 100;     ///< overlay units of the largest jitter per axis
    static constexpr float kShakeTime = 0.25f;  ///< seconds a shake lasts

    engine::Ref<engine::Text> lifeText;         ///< the hero's lives
    engine::Ref<engine::Text> enemyNumberText;  ///< enemies still to defeat
    engine::Ref<engine::Text> comboStrikeText;  ///< combo count; coloured per tier
    engine::Ref<engine::Text> comboText;        ///< combo caption; same colour as the count
    std::vector<engine::Color> comboColors;     ///< per combo tier 0..5; 0 is the neutral colour
    std::vector<float> comboScale;              ///< uniform combo-group scale per tier 0..5
    std::vector<engine::Ref<engine::GameObject>> lives;   ///< marker i stands for life i + 1 (10 at most)
    std::vector<engine::Ref<engine::GameObject>> misses;  ///< the 20 miss markers
    engine::Ref<engine::GameObject> enemyNumber;          ///< the enemies-left panel
    engine::Ref<engine::GameObject> timerObj;             ///< the survival countdown panel
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::GameObject> comboObject;          ///< holds the two combo labels
    engine::Ref<engine::Text> coinsText;                  ///< coin balance during the fight
    engine::Ref<engine::Text> comboTierText;              ///< the tier's word in the combo group
    std::vector<std::string> comboTierWords;              ///< per combo tier 0..5; "" shows none
    engine::Coroutine shakeSlightCrt;                     ///< the shake in progress; empty when none

    // The word of combo tier `tier` in that tier's colour, so the tier reads
    // without telling colours apart; out-of-range tiers show none.
    void ShowComboTier(int tier);
    // Starts a shake unless one runs (a request during a shake is dropped).
    void Shake();
    // The decaying jitter of comboObject around its start position.
    engine::Routine ShakeCombo(float maxX, float maxY, float ShakeTime);

    bool shaking() const { return shakeSlightCrt.valid() && shakeSlightCrt.running(); }

    // Hiding the HUD mid-shake ends the routine: put the group back at rest.
    void OnDisable() override;

private:
    engine::Vec3 shakeRest_;  ///< where the running shake started
};
