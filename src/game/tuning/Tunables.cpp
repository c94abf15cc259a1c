// Reading data/tunables.json.
#include "game/tuning/Tunables.h"

#include <vector>

#include "game/tuning/AuthoredObject.h"
#include "game/tuning/HexColor.h"
#include "platform/Json.h"

namespace game {
namespace {

namespace json = engine::json;

// The allowed span of every number (data/README.md lists the same). Wide
// enough for any tuning of the fight, narrow enough that no value leaves a
// level unwinnable or endless, or builds more than the scene can hold.
struct ScalarField {
    const char* key;
    json::Range range;
    int Tunables::*intMember;
    float Tunables::*floatMember;
};
const ScalarField kScalars[] = {
    {"backgroundsCount", {1, 64}, &Tunables::backgroundsCount, nullptr},
    {"maxEnemyInRow", {1, 20}, &Tunables::maxEnemyInRow, nullptr},
    {"retritSpeed", {1, 100}, nullptr, &Tunables::retritSpeed},
    {"cameraSmoothSpeed", {0.01, 1}, nullptr, &Tunables::cameraSmoothSpeed},
    {"heroBodyWidth", {0.1, 5}, nullptr, &Tunables::heroBodyWidth},
    {"zoneInnerEdge", {0, 10}, nullptr, &Tunables::zoneInnerEdge},
    // The markers stand between the hero and the spawn points (21.5 out).
    {"tutorialStopX", {1, 20}, nullptr, &Tunables::tutorialStopX},
    {"tutorialResumeX", {0, 20}, nullptr, &Tunables::tutorialResumeX},
    {"bossPortalX", {1, 50}, nullptr, &Tunables::bossPortalX},
};

// Fixed-length arrays of numbers, a range per element.
struct ArrayField {
    const char* key;
    std::vector<json::Range> ranges;  // one per element
    void (*store)(Tunables&, const std::vector<float>&);
};
const json::Range kComboScale{0.1, 5};
const ArrayField kArrays[] = {
    {"comboScale", std::vector<json::Range>(6, kComboScale), [](Tunables& t, const auto& v) { t.comboScale = v; }},
    {"cameraOffset", {{-1, 1}, {-20, 20}, {-100, -1}},
     [](Tunables& t, const auto& v) { t.cameraOffset = {v[0], v[1], v[2]}; }},
    {"zoneSize", {{0.5, 20}, {0.5, 20}}, [](Tunables& t, const auto& v) { t.zoneSize = {v[0], v[1]}; }},
    // A tap counts only inside an area: narrower or lower than the view and
    // taps near the screen's edges would miss (see data/README.md).
    {"clickZoneSize", {{20, 1000}, {10, 1000}}, [](Tunables& t, const auto& v) { t.clickZoneSize = {v[0], v[1]}; }},
};

// Reads doc[field.key] into `out` when present; nothing is taken unless every element is good.
void ReadArray(const json::Value& doc, const ArrayField& field, const std::string& where, std::vector<float>& out,
               json::Errors& errors) {
    if (!doc.contains(field.key)) return;
    const std::string at = json::Member(where, field.key);
    const json::Value& v = doc[field.key];
    const std::size_t count = field.ranges.size();
    if (!v.is_array() || v.size() != count) {
        errors.Add(at + ": expected an array of " + std::to_string(count) + " numbers, found " + json::Describe(v));
        return;
    }
    std::vector<float> got;
    for (std::size_t i = 0; i < count; ++i)
        if (auto f = json::AsFloatIn(v[i], field.ranges[i], json::Index(at, i), errors)) got.push_back(*f);
    if (got.size() == count) out = got;
}

}  // namespace

bool Tunables::Load(const std::string& path, Tunables& out, std::string& error) {
    AuthoredObject file;
    if (!AuthoredObject::Read(path, file, error)) return false;
    if (!file.present) return true;
    const json::Value& doc = file.doc;
    const std::string& where = file.where;
    Tunables t = out;
    json::Errors errors;
    for (const ScalarField& f : kScalars) {
        if (f.intMember) {
            if (auto v = json::GetIntIn(doc, f.key, f.range, where, errors)) t.*f.intMember = *v;
        } else if (auto v = json::GetFloatIn(doc, f.key, f.range, where, errors)) {
            t.*f.floatMember = *v;
        }
    }
    for (const ArrayField& f : kArrays) {
        std::vector<float> v;
        ReadArray(doc, f, where, v, errors);
        if (!v.empty()) f.store(t, v);
    }
    if (doc.contains("comboColors")) {
        const std::string at = json::Member(where, "comboColors");
        const json::Value& c = doc["comboColors"];
        if (!c.is_array() || c.size() != 6) {
            errors.Add(at + ": expected an array of 6 colours, found " + json::Describe(c));
        } else {
            for (std::size_t i = 0; i < c.size(); ++i) {
                engine::Color col;
                if (!c[i].is_string() || !ParseHexColor(c[i].get<std::string>(), col))
                    errors.Add(json::Index(at, i) + ": expected a colour \"#RRGGBB\", found " + json::Describe(c[i]));
                else
                    t.comboColors[i] = col;
            }
        }
    }
    if (!errors.ok()) {
        error = errors.Text();
        return false;
    }
    out = t;
    return true;
}

}  // namespace game
