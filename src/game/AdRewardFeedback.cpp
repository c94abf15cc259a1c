/*
 * Plays the coin count-ups when an ad reward is paid. A double reward disables its button and
 * counts on the win panel; another reward counts on the upgrade screen if that is active, else on
 * the map.
 */
#include "game/AdRewardFeedback.h"

#include "ads/QV_AdMob_AdReward.h"
#include "fight/GameController.h"
#include "game/CoinCountUp.h"

namespace game {

using Qorvell::AdsSystem::Editable::QV_AdMob_AdReward;

void AdRewardFeedback::Awake() {
    QV_AdMob_AdReward::onRewardCollected.Subscribe(
        [this](const QV_AdMob_AdReward& reward, int paid) {
            if (reward.doubleReward) {
                if (doubleButton) doubleButton->interactable = false;
                // Counts up from half because currentLevelCoins is taken as already doubled: 160
                // plays from 80 to 160.
                if (const GameController* gc = GameController::instance.get(); gc && levelCoins)
                    levelCoins->Play(gc->currentLevelCoins / 2, gc->currentLevelCoins);
                if (doublePaid) doublePaid->Play(0, paid);
                return;
            }
            CoinCountUp* where = upgradeScreen && upgradeScreen->activeInHierarchy() ? upgradePaid.get() : mapPaid.get();
            if (where) where->Play(0, paid);
        },
        this);
}

void AdRewardFeedback::OnDestroy() { QV_AdMob_AdReward::onRewardCollected.Unsubscribe(this); }

}  // namespace game
