// The skeleton JSON reader: parse with limits (size, depth, duplicate keys),
// then walk the document checking every field's type and range, so a bad
// file fails with the field's path instead of a half-built skeleton.
#include "SkeletonJson.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace engine::skeleton {

namespace {

using Json = nlohmann::ordered_json;

std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Tracks where the parser is, to name duplicate keys and refuse deep nesting.
struct ParseGuard {
    struct Frame {
        bool array = false;
        std::string key;
        long index = -1;
        std::set<std::string> keys;
    };
    const std::string& source;
    std::vector<Frame> stack;

    std::string Path() const {
        std::string p;
        for (const auto& f : stack) {
            if (f.array) {
                if (f.index >= 0) p = Index(p, static_cast<std::size_t>(f.index));
            } else if (!f.key.empty()) {
                p = Join(p, f.key);
            }
        }
        return p;
    }
    void Element() {
        if (!stack.empty() && stack.back().array) ++stack.back().index;
    }
    bool operator()(int, Json::parse_event_t ev, Json& parsed) {
        switch (ev) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                Element();
                if (static_cast<int>(stack.size()) >= SkeletonJson::kMaxDepth)
                    throw SkeletonLoadError(source + ": " + Path() + ": nested deeper than " +
                                            std::to_string(SkeletonJson::kMaxDepth) + " levels");
                stack.push_back({ev == Json::parse_event_t::array_start, {}, -1, {}});
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                stack.pop_back();
                break;
            case Json::parse_event_t::key: {
                const auto& k = parsed.get_ref<const std::string&>();
                if (!stack.back().keys.insert(k).second) {
                    stack.back().key.clear();
                    throw SkeletonLoadError(source + ": " + Join(Path(), k) + ": duplicate key");
                }
                stack.back().key = k;
                break;
            }
            case Json::parse_event_t::value:
                Element();
                break;
        }
        return true;
    }
};

class Reader {
public:
    explicit Reader(std::string source) : src_(std::move(source)) {}

