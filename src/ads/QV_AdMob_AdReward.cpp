#include "ads/QV_AdMob_AdReward.h"

#include "fight/GameController.h"
#include "save/SaveSystem.h"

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
    // The placement credits the show right after this, in the stored
    // settings: the reward must be on disk first, or a kill between the two
    // leaves the show counted and the reward gone.
    SaveSystem::Flush();
    onRewardCollected.Raise(*this, gc->incomeCoinsNum - before);
}

}  // namespace Qorvell::AdsSystem::Editable
