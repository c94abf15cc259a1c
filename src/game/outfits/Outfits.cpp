// Reading data/outfits.json.
#include "game/outfits/Outfits.h"

#include <algorithm>

#include "game/tuning/HexColor.h"
#include "platform/Json.h"
#include "platform/TextFile.h"

namespace game {
namespace {

namespace json = engine::json;

// Reads the outfit list from JSON and gathers the faults it finds, so that one run can report
// several. Load reads and parses the file, checks the entries one by one, and hands the colours to
// ReadColor and the headband to ReadBand, which add to the same error list. The outfits are built
// in a local result, and the caller's list is replaced only when no error was added.
bool IdChars(const std::string& id) {
    return !id.empty() && id.size() <= 24 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

void ReadColor(const json::Value& v, const char* key, const std::string& where, std::optional<engine::Color>& out,
               json::Errors& errors) {
    // An absent colour is no error: the optional stays empty and the part keeps its authored
    // colour.
    if (!v.contains(key)) return;
    const auto text = json::GetString(v, key, where, errors);
    if (!text) return;
    // Parsed into a local first, so a bad colour leaves the optional empty.
    engine::Color c;
    if (!ParseHexColor(*text, c)) {
        errors.Add(json::Member(where, key) + ": \"" + *text + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
        return;
    }
    out = c;
}

void ReadBand(const json::Value& v, const std::string& where, Outfit& o, json::Errors& errors) {
    const json::Value* band = json::GetObject(v, "headband", where, errors);
    // Without a headband object the outfit keeps the plain band and no headband colour.
    if (!band) return;
    const std::string at = json::Member(where, "headband");
    json::OnlyFields(*band, {"style", "color"}, at, errors);
    if (band->contains("style"))
        if (const auto style = json::GetString(*band, "style", at, errors)) {
            static const std::pair<const char*, Outfit::Band> styles[] = {
                {"plain", Outfit::Band::plain}, {"wide", Outfit::Band::wide}, {"tails", Outfit::Band::tails},
                {"none", Outfit::Band::none}};
            bool known = false;
            // The match is exact, so "Wide" is refused. A headband that gives only a colour never
            // gets here and stays plain.
            for (const auto& [name, b] : styles)
                if (*style == name) o.band = b, known = true;
            if (!known)
                errors.Add(json::Member(at, "style") + ": \"" + *style + "\" is not one of plain, wide, tails, none");
        }
    ReadColor(*band, "color", at, o.headband, errors);
}

}  // namespace

bool Outfits::Load(const std::string& path, Outfits& out, std::string& error) {
    std::string text;
    if (!engine::TextFile::Read(path, text, error)) return false;
    // Messages carry the bare file name: "data/outfits.json" becomes "outfits.json". Without a
    // slash, npos + 1 wraps to 0 and the whole path is kept.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    json::Parsed parsed = json::Parse(text, file);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    json::Errors errors;
    Outfits result;
    const json::Value& doc = parsed.value;
    if (json::ExpectObject(doc, file, errors)) {
        json::OnlyFields(doc, {"outfits"}, file, errors);
        const json::Value* arr = json::Require(doc, "outfits", file, errors) ? json::GetArray(doc, "outfits", file, errors) : nullptr;
        const std::string at = json::Member(file, "outfits");
        if (arr && (arr->empty() || arr->size() > kMax))
            errors.Add(at + ": expected 1 to " + std::to_string(kMax) + " outfits, found " + std::to_string(arr->size()));
        // The bound at kMax keeps an overlong list to the one size error above plus the faults of
        // its first 8 entries.
        for (std::size_t i = 0; arr && i < arr->size() && i < kMax; ++i) {
            const std::string where = json::Index(at, i);
            const json::Value& v = (*arr)[i];
            if (!json::ExpectObject(v, where, errors)) continue;
            json::OnlyFields(v, {"id", "name", "price", "shirt", "pants", "gloves", "belt", "headband"}, where, errors);
            Outfit o;
            if (json::Require(v, "id", where, errors))
                if (auto id = json::GetString(v, "id", where, errors)) {
                    o.id = *id;
                    if (!IdChars(o.id) || o.id == "default")
                        errors.Add(json::Member(where, "id") + ": \"" + o.id +
                                   "\" must be 1 to 24 of a-z, 0-9 and '-', and not \"default\"");
                    // Compares with the entries already accepted into the result, faulty ones
                    // included. An id used three times therefore gives three lines: one at the
                    // second entry and two at the third.
                    for (const Outfit& before : result.list)
                        if (before.id == o.id) errors.Add(json::Member(where, "id") + ": \"" + o.id + "\" is used twice");
                }
            if (json::Require(v, "name", where, errors))
                if (auto name = json::GetString(v, "name", where, errors)) {
                    o.name = *name;
                    if (o.name.empty() || o.name.size() > 16)
                        errors.Add(json::Member(where, "name") + ": must be 1 to 16 characters");
                }
            if (json::Require(v, "price", where, errors))
                if (auto p = json::GetIntIn(v, "price", {0, static_cast<double>(kMaxPrice)}, where, errors)) o.price = *p;
            // The price starts at 0, so a first outfit whose price is missing or out of range gets
            // only the error for that and not this one too.
            if (i == 0 && o.price != 0)
                errors.Add(json::Member(where, "price") + ": the first outfit is every player's and must cost 0");
            ReadColor(v, "shirt", where, o.shirt, errors);
            ReadColor(v, "pants", where, o.pants, errors);
            ReadColor(v, "gloves", where, o.gloves, errors);
            ReadColor(v, "belt", where, o.belt, errors);
            ReadBand(v, where, o, errors);
            // Kept even when faulty, so later ids are still checked against it; the error list
            // decides at the end whether the result is used.
            result.list.push_back(std::move(o));
        }
    }
    if (!errors.ok()) {
        error = errors.Text();
        return false;
    }
    // The only place the caller's list changes; after a failure it still holds what it held
    // before.
    out = std::move(result);
    return true;
}

}  // namespace game
