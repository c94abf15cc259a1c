// The skeleton JSON reader: parse with limits (size, depth, duplicate keys),
// then walk the document checking every field's type and range, so a bad
// file fails with the field's path instead of a half-built skeleton.
#include "SkeletonJson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <vector>

#include "JsonParseGuard.h"
#include "platform/Json.h"
#include "platform/JsonParseFault.h"
#include "platform/TextFile.h"

namespace engine::skeleton {

namespace {

using Json = nlohmann::ordered_json;

// The allowed span of every number (data/skeletons/README.md lists the same).
// The figures are about 3 units tall and their animations last a second or
// two: these hold any rig and any animation of the fight, and keep out a
// pose thrown off the screen or an animation the fight would wait on for ever.
constexpr json::Range kPosition{-100, 100};  // units: bone and key positions, shapes, mesh points
// Ten full turns either way, so an angle past 360 degrees is accepted as written.
constexpr json::Range kAngle{-3600, 3600};   // degrees
// Negative values are allowed, which lets a rig mirror a bone.
constexpr json::Range kScale{-100, 100};
constexpr json::Range kLength{0, 100};
// Starts above zero, so a flat or negative-sized rect or ellipse is refused.
constexpr json::Range kSize{0.001, 100};  // a shape's width and height
constexpr json::Range kTime{0, 600};      // seconds: key times and durations
constexpr json::Range kEventFloat{-1000000, 1000000};

// The guard's own path builders, so an error found while parsing and one found while walking spell
// the same field the same way.
constexpr auto Join = JsonParseGuard::Join;
constexpr auto Index = JsonParseGuard::Index;

// Walks one parsed document and fills a SkeletonData. Each check gets the JSON value together with
// its path, and the first problem throws through Fail, so the caller gets either a complete result
// or an exception. The instance holds just the source name; the data under construction is passed
// along, because later sections look up names in the earlier ones.
class Reader {
public:
    explicit Reader(std::string source) : src_(std::move(source)) {}

    std::shared_ptr<SkeletonData> Read(const Json& root);

private:
    // Marked noreturn because callers go on to use the iterator or pointer they just tested. An
    // empty path stands for the document's root.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw SkeletonLoadError(src_ + ": " + (path.empty() ? std::string("(top level)") : path) + ": " + what);
    }
    static std::string Got(const Json& j) { return std::string("got ") + j.type_name(); }

