// Reading data/tunables.json.
#include "game/Tunables.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/Json.h"

namespace game {
namespace {

namespace json = engine::json;

// Overlays the values found in a JSON file onto tunables the caller has already filled, all or
// nothing. Load reads the known keys into a copy and collects problems in one list, so a single
// run reports them together. The copy replaces the caller's values only if that list is still
// empty at the end.
bool ParseColor(const std::string& hex, engine::Color& c) {
    // Alpha starts at 255, so the six-digit form comes out opaque.
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (hex.size() == 7 && hex[0] == '#' && std::sscanf(hex.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
    } else if (hex.size() == 9 && hex[0] == '#' && std::sscanf(hex.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4) {
    } else {
        return false;
    }
    // Scales 0-255 to 0-1: "#FF8000" becomes 1, about 0.502, 0, with alpha 1.
    c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
}

void ReadFloats(const json::Value& doc, const char* key, const std::string& where, std::vector<float>& out,
                std::size_t count, json::Errors& errors) {
    if (!doc.contains(key)) return;
    const std::string at = json::Member(where, key);
    const json::Value& v = doc[key];
    // A count of 0 accepts an array of any length.
    if (!v.is_array() || (count && v.size() != count)) {
        errors.Add(at + ": expected an array of " + std::to_string(count) + " numbers, found " + json::Describe(v));
        return;
    }
    std::vector<float> got;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (auto f = json::AsFloat(v[i], json::Index(at, i), errors)) got.push_back(*f);
    // An element that yields no number leaves `got` shorter than the array, so `out` keeps its old
    // contents rather than a partial list.
    if (got.size() == v.size()) out = got;
}

// The shortest text that reads back as `f`.
std::string FloatText(float f) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating null, so the end pointer sets the length.
    return std::string(buf, r.ptr);
}

}  // namespace

bool Tunables::Load(const std::string& path, Tunables& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened counts as success: `out` stays as the caller filled it and no
    // error is set.
    if (!in) return true;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string where = path.substr(path.find_last_of('/') + 1);
    json::Parsed parsed = json::Parse(ss.str(), where);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    const json::Value& doc = parsed.value;
    if (!doc.is_object()) {
        error = where + ": expected an object, found " + json::Describe(doc);
        return false;
    }
    // Starting from the caller's values means a key absent from the file keeps its present value.
    Tunables t = out;
    json::Errors errors;
    auto readInt = [&](const char* key, int& field) {
        if (doc.contains(key))
            if (auto v = json::AsInt(doc[key], json::Member(where, key), errors)) field = *v;
    };
    auto readFloat = [&](const char* key, float& field) {
        if (doc.contains(key))
            if (auto v = json::AsFloat(doc[key], json::Member(where, key), errors)) field = *v;
    };
    readInt("backgroundsCount", t.backgroundsCount);
    readInt("maxEnemyInRow", t.maxEnemyInRow);
    readFloat("retritSpeed", t.retritSpeed);
    readFloat("cameraSmoothSpeed", t.cameraSmoothSpeed);
    readFloat("heroBodyWidth", t.heroBodyWidth);
    readFloat("zoneInnerEdge", t.zoneInnerEdge);
    readFloat("tutorialStopX", t.tutorialStopX);
    readFloat("tutorialResumeX", t.tutorialResumeX);
    readFloat("bossPortalX", t.bossPortalX);
    ReadFloats(doc, "comboScale", where, t.comboScale, 6, errors);
    std::vector<float> v;
    ReadFloats(doc, "cameraOffset", where, v, 3, errors);
    if (v.size() == 3) t.cameraOffset = {v[0], v[1], v[2]};
    v.clear();
    ReadFloats(doc, "zoneSize", where, v, 2, errors);
    if (v.size() == 2) t.zoneSize = {v[0], v[1]};
    // ReadFloats leaves `v` alone when the key is absent. Without this clear, a file with zoneSize
    // but no clickZoneSize would copy the first into the second.
    v.clear();
    ReadFloats(doc, "clickZoneSize", where, v, 2, errors);
    if (v.size() == 2) t.clickZoneSize = {v[0], v[1]};
    if (doc.contains("comboColors")) {
        const std::string at = json::Member(where, "comboColors");
        const json::Value& c = doc["comboColors"];
        if (!c.is_array() || c.size() != 6) {
            errors.Add(at + ": expected an array of 6 colours, found " + json::Describe(c));
        } else {
            for (std::size_t i = 0; i < c.size(); ++i) {
                engine::Color col;
                // A bad entry is reported with its index and the loop goes on, so several wrong
                // colours show up in one run.
                if (!c[i].is_string() || !ParseColor(c[i].get<std::string>(), col))
                    errors.Add(json::Index(at, i) + ": expected a colour \"#RRGGBB\", found " + json::Describe(c[i]));
                else
                    t.comboColors[i] = col;
            }
        }
    }
    // The range checks look at the merged values, so they also cover fields the file did not set.
    if (t.backgroundsCount < 1) errors.Add(json::Member(where, "backgroundsCount") + ": must be at least 1");
    // A box with no width or height catches nothing: the fight would ignore every tap or every enemy.
    for (auto [key, size] : {std::pair{"zoneSize", t.zoneSize}, std::pair{"clickZoneSize", t.clickZoneSize}})
        if (!(size.x > 0 && size.y > 0))
            errors.Add(json::Member(where, key) + ": width and height must be greater than 0, found [" +
                       FloatText(size.x) + ", " + FloatText(size.y) + "]");
    if (!errors.ok()) {
        error = errors.Text();
        return false;
    }
    out = t;
    return true;
}

}  // namespace game
