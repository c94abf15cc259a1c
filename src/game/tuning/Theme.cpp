// Reading data/theme.json.
#include "game/tuning/Theme.h"


#include "game/tuning/AuthoredObject.h"
#include "game/tuning/HexColor.h"
#include "platform/Json.h"

namespace game {
namespace {

namespace json = engine::json;

// Pairs a JSON key with the Palette member it fills, so one loop can read and report the colours;
// a new colour needs a row in kColors before the file can set it.
struct ColorField {
    const char* key;
    engine::Color Palette::*member;
};
const ColorField kColors[] = {
    {"backdrop", &Palette::backdrop}, {"panel", &Palette::panel},   {"edge", &Palette::edge},
    {"button", &Palette::button},     {"text", &Palette::text},     {"muted", &Palette::muted},
    {"accent", &Palette::accent},     {"danger", &Palette::danger}, {"good", &Palette::good},
    {"badge", &Palette::badge},       {"dim", &Palette::dim},       {"empty", &Palette::empty},
};

struct SizeField {
    const char* key;
    float TypeScale::*member;
};
const SizeField kSizes[] = {
    {"title", &TypeScale::title},   {"heading", &TypeScale::heading}, {"body", &TypeScale::body},
    {"button", &TypeScale::button}, {"number", &TypeScale::number},   {"caption", &TypeScale::caption},
};
// Below 16 px a label is unreadable on a 720-line window; above 300 it leaves the frame.
const json::Range kSize{16, 300};

}  // namespace

bool Theme::Load(const std::string& path, Theme& out, std::string& error) {
    AuthoredObject file;
    if (!AuthoredObject::Read(path, file, error)) return false;
    if (!file.present) return true;
    const json::Value& doc = file.doc;
    const std::string& where = file.where;
    // Values go into a copy of what the caller passed in, so keys left out keep the caller's
    // values and a failed load leaves out as it was.
    Theme t = out;
    json::Errors errors;
    // Gives null both for an absent section, which is allowed, and for one of the wrong kind,
    // which is recorded as an error. Either way the caller skips that section and goes on checking
    // the rest.
    auto section = [&](const char* key) -> const json::Value* {
        if (!doc.contains(key)) return nullptr;
        if (doc[key].is_object()) return &doc[key];
        errors.Add(json::Member(where, key) + ": expected an object, found " + json::Describe(doc[key]));
        return nullptr;
    };
    if (const json::Value* p = section("palette")) {
        const std::string at = json::Member(where, "palette");
        for (const ColorField& f : kColors) {
            if (!p->contains(f.key)) continue;
            const json::Value& v = (*p)[f.key];
            // The type test comes first so that the string is taken only from a string value. A
            // refused colour leaves its member unchanged and the loop goes on to the next key.
            if (!v.is_string() || !ParseHexColor(v.get<std::string>(), t.palette.*f.member))
                errors.Add(json::Member(at, f.key) + ": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " +
                           json::Describe(v));
        }
    }
    if (const json::Value* s = section("type")) {
        const std::string at = json::Member(where, "type");
        for (const SizeField& f : kSizes)
            if (auto v = json::GetFloatIn(*s, f.key, kSize, at, errors)) t.type.*f.member = *v;
    }
    if (auto v = json::GetFloatIn(doc, "largeTextScale", {1, 2}, where, errors)) t.largeTextScale = *v;
    // Errors are judged only here, after both sections and the text scale, so bad keys in
    // different places are reported together.
    if (!errors.ok()) {
        error = errors.Text();
        return false;
    }
    out = t;
    return true;
}

}  // namespace game
