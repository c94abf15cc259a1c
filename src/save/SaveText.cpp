// The save file's text, written straight into a buffer the caller keeps: a
// save serialises on every strike and contact, and building a JSON tree and
// a fresh string each time was most of its cost on the main thread. The text
// is what nlohmann's dump(4) prints for the record (tests compare the two).
#include <charconv>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "save/SaveFields.h"
#include "save/SaveSystem.h"

namespace {

void Key(std::string& out, const char* key, int depth) {
    out.append(static_cast<std::size_t>(depth) * 4, ' ');
    out += '"';
    out += key;
    out += "\": ";
}

void Int(std::string& out, std::int64_t v) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end);
}

// nlohmann's own shortest form for single precision (1.2f prints as 1.2, a
// whole number as 3.0), and null where a number is not finite, as it prints.
void Float(std::string& out, float v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[64];
    const char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, static_cast<std::size_t>(end - buf));
}

void Levels(std::string& out, const std::vector<Level_Data>& levels) {
    if (levels.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        out += "        {\n";
        Key(out, "stars", 3);
        Int(out, levels[i].stars);
        out += ",\n";
        Key(out, "lvlIndex", 3);
        Int(out, levels[i].lvlIndex);
        out += i + 1 < levels.size() ? "\n        },\n" : "\n        }\n";
    }
    out += "    ]";
}

}  // namespace

void SaveSystem::SerializeInto(const SaveData& d, std::string& out) {
    out.clear();
    out += "{\n";
    for (std::size_t i = 0; i < kSaveFields.size(); ++i) {
        const SaveField& f = kSaveFields[i];
        Key(out, f.key, 1);
        std::visit(Overload{[&](std::int32_t SaveData::*m) { Int(out, d.*m); },
                            [&](float SaveData::*m) { Float(out, d.*m); },
                            [&](bool SaveData::*m) { out += d.*m ? "true" : "false"; },
                            [&](std::vector<Level_Data> SaveData::*m) { Levels(out, d.*m); }},
                   f.member);
        out += i + 1 < kSaveFields.size() ? ",\n" : "\n";
    }
    out += '}';
}

std::string SaveSystem::Serialize(const SaveData& d) {
    std::string out;
    SerializeInto(d, out);
    return out;
}
