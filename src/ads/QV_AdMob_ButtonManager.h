// Binds a UI button to one location and ad type: a click asks the manager
// for an ad; while none is allowed the button is greyed (and, with automated
// visibility, hidden) and waits in the manager's list until one is.
#pragma once

#include <vector>

#include "ads/Location.h"
#include "ads/QV_AdMob_AdUnitId.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Qorvell::AdsSystem {

class QV_AdMob_ButtonManager : public engine::Component {
public:
    // Ad placement
    Editable::Location location = Editable::Location::LevelComplete;
    Core::QV_AdMob_AdUnitId::AdType adType = Core::QV_AdMob_AdUnitId::AdType::RewardedVideo;
    // Automation
    bool automatedVisibility = false;
    bool automatedInteractibility = true;
    // Ad ready events
    engine::Event<> onAdNotReady;
    engine::Event<> onAdReady;
    bool isAdReady = false;
    engine::Ref<engine::Button> _button;

    Editable::Location Location() const { return location; }
    Core::QV_AdMob_AdUnitId::AdType AdType() const { return adType; }
    // The button on the same object, fetched on first use.
    engine::Button* Button();

    void CheckAdAvailability();
    void OnAdReady();
    void ActivateManualLimit();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForInitialization();
    void Clicked();
    std::vector<engine::Event<>::Token> closeChecks_;  // subscriptions to the placements' onAdClosed
};

}  // namespace Qorvell::AdsSystem
