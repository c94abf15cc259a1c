// Spacing of interstitials per game moment: for each location a least number
// of seconds between two interstitials there and the time of the last one,
// in real seconds since the application started. Can be overwritten from a
// JSON text; names each location for analytics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Time.h"

namespace Qorvell::AdsSystem::Core {

class QV_AdMob_InterstitialSettings {
public:
    enum class InterstitialLocation : std::int32_t { All = 0, SessionStart = 1, GameOver = 2 };

    struct InterstitialLocationSettings {
        InterstitialLocation location = InterstitialLocation::All;
        std::int32_t secondsLimit = 60;
        float realTimeOfShown = -1000;  ///< lets the first one through
    };

    bool isLimitForAllActive = false;
    std::vector<InterstitialLocationSettings> locations;
    // Where "now" comes from: the engine's real time since start; null reads 0.
    const engine::Time* time = nullptr;

    bool IsInterstitialAvailable(InterstitialLocation loc) const;
    bool CheckInterstitialLocation(InterstitialLocation loc) const;
    void InterstitialShown(InterstitialLocation loc);
    static std::string GetEventNameForLocation(InterstitialLocation loc);
    // Overwrites the fields the text names. A text that does not read (bad
    // JSON, a wrong type anywhere) changes nothing and logs one error line,
    // which begins with `where` (the file's name).
    // An element of "locations" that leaves out a key takes the record's initial value.
    void LoadFromJson(std::string_view json, std::string_view where = "interstitial settings");

private:
    float Now() const { return time ? static_cast<float>(time->unscaledTime) : 0.0f; }
};

}  // namespace Qorvell::AdsSystem::Core
