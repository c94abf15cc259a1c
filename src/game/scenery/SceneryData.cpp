// Reading data/scenery.json.
#include "game/scenery/SceneryData.h"

#include <initializer_list>

#include "game/tuning/HexColor.h"
#include "platform/Json.h"
#include "platform/TextFile.h"

namespace game {
namespace {

namespace json = engine::json;

// The spans of the authored numbers (data/README.md lists the same).
const json::Range kPlace{-200, 200};
// The low bound is above zero, so no shape can be authored with an empty or negative width or
// height.
const json::Range kSize{0.01, 200};
// Ratio of the top edge to the bottom one: 0 comes to a point, 1 is a plain box, 4 is four times
// as wide at the top.
const json::Range kTop{0, 4};
const json::Range kUnit{0, 1};
const json::Range kDistance{0, 100};
const json::Range kSpeed{0, 100};
const json::Range kAcceleration{0, 60};
const json::Range kLayer{0, 31};
// A top shape is depth 0, and a shape at depth 4 may hold no parts. This bounds the recursion here
// and in SceneryTemplates::BuildShape.
constexpr int kMaxPartDepth = 4;

// A key the reader does not know is most likely a typo: refuse it.
void CheckKeys(const json::Value& obj, const std::string& where, const std::vector<const char*>& known,
               json::Errors& errors) {
    // Goes through every key and gathers the errors instead of stopping, so one load can report
    // several typos.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // rfind from position 0 can match only at the start, so this is a prefix test: "_note"
        // passes, "my_note" does not.
        bool ok = it.key().rfind('_', 0) == 0;  // "_comment" and the like
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) errors.Add(json::Member(where, it.key()) + ": not a field of this record");
    }
}

std::optional<engine::Color> ReadColor(const json::Value& obj, const char* key, const std::string& where,
                                       json::Errors& errors) {
    // Empty comes back both for an absent key, with no error, and for a bad value, with one. A
    // caller that requires the colour must check for the key itself.
    if (!obj.contains(key)) return std::nullopt;
    const json::Value& v = obj[key];
    engine::Color c;
    if (!v.is_string() || !ParseHexColor(v.get<std::string>(), c)) {
        errors.Add(json::Member(where, key) + ": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " +
                   json::Describe(v));
        return std::nullopt;
    }
    return c;
}

// Keeps the default when nothing was read, so the initial values in SceneryData.h are also the
// defaults of the file: a shape without "w" is 1 wide.
template <typename T>
void Take(std::optional<T> v, T& out) {
    if (v) out = *v;
}

// The shape fields of `v`; `extra` names the keys its record adds.
SceneryShape ReadShape(const json::Value& v, const std::string& where, json::Errors& errors,
                       std::initializer_list<const char*> extra = {}, int depth = 0) {
    SceneryShape s;
    // A value that is no object yields a default shape and reading goes on. That is harmless
    // because Parse discards everything once an error is recorded.
    if (!json::ExpectObject(v, where, errors)) return s;
    std::vector<const char*> known{"x", "y", "w", "h", "color", "bottom", "top", "ellipse", "parts"};
    // A prop or car keeps its own fields in the same JSON object as its shape, so both sets of
    // keys must be known here or the record would be refused.
    known.insert(known.end(), extra.begin(), extra.end());
    CheckKeys(v, where, known, errors);
    Take(json::GetFloatIn(v, "x", kPlace, where, errors), s.at.x);
    Take(json::GetFloatIn(v, "y", kPlace, where, errors), s.at.y);
    Take(json::GetFloatIn(v, "w", kSize, where, errors), s.size.x);
    Take(json::GetFloatIn(v, "h", kSize, where, errors), s.size.y);
    Take(json::GetFloatIn(v, "top", kTop, where, errors), s.top);
    Take(json::GetBool(v, "ellipse", where, errors), s.ellipse);
    // The colour is the one required field. ReadColor has already reported a malformed one, so the
    // branch below adds an error only when the key is absent.
    if (auto c = ReadColor(v, "color", where, errors)) s.color = *c;
    else if (!v.contains("color")) errors.Add(json::Member(where, "color") + ": missing");
    s.bottom = ReadColor(v, "bottom", where, errors);
    if (const json::Value* parts = json::GetArray(v, "parts", where, errors)) {
        if (depth >= kMaxPartDepth) {
            errors.Add(json::Member(where, "parts") + ": parts nest deeper than " + std::to_string(kMaxPartDepth));
        } else {
            // Parts get no extra keys, so "wheels" or "layer" inside a part is refused. The path
            // grows with each level, so an error points at the exact part.
            for (std::size_t i = 0; i < parts->size(); ++i)
                s.parts.push_back(ReadShape((*parts)[i], json::Index(json::Member(where, "parts"), i), errors, {}, depth + 1));
        }
    }
    return s;
}

