// The authored ad data: data/ads.json (the manager's settings, the ad units
// and the placements with their limits and rewards) and
// data/ad_interstitial_settings.json (read through LoadFromJson). Every
// field is checked; a fault names the file and the field, and nothing is used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/QV_AdMob_AdPlacement.h"
#include "ads/QV_AdMob_AdUnitId.h"
#include "platform/Services.h"

namespace Qorvell::AdsSystem {

struct AdsData {
    float checkAdBtnAvailability = 0.5f;
    std::vector<std::string> testDeviceIds;
    std::vector<std::shared_ptr<Core::QV_AdMob_AdUnitId>> adUnits;
    std::vector<std::shared_ptr<Core::QV_AdMob_AdPlacement>> adPlacements;

    // Reads the text of `path` (`where` in messages: its file name). The
    // placements are bound to `services` and their history is loaded.
    static bool Load(const std::string& path, engine::Services& services, AdsData& out, std::string& error);
    static bool Parse(std::string_view text, std::string_view where, engine::Services& services, AdsData& out,
                      std::string& error);
};

}  // namespace Qorvell::AdsSystem
