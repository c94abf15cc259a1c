// What the player sees when an ad's reward is paid: the double-reward button
// goes grey and reads "x2 PAID" for the rest of the win (a reward once per
// win; the word, so grey is not the only sign), and the coins
//: on the level-complete panel, the map or
// the upgrade screen.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class GameController;

namespace game {

class CoinCountUp;

class AdRewardFeedback : public engine::Component {
public:
    engine::Ref<engine::Button> doubleButton;
    engine::Ref<CoinCountUp> doublePaid;   ///< "+N coins" beside the double-reward button
    engine::Ref<CoinCountUp> levelCoins;   ///< the panel's coins of the level
    engine::Ref<CoinCountUp> mapPaid;      ///< "+N" on the map
    engine::Ref<CoinCountUp> upgradePaid;  ///< "+N" on the upgrade screen
    engine::Ref<engine::GameObject> upgradeScreen;
    engine::Ref<GameController> controller;  ///< the win's coins; set by the scene's assembly

    static constexpr const char* kDoubleCaption = "x2 AD";
    static constexpr const char* kDoublePaidCaption = "x2 PAID";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetDoubleCaption(const char* text);
};

}  // namespace game