    // Hands its argument back so a check can sit inside an expression, as in Obj(tl, tp) passed
    // straight to Keys. The reference points into the parsed document and lives as long as that
    // does.
    const Json& Obj(const Json& j, const std::string& path) const {
        if (!j.is_object()) Fail(path, "expected an object, " + Got(j));
        return j;
    }
    const Json& Arr(const Json& j, const std::string& path) const {
        if (!j.is_array()) Fail(path, "expected an array, " + Got(j));
        return j;
    }
    // Refuses fields outside the list. Without this a misspelt optional field, say "rotatoin",
    // would be ignored and its default used with no message.
    void Keys(const Json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) const {
        for (const auto& [k, v] : obj.items()) {
            if (std::find(allowed.begin(), allowed.end(), k) != allowed.end()) continue;
            std::string list;
            for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            Fail(Join(path, k), "unknown field (expected one of: " + list + ")");
        }
    }
    const Json& Need(const Json& obj, std::string_view key, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) Fail(Join(path, key), "missing");
        return *it;
    }
    // The range is tested on the double, before narrowing, so a value such as 1e300 is reported
    // with its own number and never reaches the float conversion.
    float Float(const Json& v, const std::string& path, const json::Range& range) const {
        if (!v.is_number()) Fail(path, "expected a number, " + Got(v));
        const double x = v.get<double>();
        if (!range.Contains(x)) Fail(path, json::NumberText(x) + " is outside the allowed range " + range.Text());
        return static_cast<float>(x);
    }
    // The default is returned without a range check. That lets a caller pass a value outside the
    // range, so a field that has no sensible default must be tested for presence first, as
    // ReadAttachment does for width and height.
    float Num(const Json& obj, std::string_view key, const std::string& path, float def,
              const json::Range& range) const {
        auto it = obj.find(key);
        return it == obj.end() ? def : Float(*it, Join(path, key), range);
    }
    // An absent field reads as 0, so a caller with another default has to test for the field
    // itself. A number written as 1.0 is a float to the JSON library and is refused.
    int Int(const Json& obj, std::string_view key, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) return 0;
        if (!it->is_number_integer()) Fail(Join(path, key), "expected an integer, " + Got(*it));
        // The library stores non-negative integers as unsigned, and these must be compared as
        // such: 18446744073709551615 read as a signed 64-bit value would become -1 and pass the
        // range test.
        if (it->is_number_unsigned() ? it->get<std::uint64_t>() > INT32_MAX
                                     : (it->get<std::int64_t>() > INT32_MAX || it->get<std::int64_t>() < INT32_MIN))
            Fail(Join(path, key), "integer out of range");
        return static_cast<int>(it->get<std::int64_t>());
    }
    // A string field; `allowNull` reads null as "" (no attachment).
    std::string Str(const Json& obj, std::string_view key, const std::string& path, bool required,
                    bool allowNull = false) const {
        // Absent, null (where allowed) and "" all come back as an empty string, so callers cannot
        // tell them apart from the result. `required` demands that the field is present, not that
        // it has text; Name adds that second check.
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Fail(Join(path, key), "missing");
            return {};
        }
        if (allowNull && it->is_null()) return {};
        if (!it->is_string()) Fail(Join(path, key), "expected a string, " + Got(*it));
        return it->get<std::string>();
    }
    std::string Name(const Json& obj, const std::string& path) const {
        std::string n = Str(obj, "name", path, true);
        if (n.empty()) Fail(Join(path, "name"), "must not be empty");
        return n;
    }
    // Uses %g so that messages show 0.5 rather than 0.500000; it keeps six significant digits.
    static std::string Fmt(float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
        return b;
    }
    Color ReadColor(const Json& obj, const std::string& path) const;
    void ReadBones(const Json& j, SkeletonData& d) const;
    void ReadSlots(const Json& j, SkeletonData& d) const;
    void ReadSkins(const Json& j, SkeletonData& d) const;
    Attachment ReadAttachment(const Json& j, const std::string& path, std::string name) const;
    void ReadEvents(const Json& j, SkeletonData& d) const;
    Animation ReadAnimation(const Json& j, const std::string& path, const SkeletonData& d) const;
    // The key list `member` of `obj` (none when absent), in time order; `fill`
    // reads a key's fields besides its time.
    template <typename Key, typename F>
    std::vector<Key> ReadKeys(const Json& obj, std::string_view member, const std::string& path, float& lastTime,
                              std::initializer_list<std::string_view> fields, F&& fill) const;

    std::string src_;
};

