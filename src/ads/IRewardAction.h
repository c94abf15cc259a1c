// What a placement grants when its rewarded ad has been watched.
#pragma once

namespace Qorvell::AdsSystem::Interfaces {

class IRewardAction {
public:
    virtual ~IRewardAction() = default;
    virtual void CollectReward() = 0;
};

}  // namespace Qorvell::AdsSystem::Interfaces
