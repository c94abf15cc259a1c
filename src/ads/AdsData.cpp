/*
 * Turns the JSON text of the ad settings into units and placements. Load reads the file and hands
 * its text to Parse, which builds a local AdsData and gathers faults in one json::Errors as
 * ReadUnit and ReadLimit work through the entries. Units are read before placements, because a
 * placement finds its unit by name among those already read. The caller's object and the
 * placements' stored history are touched once the fault list is empty.
 */
#include "ads/AdsData.h"

#include <set>

#include "platform/Json.h"
#include "platform/TextFile.h"

namespace Qorvell::AdsSystem {
namespace {

namespace json = engine::json;
using Core::QV_AdMob_AdPlacement;
using Core::QV_AdMob_AdUnitId;

// An enumeration written by name: the value whose name is the text.
template <typename E, std::size_t N>
std::optional<E> Named(const json::Value& obj, std::string_view key, const std::pair<const char*, E> (&names)[N],
                       std::string_view where, json::Errors& errors) {
    const auto text = json::GetString(obj, key, where, errors);
    if (!text) return std::nullopt;
    // The match is exact and case-sensitive: "banner" does not find "Banner".
    for (const auto& [name, value] : names)
        if (*text == name) return value;
    // Built when no name matched: an adType of "Video" is reported as not one of Interstitial,
    // RewardedInterstitial, RewardedVideo, Banner.
    std::string all;
    for (const auto& [name, value] : names) all += (all.empty() ? "" : ", ") + std::string(name);
    errors.Add(json::Member(where, key) + ": \"" + *text + "\" is not one of " + all);
    return std::nullopt;
}

// These spellings are the file format: renaming one makes existing files fail to load, and an
// enumerator without an entry cannot be chosen from a file.
constexpr std::pair<const char*, QV_AdMob_AdUnitId::AdType> kAdTypes[] = {
    {"Interstitial", QV_AdMob_AdUnitId::AdType::Interstitial},
    {"RewardedInterstitial", QV_AdMob_AdUnitId::AdType::RewardedInterstitial},
    {"RewardedVideo", QV_AdMob_AdUnitId::AdType::RewardedVideo},
    {"Banner", QV_AdMob_AdUnitId::AdType::Banner},
};
constexpr std::pair<const char*, engine::ads::AdPosition> kPositions[] = {
    {"Top", engine::ads::AdPosition::Top},           {"Bottom", engine::ads::AdPosition::Bottom},
    {"TopLeft", engine::ads::AdPosition::TopLeft},   {"TopRight", engine::ads::AdPosition::TopRight},
    {"BottomLeft", engine::ads::AdPosition::BottomLeft}, {"BottomRight", engine::ads::AdPosition::BottomRight},
    {"Center", engine::ads::AdPosition::Center},
};
constexpr std::pair<const char*, Editable::Location> kLocations[] = {
    {"LevelComplete", Editable::Location::LevelComplete}, {"LevelEnd", Editable::Location::LevelEnd},
    {"MainMenu", Editable::Location::MainMenu},           {"ShopItemCoins", Editable::Location::ShopItemCoins},
    {"Upgrade", Editable::Location::Upgrade},
};
constexpr std::pair<const char*, QV_AdMob_AdPlacement::LimitType> kLimitTypes[] = {
    {"MaxNumberInTimeFrame", QV_AdMob_AdPlacement::LimitType::MaxNumberInTimeFrame},
    {"MaxNumberInLevelFrame", QV_AdMob_AdPlacement::LimitType::MaxNumberInLevelFrame},
    {"MaxNumberInTimeFrameSequence", QV_AdMob_AdPlacement::LimitType::MaxNumberInTimeFrameSequence},
    {"MaxNumberManualActivation", QV_AdMob_AdPlacement::LimitType::MaxNumberManualActivation},
};

// Starting at 0 keeps negative counts away from TimeFrameStart, which converts numOfImpressions to
// an unsigned size.
constexpr json::Range kCount{0, 1'000'000};
constexpr json::Range kSeconds{0, 366 * 24 * 3600};  // a year
constexpr json::Range kCoins{0, 1'000'000};
constexpr json::Range kPoll{0.05, 60};

// An empty result means the field was missing, unreadable or empty. The duplicate checks in Parse
// skip empty names, so one such fault is not reported as a clash as well.
std::string RequiredName(const json::Value& v, std::string_view key, std::string_view where, json::Errors& errors) {
    if (!json::Require(v, key, where, errors)) return {};
    auto s = json::GetString(v, key, where, errors);
    if (s && s->empty()) errors.Add(json::Member(where, key) + ": must not be empty");
    return s.value_or("");
}

// Returns a unit even for a faulty entry, so Parse can read its name without a null check. Fields
// that could not be read keep their defaults, and the recorded faults make Parse discard the
// result.
std::shared_ptr<QV_AdMob_AdUnitId> ReadUnit(const json::Value& v, const std::string& where, json::Errors& errors) {
    auto u = std::make_shared<QV_AdMob_AdUnitId>();
    if (!json::ExpectObject(v, where, errors)) return u;
    // A new unit field has to be listed here as well as read below.
    json::OnlyFields(v, {"name", "isEnabled", "adType", "adUnitIdAndroid", "adUnitIdIos", "adUnitIdAndroidTest",
                         "adUnitIdIosTest", "bannerPosition"},
                     where, errors);
    u->name = RequiredName(v, "name", where, errors);
    u->isEnabled = json::GetBool(v, "isEnabled", where, errors).value_or(true);
    if (json::Require(v, "adType", where, errors))
        if (auto t = Named(v, "adType", kAdTypes, where, errors)) u->adType = *t;
    // This is the one ad id that must be filled in; the other three fall back to an empty string.
    u->adUnitIdAndroid = RequiredName(v, "adUnitIdAndroid", where, errors);
    u->adUnitIdIos = json::GetString(v, "adUnitIdIos", where, errors).value_or("");
    u->adUnitIdAndroidTest = json::GetString(v, "adUnitIdAndroidTest", where, errors).value_or("");
    u->adUnitIdIosTest = json::GetString(v, "adUnitIdIosTest", where, errors).value_or("");
    if (v.contains("bannerPosition"))
        if (auto p = Named(v, "bannerPosition", kPositions, where, errors)) u->bannerPosition = *p;
    return u;
}

QV_AdMob_AdPlacement::AdLimit ReadLimit(const json::Value& v, const std::string& where, json::Errors& errors) {
    QV_AdMob_AdPlacement::AdLimit l;
    if (!json::ExpectObject(v, where, errors)) return l;
    json::OnlyFields(v, {"limitType", "numOfImpressions", "timeLimit", "levelNumberLimit"}, where, errors);
    if (json::Require(v, "limitType", where, errors))
        if (auto t = Named(v, "limitType", kLimitTypes, where, errors)) l.limitType = *t;
    // A number left out becomes 0, and its effect depends on the type: with numOfImpressions 0
    // both time-frame limits log a bad setup and let the ad through, while a manual-activation
    // limit refuses.
    l.numOfImpressions = json::GetIntIn(v, "numOfImpressions", kCount, where, errors).value_or(0);
    l.timeLimit = json::GetIntIn(v, "timeLimit", kSeconds, where, errors).value_or(0);
    l.levelNumberLimit = json::GetIntIn(v, "levelNumberLimit", kCount, where, errors).value_or(0);
    return l;
}

}  // namespace

bool AdsData::Load(const std::string& path, engine::Services& services, AdsData& out, std::string& error) {
    std::string text;
    if (!engine::TextFile::Read(path, text, error)) return false;
    // Messages carry the bare file name: "data/ads.json" gives "ads.json". A path without a slash
    // is kept whole, because npos + 1 wraps to 0.
    return Parse(text, path.substr(path.find_last_of('/') + 1), services, out, error);
}

// Text that is not JSON ends the work at once. Past that point checking goes on after a fault, so
// one error text can report several, and on failure out keeps its old contents.
bool AdsData::Parse(std::string_view text, std::string_view where, engine::Services& services, AdsData& out,
                    std::string& error) {
    json::Parsed parsed = json::Parse(text, where);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    const json::Value& doc = parsed.value;
    json::Errors errors;
    AdsData d;
    if (json::ExpectObject(doc, where, errors)) {
        json::OnlyFields(doc, {"checkAdBtnAvailability", "testDeviceIds", "adUnits", "adPlacements"}, where, errors);
        d.checkAdBtnAvailability =
            json::GetFloatIn(doc, "checkAdBtnAvailability", kPoll, where, errors).value_or(d.checkAdBtnAvailability);
        if (const json::Value* ids = json::GetArray(doc, "testDeviceIds", where, errors))
            for (std::size_t i = 0; i < ids->size(); ++i)
                if (auto s = json::AsString((*ids)[i], json::Index(json::Member(where, "testDeviceIds"), i), errors))
                    d.testDeviceIds.push_back(*s);

        std::set<std::string> unitNames;
        json::Require(doc, "adUnits", where, errors);
        if (const json::Value* units = json::GetArray(doc, "adUnits", where, errors))
            for (std::size_t i = 0; i < units->size(); ++i) {
                const std::string at = json::Index(json::Member(where, "adUnits"), i);
                auto u = ReadUnit((*units)[i], at, errors);
                // insert gives false in second when the name is already in the set, so of two
                // units named "A" the later one is reported.
                if (!u->name.empty() && !unitNames.insert(u->name).second)
                    errors.Add(json::Member(at, "name") + ": \"" + u->name + "\" names another unit too");
                d.adUnits.push_back(std::move(u));
            }

        std::set<std::string> ids;
        json::Require(doc, "adPlacements", where, errors);
        if (const json::Value* places = json::GetArray(doc, "adPlacements", where, errors))
            for (std::size_t i = 0; i < places->size(); ++i) {
                const std::string at = json::Index(json::Member(where, "adPlacements"), i);
                const json::Value& v = (*places)[i];
                auto p = std::make_shared<QV_AdMob_AdPlacement>(services);
                // An entry that is no object is left out of the list; the recorded fault fails the
                // whole parse anyway.
                if (!json::ExpectObject(v, at, errors)) continue;
                json::OnlyFields(v, {"name", "uniqueId", "isEnabled", "adUnit", "location", "limitConditions",
                                     "allLimitsMustBeOk", "reward"},
                                 at, errors);
                p->name = RequiredName(v, "name", at, errors);
                p->uniqueId = RequiredName(v, "uniqueId", at, errors);
                if (!p->uniqueId.empty() && !ids.insert(p->uniqueId).second)
                    errors.Add(json::Member(at, "uniqueId") + ": \"" + p->uniqueId +
                               "\" is another placement's too (they would share their history)");
                p->isEnabled = json::GetBool(v, "isEnabled", at, errors).value_or(true);
                // A placement may name no unit: it then never shows ("No Ad Units").
                if (auto unit = json::GetString(v, "adUnit", at, errors)) {
                    // The placement shares the unit instead of copying it, so isEnabled and
                    // isLoaded are the same for all placements naming that unit. The loop needs no
                    // break, since duplicate names already count as a fault.
                    for (const auto& u : d.adUnits)
                        if (u->name == *unit) p->adUnitId = u;
                    if (!p->adUnitId) errors.Add(json::Member(at, "adUnit") + ": no unit is named \"" + *unit + "\"");
                }
                if (json::Require(v, "location", at, errors))
                    if (auto l = Named(v, "location", kLocations, at, errors)) p->location = *l;
                // This default also settles a placement without limits: ShowAdConditionOk then
                // returns the flag itself, so true lets each show through and false refuses it.
                p->allLimitsMustBeOk = json::GetBool(v, "allLimitsMustBeOk", at, errors).value_or(true);
                if (const json::Value* limits = json::GetArray(v, "limitConditions", at, errors))
                    for (std::size_t k = 0; k < limits->size(); ++k)
                        p->limitConditions.push_back(
                            ReadLimit((*limits)[k], json::Index(json::Member(at, "limitConditions"), k), errors));
                if (const json::Value* r = json::GetObject(v, "reward", at, errors)) {
                    const std::string rw = json::Member(at, "reward");
                    json::OnlyFields(*r, {"doubleReward", "coins"}, rw, errors);
                    p->reward.doubleReward = json::GetBool(*r, "doubleReward", rw, errors).value_or(false);
                    p->reward.coins = json::GetIntIn(*r, "coins", kCoins, rw, errors).value_or(0);
                }
                d.adPlacements.push_back(std::move(p));
            }
    }
    // Nothing has reached out or the settings store up to here, so a rejected file leaves no trace
    // but the error text.
    if (!errors.ok()) {
        error = errors.Text();
        return false;
    }
    // LoadTimes makes its keys from uniqueId, so it has to wait until the ids are read and known
    // to differ.
    for (const auto& p : d.adPlacements) p->LoadTimes();
    out = std::move(d);
    return true;
}

}  // namespace Qorvell::AdsSystem