// An absent or empty colour gives a default-constructed Color. Otherwise each hex pair becomes a
// channel from 0 to 1: "#FF8000" gives red 1, green 128/255 (about 0.502), blue 0 and, with no
// fourth pair, alpha 1.
Color Reader::ReadColor(const Json& obj, const std::string& path) const {
    const std::string s = Str(obj, "color", path, false);
    if (s.empty()) return {};
    const std::string p = Join(path, "color");
    // Skips the first character, which is there because the empty string has returned above. The
    // cast matters: isxdigit is undefined for a negative char, which a non-ASCII byte can be.
    const bool hex =
        std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (s[0] != '#' || (s.size() != 7 && s.size() != 9) || !hex)
        Fail(p, "expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
    // `at` is the offset of a pair's first digit, counted after the '#'. The checks above must
    // come first, since stoi throws on text that does not start with a digit.
    auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
}

// Appends bones in file order, so a bone's index is also its place in the list. Each bone is
// looked up against those already appended, which settles both duplicates and parents.
void Reader::ReadBones(const Json& j, SkeletonData& d) const {
    Arr(j, "bones");
    if (j.empty()) Fail("bones", "a skeleton needs at least one bone");
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string p = Index("bones", i);
        const Json& b = Obj(j[i], p);
        Keys(b, p, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
        BoneData bd;
        bd.name = Name(b, p);
        bd.index = static_cast<int>(i);
        if (d.FindBone(bd.name)) Fail(Join(p, "name"), "duplicate bone \"" + bd.name + "\"");
        // A null or empty parent counts as no parent, which the first bone must have and later
        // bones must not.
        const std::string parent = Str(b, "parent", p, false, true);
        if (i == 0 && !parent.empty()) Fail(Join(p, "parent"), "the first bone is the root and has no parent");
        if (i > 0) {
            if (parent.empty()) Fail(Join(p, "parent"), "missing (only the first bone is a root)");
            // The current bone is not in the list yet, so it cannot name itself or a later bone.
            // This keeps parents before children and makes a cycle impossible.
            const BoneData* pb = d.FindBone(parent);
            if (!pb) Fail(Join(p, "parent"), "no bone \"" + parent + "\" before this one");
            bd.parent = pb->index;
        }
        bd.x = Num(b, "x", p, 0, kPosition);
        bd.y = Num(b, "y", p, 0, kPosition);
        bd.rotation = Num(b, "rotation", p, 0, kAngle);
        bd.scaleX = Num(b, "scaleX", p, 1, kScale);
        bd.scaleY = Num(b, "scaleY", p, 1, kScale);
        bd.length = Num(b, "length", p, 0, kLength);
        d.bones.push_back(std::move(bd));
    }
}

// Needs the bones read first, to turn the bone name into an index. The attachment name is stored
// unchecked here because the skins, which are sized by the slot list, are read afterwards; Read
// checks it then.
void Reader::ReadSlots(const Json& j, SkeletonData& d) const {
    Arr(j, "slots");
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string p = Index("slots", i);
        const Json& s = Obj(j[i], p);
        Keys(s, p, {"name", "bone", "attachment", "color"});
        SlotData sd;
        sd.name = Name(s, p);
        sd.index = static_cast<int>(i);
        if (d.FindSlot(sd.name)) Fail(Join(p, "name"), "duplicate slot \"" + sd.name + "\"");
        const std::string bone = Str(s, "bone", p, true);
        const BoneData* b = d.FindBone(bone);
        if (!b) Fail(Join(p, "bone"), "no bone \"" + bone + "\"");
        sd.bone = b->index;
        sd.attachmentName = Str(s, "attachment", p, false, true);
        sd.color = ReadColor(s, p);
        d.slots.push_back(std::move(sd));
    }
}

// Reads the type before checking the field names, because the allowed fields depend on it: a mesh
// with a "width" is refused, and so is a rect with "vertices".
Attachment Reader::ReadAttachment(const Json& j, const std::string& p, std::string name) const {
    Obj(j, p);
    Attachment a;
    a.name = std::move(name);
    const std::string type = Str(j, "type", p, true);
    a.color = ReadColor(j, p);
    if (type == "rect" || type == "ellipse") {
        Keys(j, p, {"type", "color", "x", "y", "width", "height", "rotation"});
        a.type = type == "rect" ? AttachmentType::rect : AttachmentType::ellipse;
        a.x = Num(j, "x", p, 0, kPosition);
        a.y = Num(j, "y", p, 0, kPosition);
        // Presence is tested separately because Num would return its default of 0 unchecked,
        // giving a shape with no size.
        if (!j.contains("width")) Fail(Join(p, "width"), "missing");
        if (!j.contains("height")) Fail(Join(p, "height"), "missing");
        a.width = Num(j, "width", p, 0, kSize);
        a.height = Num(j, "height", p, 0, kSize);
        a.rotation = Num(j, "rotation", p, 0, kAngle);
        return a;
    }
    if (type != "mesh") Fail(Join(p, "type"), "expected \"rect\", \"ellipse\" or \"mesh\", got \"" + type + "\"");
    Keys(j, p, {"type", "color", "vertices", "triangles"});
    a.type = AttachmentType::mesh;
    const std::string vp = Join(p, "vertices"), tp = Join(p, "triangles");
    const Json& v = Arr(Need(j, "vertices", p), vp);
    // Points are a flat list of x, y, so six numbers make the smallest mesh, one triangle; seven
    // numbers or four are refused.
    if (v.size() % 2 != 0 || v.size() < 6) Fail(vp, "expected x, y pairs of at least three points");
    // Triangle indexes are stored in 16 bits. With 65535 points the highest index is 65534, so the
    // cast below cannot wrap.
    if (v.size() / 2 > 65535) Fail(vp, "more than 65535 points");
    // Error paths use the position in the flat list, so the x of the second point is reported as
    // vertices[2].
    for (std::size_t i = 0; i < v.size(); i += 2)
        a.vertices.push_back({Float(v[i], Index(vp, i), kPosition), Float(v[i + 1], Index(vp, i + 1), kPosition)});
    const Json& t = Arr(Need(j, "triangles", p), tp);
    if (t.empty() || t.size() % 3 != 0) Fail(tp, "expected index triples");
    for (std::size_t i = 0; i < t.size(); ++i) {
        // An unsigned value too large for 64 signed bits turns negative in the conversion and is
        // refused by the first comparison.
        if (!t[i].is_number_integer() || t[i].get<std::int64_t>() < 0 ||
            t[i].get<std::int64_t>() >= static_cast<std::int64_t>(a.vertices.size()))
            Fail(Index(tp, i), "expected a point index 0.." + std::to_string(a.vertices.size() - 1));
        a.triangles.push_back(static_cast<std::uint16_t>(t[i].get<std::int64_t>()));
    }
    return a;
}