    std::shared_ptr<SkeletonData> Read(const Json& root);

private:
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw SkeletonLoadError(src_ + ": " + (path.empty() ? std::string("(top level)") : path) + ": " + what);
    }
    static std::string Got(const Json& j) { return std::string("got ") + j.type_name(); }

    const Json& Obj(const Json& j, const std::string& path) const {
        if (!j.is_object()) Fail(path, "expected an object, " + Got(j));
        return j;
    }
    const Json& Arr(const Json& j, const std::string& path) const {
        if (!j.is_array()) Fail(path, "expected an array, " + Got(j));
        return j;
    }
    void Keys(const Json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) const {
        for (const auto& [k, v] : obj.items()) {
            if (std::find(allowed.begin(), allowed.end(), k) != allowed.end()) continue;
            std::string list;
            for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            Fail(Join(path, k), "unknown field (expected one of: " + list + ")");
        }
    }
    float Num(const Json& obj, std::string_view key, const std::string& path, float def) const {
        auto it = obj.find(key);
        if (it == obj.end()) return def;
        if (!it->is_number()) Fail(Join(path, key), "expected a number, " + Got(*it));
        const double v = it->get<double>();
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) Fail(Join(path, key), "number out of range");
        return static_cast<float>(v);
    }
    float NumAtLeast(const Json& obj, std::string_view key, const std::string& path, float def, float min,
                     bool strict) const {
        const float v = Num(obj, key, path, def);
        if (strict ? !(v > min) : !(v >= min))
            Fail(Join(path, key), std::string("expected a number ") + (strict ? "> " : ">= ") + Fmt(min));
        return v;
    }
    int Int(const Json& obj, std::string_view key, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) return 0;
        if (!it->is_number_integer()) Fail(Join(path, key), "expected an integer, " + Got(*it));
        if (it->is_number_unsigned() ? it->get<std::uint64_t>() > INT32_MAX
                                     : (it->get<std::int64_t>() > INT32_MAX || it->get<std::int64_t>() < INT32_MIN))
            Fail(Join(path, key), "integer out of range");
        return static_cast<int>(it->get<std::int64_t>());
    }
    // A string field; `allowNull` reads null as "" (no attachment).
    std::string Str(const Json& obj, std::string_view key, const std::string& path, bool required,
                    bool allowNull = false) const {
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
    static std::string Fmt(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    Color ReadColor(const Json& obj, const std::string& path) const;
    void ReadBones(const Json& j, SkeletonData& d) const;
    void ReadSlots(const Json& j, SkeletonData& d) const;
    void ReadSkins(const Json& j, SkeletonData& d) const;
    Attachment ReadAttachment(const Json& j, const std::string& path, std::string name) const;
    void ReadEvents(const Json& j, SkeletonData& d) const;
    Animation ReadAnimation(const Json& j, const std::string& path, const SkeletonData& d) const;
    template <typename Key, typename F>
    std::vector<Key> ReadKeys(const Json& j, const std::string& path, float& lastTime, F&& fill) const;

    std::string src_;
};

Color Reader::ReadColor(const Json& obj, const std::string& path) const {
    const std::string s = Str(obj, "color", path, false);
    if (s.empty()) return {};
    const std::string p = Join(path, "color");
    const bool hex = std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (s[0] != '#' || (s.size() != 7 && s.size() != 9) || !hex)
        Fail(p, "expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
    auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
}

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
        const std::string parent = Str(b, "parent", p, false, true);
        if (i == 0 && !parent.empty()) Fail(Join(p, "parent"), "the first bone is the root and has no parent");
        if (i > 0) {
            if (parent.empty()) Fail(Join(p, "parent"), "missing (only the first bone is a root)");
            const BoneData* pb = d.FindBone(parent);
            if (!pb) Fail(Join(p, "parent"), "no bone \"" + parent + "\" before this one");
            bd.parent = pb->index;
        }
        bd.x = Num(b, "x", p, 0);
        bd.y = Num(b, "y", p, 0);
        bd.rotation = Num(b, "rotation", p, 0);
        bd.scaleX = Num(b, "scaleX", p, 1);
        bd.scaleY = Num(b, "scaleY", p, 1);
        bd.length = NumAtLeast(b, "length", p, 0, 0, false);
        d.bones.push_back(std::move(bd));
    }
}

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

Attachment Reader::ReadAttachment(const Json& j, const std::string& p, std::string name) const {
    Obj(j, p);
    Attachment a;
    a.name = std::move(name);
    const std::string type = Str(j, "type", p, true);
    a.color = ReadColor(j, p);
    if (type == "rect" || type == "ellipse") {
        Keys(j, p, {"type", "color", "x", "y", "width", "height", "rotation"});
        a.type = type == "rect" ? AttachmentType::rect : AttachmentType::ellipse;
        a.x = Num(j, "x", p, 0);
        a.y = Num(j, "y", p, 0);
        a.width = NumAtLeast(j, "width", p, 0, 0, true);
        a.height = NumAtLeast(j, "height", p, 0, 0, true);
        a.rotation = Num(j, "rotation", p, 0);
        return a;
    }
    if (type != "mesh") Fail(Join(p, "type"), "expected \"rect\", \"ellipse\" or \"mesh\", got \"" + type + "\"");
    Keys(j, p, {"type", "color", "vertices", "triangles"});
    a.type = AttachmentType::mesh;
    const std::string vp = Join(p, "vertices"), tp = Join(p, "triangles");
    if (!j.contains("vertices")) Fail(vp, "missing");
    if (!j.contains("triangles")) Fail(tp, "missing");
    const Json& v = Arr(j["vertices"], vp);
    if (v.size() % 2 != 0 || v.size() < 6) Fail(vp, "expected x, y pairs of at least three points");
    if (v.size() / 2 > 65535) Fail(vp, "more than 65535 points");
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) || std::fabs(v[i].get<double>()) > FLT_MAX)
            Fail(Index(vp, i), "expected a number, " + Got(v[i]));
    for (std::size_t i = 0; i < v.size(); i += 2) a.vertices.push_back({v[i].get<float>(), v[i + 1].get<float>()});
    const Json& t = Arr(j["triangles"], tp);
    if (t.empty() || t.size() % 3 != 0) Fail(tp, "expected index triples");
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!t[i].is_number_integer() || t[i].get<std::int64_t>() < 0 ||
            t[i].get<std::int64_t>() >= static_cast<std::int64_t>(a.vertices.size()))
            Fail(Index(tp, i), "expected a point index 0.." + std::to_string(a.vertices.size() - 1));
        a.triangles.push_back(static_cast<std::uint16_t>(t[i].get<std::int64_t>()));
    }
    return a;
}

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
                skin.slots[static_cast<std::size_t>(slot->index)].emplace(attName,
                                                                          ReadAttachment(att, Join(sp, attName), attName));
            }
        }
        d.skins.push_back(std::move(skin));
    }
}

