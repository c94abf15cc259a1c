// What a placement grants: the level's reward doubled, coins, or both; the
// game controller pays them. Paying saves the game at once, so coins paid by
// an ad are on disk even when the program closes right after.
#pragma once

#include <cstdint>

#include "ads/IRewardAction.h"
#include "platform/Event.h"

namespace Qorvell::AdsSystem::Editable {

class QV_AdMob_AdReward : public Interfaces::IRewardAction {
public:
    bool doubleReward = false;
    std::int32_t coins = 0;

    void CollectReward() override;

    // After every collected reward: the reward and the coins it added to the balance.
    static inline engine::Event<const QV_AdMob_AdReward&, int> onRewardCollected;
};

}  // namespace Qorvell::AdsSystem::Editable