std::vector<SceneryShape> ReadShapes(const json::Value& obj, const char* key, const std::string& where,
                                     json::Errors& errors) {
    // Stays empty when the key is absent. Each entry starts again at depth 0, so wheels and tiles
    // have the full nesting allowance of their own.
    std::vector<SceneryShape> out;
    if (const json::Value* a = json::GetArray(obj, key, where, errors))
        for (std::size_t i = 0; i < a->size(); ++i)
            out.push_back(ReadShape((*a)[i], json::Index(json::Member(where, key), i), errors));
    return out;
}

SceneryProp ReadProp(const json::Value& v, const std::string& where, json::Errors& errors) {
    SceneryProp p;
    p.shape = ReadShape(v, where, errors, {"xs", "layer", "minSpawnDistance", "spawnProbability"});
    // ReadShape has already reported a value that is no object; stopping here keeps the field
    // readers off it.
    if (!v.is_object()) return p;
    Take(json::GetIntIn(v, "layer", kLayer, where, errors), p.layer);
    Take(json::GetFloatIn(v, "minSpawnDistance", kDistance, where, errors), p.minSpawnDistance);
    Take(json::GetFloatIn(v, "spawnProbability", kUnit, where, errors), p.spawnProbability);
    if (const json::Value* xs = json::GetArray(v, "xs", where, errors))
        for (std::size_t i = 0; i < xs->size(); ++i)
            if (auto x = json::AsFloatIn((*xs)[i], kPlace, json::Index(json::Member(where, "xs"), i), errors))
                p.xs.push_back(*x);
    // Without usable "xs" the prop stands once at its shape's x: "x": 5 alone gives {5}. With "xs"
    // [1, 9] there are two props and the shape's own x is not used. So `xs` is never empty after
    // reading.
    if (p.xs.empty()) p.xs.push_back(p.shape.at.x);
    return p;
}

SceneryCar ReadCar(const json::Value& v, const std::string& where, json::Errors& errors) {
    SceneryCar c;
    c.body = ReadShape(v, where, errors, {"wheels", "moveSpeed", "accelerationTime", "mirror"});
    // As in ReadProp, the error is already recorded and there are no fields to read.
    if (!v.is_object()) return c;
    c.wheels = ReadShapes(v, "wheels", where, errors);
    Take(json::GetFloatIn(v, "moveSpeed", kSpeed, where, errors), c.moveSpeed);
    Take(json::GetFloatIn(v, "accelerationTime", kAcceleration, where, errors), c.accelerationTime);
    Take(json::GetBool(v, "mirror", where, errors), c.mirror);
    return c;
}