void Reader::ReadEvents(const Json& j, SkeletonData& d) const {
    Obj(j, "events");
    for (const auto& [name, ev] : j.items()) {
        const std::string p = Join("events", name);
        if (name.empty()) Fail(p, "an event needs a name");
        Obj(ev, p);
        Keys(ev, p, {"int", "float", "string"});
        d.events.push_back({name, Int(ev, "int", p), Num(ev, "float", p, 0), Str(ev, "string", p, false)});
    }
}

template <typename Key, typename F>
std::vector<Key> Reader::ReadKeys(const Json& j, const std::string& path, float& lastTime, F&& fill) const {
    Arr(j, path);
    std::vector<Key> keys;
    float prev = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string p = Index(path, i);
        const Json& k = Obj(j[i], p);
        Key key;
        key.time = NumAtLeast(k, "time", p, 0, 0, false);
        if (i > 0 && key.time < prev)
            Fail(Join(p, "time"), "keys must be in time order (" + Fmt(key.time) + " after " + Fmt(prev) + ")");
        prev = key.time;
        fill(k, p, key);
        keys.push_back(std::move(key));
    }
    if (!keys.empty()) lastTime = std::max(lastTime, keys.back().time);
    return keys;
}

Animation Reader::ReadAnimation(const Json& j, const std::string& p, const SkeletonData& d) const {
    Obj(j, p);
    Keys(j, p, {"duration", "bones", "slots", "events"});
    Animation a;
    float last = 0;
    if (j.contains("bones")) {
        const std::string bp = Join(p, "bones");
        for (const auto& [boneName, tl] : Obj(j["bones"], bp).items()) {
            const std::string tp = Join(bp, boneName);
            const BoneData* b = d.FindBone(boneName);
            if (!b) Fail(tp, "no bone \"" + boneName + "\"");
            Obj(tl, tp);
            Keys(tl, tp, {"rotate", "translate", "scale"});
            BoneTimeline t;
            t.bone = b->index;
            if (tl.contains("rotate"))
                t.rotate = ReadKeys<RotateKey>(tl["rotate"], Join(tp, "rotate"), last, [&](const Json& k, const std::string& kp, RotateKey& key) {
                    Keys(k, kp, {"time", "angle"});
                    key.angle = Num(k, "angle", kp, 0);
                });
            if (tl.contains("translate"))
                t.translate = ReadKeys<TranslateKey>(tl["translate"], Join(tp, "translate"), last, [&](const Json& k, const std::string& kp, TranslateKey& key) {
                    Keys(k, kp, {"time", "x", "y"});
                    key.x = Num(k, "x", kp, 0);
                    key.y = Num(k, "y", kp, 0);
                });
            if (tl.contains("scale"))
                t.scale = ReadKeys<ScaleKey>(tl["scale"], Join(tp, "scale"), last, [&](const Json& k, const std::string& kp, ScaleKey& key) {
                    Keys(k, kp, {"time", "x", "y"});
                    key.x = Num(k, "x", kp, 1);
                    key.y = Num(k, "y", kp, 1);
                });
            a.bones.push_back(std::move(t));
        }
    }
    if (j.contains("slots")) {
        const std::string sp = Join(p, "slots");
        for (const auto& [slotName, tl] : Obj(j["slots"], sp).items()) {
            const std::string tp = Join(sp, slotName);
            const SlotData* s = d.FindSlot(slotName);
            if (!s) Fail(tp, "no slot \"" + slotName + "\"");
            Obj(tl, tp);
            Keys(tl, tp, {"attachment"});
            AttachmentTimeline t;
            t.slot = s->index;
            if (tl.contains("attachment"))
                t.keys = ReadKeys<AttachmentKey>(tl["attachment"], Join(tp, "attachment"), last, [&](const Json& k, const std::string& kp, AttachmentKey& key) {
                    Keys(k, kp, {"time", "name"});
                    key.name = Str(k, "name", kp, true, true);
                    if (!key.name.empty() && !d.FindAttachmentInAnySkin(s->index, key.name))
                        Fail(Join(kp, "name"), "no skin has attachment \"" + key.name + "\" for slot \"" + slotName + "\"");
                });
            a.slots.push_back(std::move(t));
        }
    }
    if (j.contains("events"))
        a.events = ReadKeys<AnimationEvent>(j["events"], Join(p, "events"), last, [&](const Json& k, const std::string& kp, AnimationEvent& ev) {
            Keys(k, kp, {"time", "name", "int", "float", "string"});
            ev.name = Str(k, "name", kp, true);
            const EventData* decl = d.FindEvent(ev.name);
            if (!decl) Fail(Join(kp, "name"), "event \"" + ev.name + "\" is not declared in the top-level \"events\"");
            ev.intValue = k.contains("int") ? Int(k, "int", kp) : decl->intValue;
            ev.floatValue = Num(k, "float", kp, decl->floatValue);
            ev.stringValue = k.contains("string") ? Str(k, "string", kp, false) : decl->stringValue;
        });
    a.duration = NumAtLeast(j, "duration", p, last, 0, false);
    if (a.duration < last)
        Fail(Join(p, "duration"), Fmt(a.duration) + " is shorter than the last key at " + Fmt(last));
    return a;
}

