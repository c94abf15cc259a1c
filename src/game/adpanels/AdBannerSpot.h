// Shows the banner of one location while its screen is active: as soon as
// the banner's unit has loaded and its placement allows it, and again after
// its page was opened and closed (the banner is then requested anew), never
// while a full-screen ad is up. Hides it when the screen goes.
#pragma once

#include <memory>

#include "ads/Location.h"
#include "ads/QV_AdMob_AdPlacement.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace game {

class AdBannerSpot : public engine::Component {
public:
    Qorvell::AdsSystem::Editable::Location location = Qorvell::AdsSystem::Editable::Location::MainMenu;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ShowWhenReady();
    bool Ready() const;
    std::shared_ptr<Qorvell::AdsSystem::Core::QV_AdMob_AdPlacement> Placement() const;
    bool shown_ = false;
    engine::Event<>::Token closedToken_ = 0;
};

}  // namespace game
