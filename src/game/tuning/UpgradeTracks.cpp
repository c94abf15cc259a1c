// Reading data/upgrades.json.
#include "game/tuning/UpgradeTracks.h"

#include "platform/Json.h"
#include "platform/TextFile.h"

namespace game {
namespace {

namespace json = engine::json;

// Reports through errors instead of a return value; Load judges the whole file from that list.
// Without withRange, upgradeRange is not read and stays 0.
void ReadTrack(const json::Value& doc, const char* key, bool withRange, const std::string& where,
               std::vector<UpgradeTracks::Step>& out, json::Errors& errors) {
    if (!json::Require(doc, key, where, errors)) return;
    const json::Value* arr = json::GetArray(doc, key, where, errors);
    if (!arr) return;
    const std::string at = json::Member(where, key);
    if (arr->size() != UpgradeTracks::kSteps) {
        errors.Add(at + ": expected " + std::to_string(UpgradeTracks::kSteps) + " steps, found " +
                   std::to_string(arr->size()));
        return;
    }
    // From here out holds the steps kept so far, and its last one is what the next is compared
    // with. An entry that is skipped is not added, so its successor is measured against the step
    // before the gap.
    out.clear();
    for (std::size_t i = 0; i < arr->size(); ++i) {
        const std::string si = json::Index(at, i);
        const json::Value& v = (*arr)[i];
        if (!json::ExpectObject(v, si, errors)) continue;
        UpgradeTracks::Step s;
        if (auto p = json::GetInt(v, "upgradePrice", si, errors)) s.upgradePrice = *p;
        if (s.upgradePrice < 0) errors.Add(json::Member(si, "upgradePrice") + ": must be 0 or more");
        // Equal prices pass: 100, 100, 150 is accepted, while 100, 90 is reported at the second
        // step.
        if (!out.empty() && s.upgradePrice < out.back().upgradePrice)
            errors.Add(json::Member(si, "upgradePrice") + ": below the step before it");
        if (withRange) {
            if (auto r = json::GetFloatIn(v, "upgradeRange", {0, UpgradeTracks::kMaxRange}, si, errors))
                s.upgradeRange = *r;
            else if (v.contains("upgradeRange"))
                continue;  // said; the rise is not checked against a refused number
            // The first step is compared with 0, so it has to add some reach. A step without
            // upgradeRange stays at 0 and is refused here too. Totals of 1, 2.5, 2.5 are reported
            // at the third step.
            const float before = out.empty() ? 0.0f : out.back().upgradeRange;
            if (!(s.upgradeRange > before))
                errors.Add(json::Member(si, "upgradeRange") + ": must be above the step before it (totals rise)");
        }
        out.push_back(s);
    }
}

}  // namespace

bool UpgradeTracks::Load(const std::string& path, UpgradeTracks& out, std::string& error) {
    std::string text;
    if (!engine::TextFile::Read(path, text, error)) return false;
    const std::string where = path.substr(path.find_last_of('/') + 1);
    json::Parsed parsed = json::Parse(text, where);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    json::Errors errors;
    // Starts from empty tracks and not from out, so no older steps mix in; out is replaced only
    // once all three tracks have been read without an error.
    UpgradeTracks t;
    if (json::ExpectObject(parsed.value, where, errors)) {
        ReadTrack(parsed.value, "life", false, where, t.life, errors);
        ReadTrack(parsed.value, "range", true, where, t.range, errors);
        ReadTrack(parsed.value, "income", false, where, t.income, errors);
    }
    if (!errors.ok()) {
        error = errors.Text();
        return false;
    }
    out = std::move(t);
    return true;
}

}  // namespace game