// Must follow ReadSlots: each skin gets one attachment map per slot, placed by slot index. A slot
// the skin does not mention keeps an empty map, so the index stays valid for every slot.
void Reader::ReadSkins(const Json& j, SkeletonData& d) const {
    Obj(j, "skins");
    for (const auto& [skinName, slotsJson] : j.items()) {
        const std::string p = Join("skins", skinName);
        if (skinName.empty()) Fail(p, "a skin needs a name");
        Obj(slotsJson, p);
        Skin skin;
        skin.name = skinName;
        skin.slots.resize(d.slots.size());
        for (const auto& [slotName, atts] : slotsJson.items()) {
            const std::string sp = Join(p, slotName);
            const SlotData* slot = d.FindSlot(slotName);
            if (!slot) Fail(sp, "no slot \"" + slotName + "\"");
            Obj(atts, sp);
            for (const auto& [attName, att] : atts.items()) {
                if (attName.empty()) Fail(sp, "an attachment needs a name");
                // emplace would drop a second attachment of the same name without a word, but the
                // parse guard has already refused duplicate keys.
                skin.slots[static_cast<std::size_t>(slot->index)].emplace(
                    attName, ReadAttachment(att, Join(sp, attName), attName));
            }
        }
        d.skins.push_back(std::move(skin));
    }
}

// Declares the events with their default payloads. ReadAnimation looks these up, so this must run
// before any animation is read.
void Reader::ReadEvents(const Json& j, SkeletonData& d) const {
    Obj(j, "events");
    for (const auto& [name, ev] : j.items()) {
        const std::string p = Join("events", name);
        if (name.empty()) Fail(p, "an event needs a name");
        Obj(ev, p);
        Keys(ev, p, {"int", "float", "string"});
        // The values follow the member order of EventData; fields left out become 0, 0 and "".
        d.events.push_back({name, Int(ev, "int", p), Num(ev, "float", p, 0, kEventFloat), Str(ev, "string", p, false)});
    }
}

// Reads one timeline for any key type: this template handles the list, the allowed fields, the
// time and the order, and `fill` sets the rest of the key. `lastTime` is only ever raised, so
// passing the same variable to several calls leaves it at the latest key of them all. An absent
// member gives an empty list and leaves `lastTime` alone.
template <typename Key, typename F>
std::vector<Key> Reader::ReadKeys(const Json& obj, std::string_view member, const std::string& path, float& lastTime,
                                  std::initializer_list<std::string_view> fields, F&& fill) const {
    std::vector<Key> keys;
    auto it = obj.find(member);
    if (it == obj.end()) return keys;
    const std::string lp = Join(path, member);
    Arr(*it, lp);
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string p = Index(lp, i);
        const Json& k = Obj((*it)[i], p);
        // `fields` has to include "time", or every key that gives one would be refused as having
        // an unknown field.
        Keys(k, p, fields);
        Key key;
        // A key without a time is at 0. After a key at 0.5 that counts as out of order and fails.
        key.time = Num(k, "time", p, 0, kTime);
        // Only a step backwards fails; two keys at the same time are accepted and keep their file
        // order.
        if (i > 0 && key.time < keys.back().time)
            Fail(Join(p, "time"),
                 "keys must be in time order (" + Fmt(key.time) + " after " + Fmt(keys.back().time) + ")");
        fill(k, p, key);
        keys.push_back(std::move(key));
    }
    // The keys are in order, so the final one is the latest of this list.
    if (!keys.empty()) lastTime = std::max(lastTime, keys.back().time);
    return keys;
}

