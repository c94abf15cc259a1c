/*
 * Tells whether a game moment has waited long enough since its last interstitial, and can replace
 * the authored limits from JSON. InterstitialShown restarts a location's wait; asking whether one
 * is available changes nothing.
 */
#include "ads/QV_AdMob_InterstitialSettings.h"

#include "platform/Json.h"
#include "platform/Log.h"

namespace Qorvell::AdsSystem::Core {

namespace json = engine::json;

bool QV_AdMob_InterstitialSettings::IsInterstitialAvailable(InterstitialLocation loc) const {
    // With the common limit on, loc is ignored and the All entry decides; if the list has no such
    // entry, every location is allowed.
    return CheckInterstitialLocation(isLimitForAllActive ? InterstitialLocation::All : loc);
}

bool QV_AdMob_InterstitialSettings::CheckInterstitialLocation(InterstitialLocation loc) const {
    // The first entry for the location decides, and a location without one has no limit. The
    // comparison is strict: with a limit of 60 and a show at 100, a call at 160 is refused and one
    // at 160.5 passes.
    for (const InterstitialLocationSettings& s : locations)
        if (s.location == loc) return Now() - s.realTimeOfShown > static_cast<float>(s.secondsLimit);
    return true;
}

void QV_AdMob_InterstitialSettings::InterstitialShown(InterstitialLocation loc) {
    for (InterstitialLocationSettings& s : locations)
        if (s.location == loc) {
            s.realTimeOfShown = Now();
            return;
        }
}

std::string QV_AdMob_InterstitialSettings::GetEventNameForLocation(InterstitialLocation loc) {
    switch (loc) {
        case InterstitialLocation::All: return "all";
        case InterstitialLocation::SessionStart: return "game_open";
        case InterstitialLocation::GameOver: return "game_over";
    }
    return "unknown";
}

void QV_AdMob_InterstitialSettings::LoadFromJson(std::string_view text, std::string_view where) {
    json::Parsed parsed = json::Parse(text, where);
    if (!parsed.ok()) {
        engine::Debug::LogError(parsed.error);
        return;
    }
    json::Errors errors;
    // Reading goes into a copy, so a fault found halfway leaves the live settings untouched, and
    // keys absent from the text keep their present values.
    QV_AdMob_InterstitialSettings read = *this;
    if (json::ExpectObject(parsed.value, where, errors)) {
        if (auto b = json::GetBool(parsed.value, "isLimitForAllActive", where, errors)) read.isLimitForAllActive = *b;
        if (const json::Value* arr = json::GetArray(parsed.value, "locations", where, errors)) {
            // The array replaces the list rather than merging with it: a location it leaves out
            // loses its limit.
            read.locations.clear();
            const std::string at = json::Member(where, "locations");
            for (std::size_t i = 0; i < arr->size(); ++i) {
                const std::string si = json::Index(at, i);
                const json::Value& v = (*arr)[i];
                if (!json::ExpectObject(v, si, errors)) continue;
                InterstitialLocationSettings s;
                if (auto l = json::GetInt(v, "location", si, errors)) s.location = static_cast<InterstitialLocation>(*l);
                if (auto n = json::GetInt(v, "secondsLimit", si, errors)) s.secondsLimit = *n;
                if (auto t = json::GetFloat(v, "realTimeOfShown", si, errors)) s.realTimeOfShown = *t;
                read.locations.push_back(s);
            }
        }
    }
    if (!errors.ok()) {
        // One line, however many faults: the first says where to look.
        engine::Debug::LogError(errors.lines.front());
        return;
    }
    *this = std::move(read);
}

}  // namespace Qorvell::AdsSystem::Core