Backdrop ReadBackdrop(const json::Value& v, const std::string& where, json::Errors& errors) {
    Backdrop b;
    if (!json::ExpectObject(v, where, errors)) return b;
    CheckKeys(v, where, {"name", "sky", "overlay", "loop", "loopParallax", "layers", "startSensitivity",
                         "endSensitivity", "platforms", "props", "car"}, errors);
    Take(json::GetString(v, "name", where, errors), b.name);
    if (auto c = ReadColor(v, "sky", where, errors)) b.sky = *c;
    b.overlay = ReadShapes(v, "overlay", where, errors);
    // Left empty when not authored, which makes SceneryTemplates::Make leave out the far strip.
    // The shape's "w" doubles as the repeat length.
    if (v.contains("loop")) b.loop = ReadShape(v["loop"], json::Member(where, "loop"), errors);
    Take(json::GetFloatIn(v, "loopParallax", kUnit, where, errors), b.loopParallax);
    Take(json::GetFloatIn(v, "startSensitivity", kUnit, where, errors), b.startSensitivity);
    Take(json::GetFloatIn(v, "endSensitivity", kUnit, where, errors), b.endSensitivity);
    if (const json::Value* layers = json::GetArray(v, "layers", where, errors)) {
        for (std::size_t i = 0; i < layers->size(); ++i) {
            const std::string at = json::Index(json::Member(where, "layers"), i);
            const json::Value& layer = (*layers)[i];
            // A layer is itself an array of tiles, and one without tiles is an error. Skipping it
            // shifts the later entries of b.layers, which does no harm since the error rejects the
            // file.
            if (!layer.is_array() || layer.empty()) {
                errors.Add(at + ": expected a non-empty array of tiles, found " + json::Describe(layer));
                continue;
            }
            std::vector<SceneryShape> tiles;
            for (std::size_t k = 0; k < layer.size(); ++k) tiles.push_back(ReadShape(layer[k], json::Index(at, k), errors));
            b.layers.push_back(std::move(tiles));
        }
    }
    b.platforms = ReadShapes(v, "platforms", where, errors);
    if (const json::Value* props = json::GetArray(v, "props", where, errors))
        for (std::size_t i = 0; i < props->size(); ++i)
            b.props.push_back(ReadProp((*props)[i], json::Index(json::Member(where, "props"), i), errors));
    if (v.contains("car")) b.car = ReadCar(v["car"], json::Member(where, "car"), errors);
    return b;
}

}  // namespace

bool SceneryData::Parse(const std::string& text, const std::string& where, int needed, std::vector<Backdrop>& out,
                        std::string& error) {
    json::Parsed parsed = json::Parse(text, where);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    const json::Value& doc = parsed.value;
    json::Errors errors;
    // Filled apart from `out`, so the caller's list is untouched when anything fails.
    std::vector<Backdrop> backdrops;
    if (json::ExpectObject(doc, where, errors)) {
        CheckKeys(doc, where, {"backdrops"}, errors);
        const json::Value* list = json::GetArray(doc, "backdrops", where, errors);
        // An absent list needs its own error because the backdrops are required, unlike the arrays
        // inside one.
        if (!list && !doc.contains("backdrops")) errors.Add(json::Member(where, "backdrops") + ": missing");
        if (list)
            for (std::size_t i = 0; i < list->size(); ++i)
                backdrops.push_back(ReadBackdrop((*list)[i], json::Index(json::Member(where, "backdrops"), i), errors));
        // A bad entry still yields a record, so this compares the length of the authored list.
        // With 3 backdrops and `needed` 5 the message names indexes 0 to 4.
        if (list && static_cast<int>(backdrops.size()) < needed)
            errors.Add(json::Member(where, "backdrops") + ": " + std::to_string(backdrops.size()) +
                       " backdrops, but the levels may use background indexes 0 to " + std::to_string(needed - 1));
    }
    // All the errors are handed over together, and a single one is enough to refuse the whole
    // file.
    if (!errors.ok()) {
        error = errors.Text();
        return false;
    }
    out = std::move(backdrops);
    return true;
}

bool SceneryData::Load(const std::string& path, int needed, std::vector<Backdrop>& out, std::string& error) {
    std::string text;
    if (!engine::TextFile::Read(path, text, error)) return false;
    // Errors show the bare file name: "data/scenery.json" gives "scenery.json". Without a slash,
    // npos + 1 wraps to 0 and the whole path is kept.
    return Parse(text, path.substr(path.find_last_of('/') + 1), needed, out, error);
}

}  // namespace game