// Reads the bone, slot and event timelines, then the duration, which depends on all of them. Names
// are turned into indexes or checked against `d`, so its bones, slots, skins and events must be
// complete by now. The animation's own name is left for Read to set.
Animation Reader::ReadAnimation(const Json& j, const std::string& p, const SkeletonData& d) const {
    Obj(j, p);
    Keys(j, p, {"duration", "bones", "slots", "events"});
    Animation a;
    // The latest key time so far, shared by every ReadKeys call below.
    float last = 0;
    using K = const Json&;
    using P = const std::string&;
    // The presence test is needed: operator[] on a const JSON object has undefined behaviour for a
    // missing key.
    if (j.contains("bones")) {
        const std::string bp = Join(p, "bones");
        for (const auto& [boneName, tl] : Obj(j["bones"], bp).items()) {
            const std::string tp = Join(bp, boneName);
            const BoneData* b = d.FindBone(boneName);
            if (!b) Fail(tp, "no bone \"" + boneName + "\"");
            Keys(Obj(tl, tp), tp, {"rotate", "translate", "scale"});
            // This reference is good until the next emplace_back, which may move the list, so it
            // must not be kept past this pass of the loop.
            BoneTimeline& t = a.bones.emplace_back();
            t.bone = b->index;
            t.rotate = ReadKeys<RotateKey>(tl, "rotate", tp, last, {"time", "angle"},
                                           [&](K k, P kp, RotateKey& key) { key.angle = Num(k, "angle", kp, 0, kAngle); });
            t.translate = ReadKeys<TranslateKey>(tl, "translate", tp, last, {"time", "x", "y"},
                                                 [&](K k, P kp, TranslateKey& key) {
                                                     key.x = Num(k, "x", kp, 0, kPosition);
                                                     key.y = Num(k, "y", kp, 0, kPosition);
                                                 });
            t.scale = ReadKeys<ScaleKey>(tl, "scale", tp, last, {"time", "x", "y"}, [&](K k, P kp, ScaleKey& key) {
                // A missing axis is 1 here, not 0 as for translate, so a key that gives just x
                // does not flatten the bone in y.
                key.x = Num(k, "x", kp, 1, kScale);
                key.y = Num(k, "y", kp, 1, kScale);
            });
        }
    }
    if (j.contains("slots")) {
        const std::string sp = Join(p, "slots");
        for (const auto& [slotKey, tl] : Obj(j["slots"], sp).items()) {
            // A named copy: clang before 16 cannot capture a structured binding in a lambda.
            const std::string& slotName = slotKey;
            const std::string tp = Join(sp, slotName);
            const SlotData* s = d.FindSlot(slotName);
            if (!s) Fail(tp, "no slot \"" + slotName + "\"");
            Keys(Obj(tl, tp), tp, {"attachment"});
            AttachmentTimeline& t = a.slots.emplace_back();
            t.slot = s->index;
            t.keys = ReadKeys<AttachmentKey>(
                tl, "attachment", tp, last, {"time", "name"}, [&](K k, P kp, AttachmentKey& key) {
                    // The name must be present but may be null, so hiding the attachment has to be
                    // written out; a key that merely forgot its name fails.
                    key.name = Str(k, "name", kp, true, true);
                    // An empty name needs no lookup. Any skin will do for the others, because the
                    // skin is chosen at run time and can change while the animation plays.
                    if (!key.name.empty() && !d.FindAttachmentInAnySkin(s->index, key.name))
                        Fail(Join(kp, "name"),
                             "no skin has attachment \"" + key.name + "\" for slot \"" + slotName + "\"");
                });
        }
    }
    // No presence test is needed here, since ReadKeys itself accepts a missing list.
    a.events = ReadKeys<AnimationEvent>(
        j, "events", p, last, {"time", "name", "int", "float", "string"}, [&](K k, P kp, AnimationEvent& ev) {
            ev.name = Str(k, "name", kp, true);
            const EventData* decl = d.FindEvent(ev.name);
            if (!decl) Fail(Join(kp, "name"), "event \"" + ev.name + "\" is not declared in the top-level \"events\"");
            // Int and Str return 0 and "" for an absent field, so presence decides between the key
            // and the declared default. With a declared int of 5, a key without "int" carries 5
            // and a key with "int": 0 carries 0. Num takes its default directly.
            ev.intValue = k.contains("int") ? Int(k, "int", kp) : decl->intValue;
            ev.floatValue = Num(k, "float", kp, decl->floatValue, kEventFloat);
            ev.stringValue = k.contains("string") ? Str(k, "string", kp, false) : decl->stringValue;
        });
    // Must come after every ReadKeys call, as `last` is the default. With timelines ending at 0.4
    // and 1.2 the duration is 1.2; an explicit 2 adds time after the last key, and an explicit 1
    // fails below. With neither keys nor a duration it is 0.
    a.duration = Num(j, "duration", p, last, kTime);
    if (a.duration < last) Fail(Join(p, "duration"), Fmt(a.duration) + " is shorter than the last key at " + Fmt(last));
    return a;
}

