// Layer matrix edits and the physics.json reader. The reader checks every
// type itself (nlohmann converts false and 0.5 to ints without a word) and
// builds the new matrix aside, so a bad file leaves the current one intact.
#include "LayerMatrix.h"

#include "Json.h"
#include "TextFile.h"

namespace engine {

namespace {

using Value = json::Value;

constexpr std::size_t kMaxFileBytes = 1 << 20;  // the real file is a few hundred bytes
constexpr int kMaxDepth = 16;                   // the format nests three deep

// Working state for one Parse call. It stops at the first problem: Fail writes the caller's
// `error` and returns false, which each method passes straight up. Names must be read before
// rules, since ReadLayer looks them up in `names`.
struct Reader {
    std::string_view source;
    std::string& error;
    std::array<std::string, LayerMatrix::kLayerCount> names{};

    bool Fail(const std::string& field, const std::string& what) {
        error = std::string(source) + ": " + (field.empty() ? "" : field + ": ") + what;
        return false;
    }

    bool ReadNames(const Value& layers) {
        if (!layers.is_object()) return Fail("layers", "must be an object of name: layer number");
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            const std::string field = "layers." + it.key();
            // An empty entry in `names` marks an unnamed layer, so an empty name could not be told
            // from no name.
            if (it.key().empty()) return Fail("layers", "a layer name is empty");
            if (!it->is_number_integer()) return Fail(field, "must be an integer layer number");
            // An unsigned number too large for int64 turns negative here and is then refused by
            // the range test.
            const auto n = it->get<std::int64_t>();
            if (n < 0 || n >= LayerMatrix::kLayerCount) return Fail(field, "layer " + std::to_string(n) + " is outside 0-31");
            auto& slot = names[static_cast<std::size_t>(n)];
            if (!slot.empty()) return Fail(field, "layer " + std::to_string(n) + " is already named \"" + slot + "\"");
            slot = it.key();
        }
        return true;
    }

    // A layer given by its number or by a name from "layers".
    bool ReadLayer(const Value& v, const std::string& field, int& out) {
        // A number needs no entry in "layers"; rules may refer to unnamed layers this way.
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n < 0 || n >= LayerMatrix::kLayerCount) return Fail(field, "layer " + std::to_string(n) + " is outside 0-31");
            out = static_cast<int>(n);
            return true;
        }
        if (v.is_string()) {
            const auto& name = v.get_ref<const std::string&>();
            for (int i = 0; i < LayerMatrix::kLayerCount; ++i)
                if (names[static_cast<std::size_t>(i)] == name) {
                    out = i;
                    return true;
                }
            return Fail(field, "unknown layer \"" + name + "\"");
        }
        return Fail(field, "must be a layer name or number");
    }

    // A rule rewrites its layer's pairing with all 32 layers, itself included, so a later rule
    // overrides what earlier ones set for those pairs.
    bool ReadRule(const Value& rule, const std::string& field, LayerMatrix& m) {
        if (!rule.is_object()) return Fail(field, "must be an object with \"layer\" and \"only\" or \"except\"");
        for (auto it = rule.begin(); it != rule.end(); ++it)
            if (it.key() != "layer" && it.key() != "only" && it.key() != "except")
                return Fail(field + "." + it.key(), "unknown field");
        // Must come before the lookup below: on a const value, operator[] requires the key to
        // exist.
        if (!rule.contains("layer")) return Fail(field + ".layer", "missing");
        int layer = 0;
        if (!ReadLayer(rule["layer"], field + ".layer", layer)) return false;
        const bool only = rule.contains("only"), except = rule.contains("except");
        // Equal flags mean both fields are present or both are missing; either way the rule is
        // ambiguous.
        if (only == except) return Fail(field, "needs exactly one of \"only\" and \"except\"");
        const char* key = only ? "only" : "except";
        const Value& list = rule[key];
        const std::string listField = field + "." + key;
        if (!list.is_array()) return Fail(listField, "must be an array of layers");
        // One bit per listed layer, so repeats are harmless: [0, 3, 3] gives 1 | 8 = 9.
        std::uint32_t listed = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            int other = 0;
            if (!ReadLayer(list[i], listField + "[" + std::to_string(i) + "]", other)) return false;
            listed |= 1u << other;
        }
        // For layer 5 with "only": [0, 3], bits 0 and 3 are turned on and the other 30 off,
        // including 5 with itself; "except" gives the reverse. An empty "only" makes the layer
        // meet nothing, an empty "except" makes it meet everything.
        for (int other = 0; other < LayerMatrix::kLayerCount; ++other) {
            const bool inList = (listed >> other) & 1u;
            m.Set(layer, other, only ? inList : !inList);
        }
        return true;
    }
};

}  // namespace

// Keeps the matrix symmetric by writing both rows: Set(2, 5, true) sets bit 5 in row 2 and bit 2
// in row 5. When a equals b, both references name the same row and the second write changes
// nothing. Invalid layers are ignored and leave the version alone.
void LayerMatrix::Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    auto& ra = rows_[static_cast<std::size_t>(a)];
    auto& rb = rows_[static_cast<std::size_t>(b)];
    if (collide) {
        ra |= 1u << b;
        rb |= 1u << a;
    } else {
        ra &= ~(1u << b);
        rb &= ~(1u << a);
    }
    // Counts accepted calls, even when the pair already had the requested value.
    ++version_;
}

// Returns a reference, so an invalid number needs a string that outlives the call; the static
// empty one serves.
const std::string& LayerMatrix::LayerToName(int layer) const {
    static const std::string kNone;
    return Valid(layer) ? names_[static_cast<std::size_t>(layer)] : kNone;
}

int LayerMatrix::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty name, so an empty query would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// The path doubles as the source name in messages. A failed read returns before Parse, leaving the
// matrix as it was.
bool LayerMatrix::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!TextFile::Read(path, text, error, kMaxFileBytes)) return false;
    return Parse(text, path, error);
}

bool LayerMatrix::Parse(std::string_view text, std::string_view source, std::string& error) {
    Reader r{source, error};
    json::Parsed parsed = json::Parse(text, source, kMaxDepth, kMaxFileBytes);
    // This message already carries the source name, so it is copied as is; Fail would add the name
    // twice.
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    const Value& doc = parsed.value;
    if (!doc.is_object()) return r.Fail("", "the document must be a JSON object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "layers" && it.key() != "collisions") return r.Fail(it.key(), "unknown field");

    // Both sections are optional, but nothing is merged with the current state: loading "{}"
    // clears all names and lets every pair collide.
    if (doc.contains("layers") && !r.ReadNames(doc["layers"])) return false;
    LayerMatrix next;  // rules apply in order onto "everything meets"
    if (doc.contains("collisions")) {
        const Value& rules = doc["collisions"];
        if (!rules.is_array()) return r.Fail("collisions", "must be an array of rules");
        for (std::size_t i = 0; i < rules.size(); ++i)
            if (!r.ReadRule(rules[i], "collisions[" + std::to_string(i) + "]", next)) return false;
    }
    // Reached only once everything has been read. Rows and names are taken over but not the
    // version of `next`, which counted its own Set calls; this object's counter moves on by one,
    // so a load is always seen as a change.
    rows_ = next.rows_;
    names_ = std::move(r.names);
    ++version_;
    error.clear();
    return true;
}

}  // namespace engine
