#include "ads/QV_AdMob_AdReward.h"

#include "fight/GameController.h"

namespace Qorvell::AdsSystem::Editable {

void QV_AdMob_AdReward::CollectReward() {
    GameController* gc = GameController::instance.get();
    if (!gc) return;
    const int before = gc->incomeCoinsNum;
    if (doubleReward) gc->DoubleReward();
    if (coins > 0) gc->AdCoinsReward(coins);
    // Neither payment saves by itself; without this the coins would wait for
    // the next strike or purchase and be lost if the game closed first.
    gc->SaveData();
    onRewardCollected.Raise(*this, gc->incomeCoinsNum - before);
}

}  // namespace Qorvell::AdsSystem::Editable