// The order of the sections is fixed here, whatever their order in the file: bones, slots, skins,
// events, animations, each using names from those before it. Only "bones" is required.
std::shared_ptr<SkeletonData> Reader::Read(const Json& root) {
    Obj(root, "");
    Keys(root, "", {"name", "bones", "slots", "skins", "events", "animations"});
    auto d = std::make_shared<SkeletonData>();
    d->source = src_;
    d->name = Str(root, "name", "", false);
    // "skeletons/hero.json" gives "hero".
    if (d->name.empty()) d->name = std::filesystem::path(src_).stem().string();
    ReadBones(Need(root, "bones", ""), *d);
    if (root.contains("slots")) ReadSlots(root["slots"], *d);
    if (root.contains("skins")) ReadSkins(root["skins"], *d);
    // The check ReadSlots had to put off. It also runs when the file has no skins, in which case
    // any slot that names an attachment fails.
    for (const auto& s : d->slots)
        if (!s.attachmentName.empty() && !d->FindAttachmentInAnySkin(s.index, s.attachmentName))
            Fail(Join(Index("slots", static_cast<std::size_t>(s.index)), "attachment"),
                 "no skin has attachment \"" + s.attachmentName + "\" for slot \"" + s.name + "\"");
    if (root.contains("events")) ReadEvents(root["events"], *d);
    if (root.contains("animations")) {
        for (const auto& [name, anim] : Obj(root["animations"], "animations").items()) {
            if (name.empty()) Fail("animations", "an animation needs a name");
            // Animations are appended in file order, which the ordered JSON type preserves.
            Animation a = ReadAnimation(anim, Join("animations", name), *d);
            a.name = name;
            d->animations.push_back(std::move(a));
        }
    }
    return d;
}

}  // namespace

// Checks the size before parsing, so oversized text costs nothing more. The guard then watches the
// parse for depth and duplicate keys, and Reader checks the meaning of the finished document.
std::shared_ptr<SkeletonData> SkeletonJson::ReadText(std::string_view text, const std::string& source) {
    if (text.size() > kMaxFileBytes)
        throw SkeletonLoadError(source + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
    // The guard carries the state of a single parse, so each call needs a fresh one.
    JsonParseGuard guard(source, kMaxDepth);
    Json root;
    try {
        // std::ref makes the parser call this guard rather than a copy of it.
        root = Json::parse(text.begin(), text.end(), std::ref(guard));
    } catch (const Json::exception& e) {
        // A syntax error, or a number too large for a double (the library's
        // out_of_range, which once ended the game): both name the field.
        const json::ParseFault fault = json::LocateParseFault(text, e);
        throw SkeletonLoadError(fault.overflow ? json::ParseFaultText(source, fault)
                                               : json::ParseFaultText(source + ": not valid JSON", fault));
    }
    // This runs outside the try, so a library exception raised during the walk would not be turned
    // into a SkeletonLoadError. Reader must therefore test a value's type before converting it.
    return Reader(source).Read(root);
}

// Looks at the file's size first, so a huge file is refused before it is read into memory.
std::shared_ptr<SkeletonData> SkeletonJson::ReadFile(const std::string& path) {
    std::error_code ec;
    // If the size cannot be found, for instance because the file does not exist, this check is
    // skipped and the read below reports the problem.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxFileBytes)
        throw SkeletonLoadError(path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::string text, error;
    if (!TextFile::Read(path, text, error, kMaxFileBytes)) throw SkeletonLoadError(error);
    return ReadText(text, path);
}

}  // namespace engine::skeleton
