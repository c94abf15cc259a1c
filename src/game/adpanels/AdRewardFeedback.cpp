/*
 * Listens for collected ad rewards from Awake to OnDestroy and chooses which counters play. A
 * doubling reward disables its button, changes the caption and runs the two counters of the
 * level-complete panel. Other rewards run one counter, on the upgrade screen if that is active and
 * on the map otherwise.
 */
#include "game/adpanels/AdRewardFeedback.h"

#include "ads/QV_AdMob_AdReward.h"
#include "fight/GameController.h"
#include "game/adpanels/CoinCountUp.h"
#include "platform/Text.h"

namespace game {

using Qorvell::AdsSystem::Editable::QV_AdMob_AdReward;

void AdRewardFeedback::Awake() {
    QV_AdMob_AdReward::onRewardCollected.Subscribe(
        [this](const QV_AdMob_AdReward& reward, int paid) {
            if (reward.doubleReward) {
                if (doubleButton) doubleButton->interactable = false;
                SetDoubleCaption(kDoublePaidCaption);
                // Takes currentLevelCoins as already doubled: at 60 the label counts from 30 to
                // 60.
                if (const GameController* gc = controller.get(); gc && levelCoins)
                    levelCoins->Play(gc->currentLevelCoins / 2, gc->currentLevelCoins);
                if (doublePaid) doublePaid->Play(0, paid);
                return;
            }
            CoinCountUp* where = upgradeScreen && upgradeScreen->activeInHierarchy() ? upgradePaid.get() : mapPaid.get();
            if (where) where->Play(0, paid);
        },
        this);
}

// The next win makes the button usable again: it reads as an offer once more.
void AdRewardFeedback::Update() {
    if (doubleButton && doubleButton->interactable) SetDoubleCaption(kDoubleCaption);
}

void AdRewardFeedback::SetDoubleCaption(const char* text) {
    if (!doubleButton) return;
    // Update calls this each frame while the button is interactable, so the text is written only
    // when it differs.
    if (auto* caption = doubleButton->gameObject().GetComponentInChildren<engine::Text>(true); caption && caption->text != text)
        caption->text = text;
}

void AdRewardFeedback::OnDestroy() { QV_AdMob_AdReward::onRewardCollected.Unsubscribe(this); }

}  // namespace game