std::shared_ptr<SkeletonData> Reader::Read(const Json& root) {
    Obj(root, "");
    Keys(root, "", {"name", "bones", "slots", "skins", "events", "animations"});
    auto d = std::make_shared<SkeletonData>();
    d->source = src_;
    d->name = Str(root, "name", "", false);
    if (d->name.empty()) d->name = std::filesystem::path(src_).stem().string();
    if (!root.contains("bones")) Fail("bones", "missing");
    ReadBones(root["bones"], *d);
    if (root.contains("slots")) ReadSlots(root["slots"], *d);
    if (root.contains("skins")) ReadSkins(root["skins"], *d);
    for (const auto& s : d->slots)
        if (!s.attachmentName.empty() && !d->FindAttachmentInAnySkin(s.index, s.attachmentName))
            Fail(Join(Index("slots", static_cast<std::size_t>(s.index)), "attachment"),
                 "no skin has attachment \"" + s.attachmentName + "\" for slot \"" + s.name + "\"");
    if (root.contains("events")) ReadEvents(root["events"], *d);
    if (root.contains("animations")) {
        for (const auto& [name, anim] : Obj(root["animations"], "animations").items()) {
            if (name.empty()) Fail("animations", "an animation needs a name");
            Animation a = ReadAnimation(anim, Join("animations", name), *d);
            a.name = name;
            d->animations.push_back(std::move(a));
        }
    }
    return d;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::ReadText(std::string_view text, const std::string& source) {
    if (text.size() > kMaxFileBytes)
        throw SkeletonLoadError(source + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
    ParseGuard guard{source, {}};
    Json root;
    try {
        root = Json::parse(text.begin(), text.end(), std::ref(guard));
    } catch (const Json::parse_error& e) {
        throw SkeletonLoadError(source + ": not valid JSON: " + e.what());
    }
    return Reader(source).Read(root);
}

std::shared_ptr<SkeletonData> SkeletonJson::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SkeletonLoadError(path + ": cannot open the file");
    std::string text;
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes)
            throw SkeletonLoadError(path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    if (in.bad()) throw SkeletonLoadError(path + ": cannot read the file");
    return ReadText(text, path);
}

}  // namespace engine::skeleton
