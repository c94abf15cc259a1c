// The animator catalogue's JSON reader: clips, curves, keys, events and
// triggers, every problem collected with its field path before `out` is replaced.
#include "AnimatorControllerJson.h"

#include <algorithm>
#include <cmath>

#include "Json.h"
#include "TextFile.h"

namespace engine {

namespace {

using json::Value;
// 4 x 2^20 = 4,194,304 bytes.
constexpr std::size_t kMaxFileBytes = 4u << 20;
constexpr int kMaxDepth = 16;  // the format nests seven deep


// Seconds of a clip's length, key or event: ten minutes is far past any UI
// animation. Key values are positions, scales, degrees or alphas.
constexpr json::Range kTime{0, 600};
constexpr json::Range kKeyValue{-100000, 100000};

// Empty when the value is rejected, with the problem added to `errors`; callers then fall back to
// 0 or skip the key.
std::optional<float> Time(const Value& v, const std::string& where, json::Errors& errors) {
    return json::AsFloatIn(v, kTime, where, errors);
}

// Fills `c` in place, inside the clip's own list. After an error it may stay half filled, but
// Parse then discards the whole document, so reading on only serves to find further problems.
void ReadCurve(const Value& v, const std::string& where, float length, PropertyCurve& c, json::Errors& errors) {
    if (!json::ExpectObject(v, where, errors)) return;
    json::OnlyFields(v, {"target", "property", "keys"}, where, errors);
    c.target = json::GetString(v, "target", where, errors).value_or("");
    if (json::Require(v, "property", where, errors)) {
        c.property = json::GetString(v, "property", where, errors).value_or("");
        // A value of another type also ends up as "" through `value_or`; the type test keeps it
        // from being reported as empty too.
        if (c.property.empty() && v.at("property").is_string())
            errors.Add(json::Member(where, "property") + ": must not be empty");
    }
    if (!json::Require(v, "keys", where, errors)) return;
    const Value* keys = json::GetArray(v, "keys", where, errors);
    if (!keys) return;
    const std::string kw = json::Member(where, "keys");
    if (keys->empty()) errors.Add(kw + ": needs at least one key");
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const std::string w = json::Index(kw, i);
        const Value& k = (*keys)[i];
        if (!k.is_array() || k.size() != 2) {
            errors.Add(w + ": expected [time, value], found " + json::Describe(k));
            continue;
        }
        auto t = Time(k[0], json::Index(w, 0), errors);
        auto val = json::AsFloatIn(k[1], kKeyValue, json::Index(w, 1), errors);
        // A rejected key is not stored, so the next one is compared with the last key that could
        // be read.
        if (!t || !val) continue;
        // Equal times pass: 0, 0.5, 0.5, 1 is accepted, while 0, 0.5, 0.4 is reported at the third
        // key. That key is still stored, so a following 0.45 is compared with 0.4 and adds no
        // second message.
        if (!c.keys.empty() && *t < c.keys.back().time)
            errors.Add(w + ": keys must be in time order (" + std::to_string(*t) + " comes after " +
                       std::to_string(c.keys.back().time) + ")");
        // A length of 0 means none was given, or it was rejected; there is no end to check
        // against.
        if (length > 0 && *t > length)
            errors.Add(w + ": time " + std::to_string(*t) + " is past the clip's length " + std::to_string(length));
        c.keys.push_back({*t, *val});
    }
}

void ReadClip(const Value& v, const std::string& name, const std::string& where, AnimationClip& clip,
              json::Errors& errors) {
    if (!json::ExpectObject(v, where, errors)) return;
    json::OnlyFields(v, {"length", "loop", "curves", "events"}, where, errors);
    clip.name = name;
    // Read before the curves and events, which are checked against it. A rejected length becomes 0
    // and switches those checks off, so one mistake does not produce a message for each key.
    if (v.contains("length")) clip.length = Time(v.at("length"), json::Member(where, "length"), errors).value_or(0);
    clip.loop = json::GetBool(v, "loop", where, errors).value_or(false);
    if (const Value* curves = json::GetArray(v, "curves", where, errors)) {
        const std::string cw = json::Member(where, "curves");
        for (std::size_t i = 0; i < curves->size(); ++i)
            ReadCurve((*curves)[i], json::Index(cw, i), clip.length, clip.curves.emplace_back(), errors);
    }
    if (const Value* events = json::GetArray(v, "events", where, errors)) {
        const std::string ew = json::Member(where, "events");
        for (std::size_t i = 0; i < events->size(); ++i) {
            const std::string w = json::Index(ew, i);
            const Value& e = (*events)[i];
            if (!json::ExpectObject(e, w, errors)) continue;
            json::OnlyFields(e, {"time", "name"}, w, errors);
            AnimationEvent ev;
            if (json::Require(e, "time", w, errors)) ev.time = Time(e.at("time"), json::Member(w, "time"), errors).value_or(0);
            if (json::Require(e, "name", w, errors)) ev.name = json::GetString(e, "name", w, errors).value_or("");
            if (clip.length > 0 && ev.time > clip.length)
                errors.Add(json::Member(w, "time") + ": " + std::to_string(ev.time) + " is past the clip's length " +
                           std::to_string(clip.length));
            clip.events.push_back(std::move(ev));
        }
        // Events may be listed in any order, but Animator::Raise walks the list from front to
        // back, so it must be sorted for them to fire in time order. The stable sort keeps file
        // order for equal times: a at 0.5, b at 0.2, c at 0.5 becomes b, a, c.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
}

// Null only when the value is not an object. Otherwise the controller is returned even with errors
// in it, and Parse decides from `errors` whether anything is kept.
std::shared_ptr<AnimatorController> ReadController(const Value& v, const std::string& where, json::Errors& errors) {
    if (!json::ExpectObject(v, where, errors)) return nullptr;
    json::OnlyFields(v, {"clips", "triggers", "defaultClip"}, where, errors);
    auto c = std::make_shared<AnimatorController>();
    // Clips are read first because the triggers and the default clip below are checked with
    // FindClip.
    if (json::Require(v, "clips", where, errors))
        if (const Value* clips = json::GetObject(v, "clips", where, errors)) {
            const std::string cw = json::Member(where, "clips");
            // The entry is created before its content is checked, and the clip takes its name from
            // its key.
            for (auto it = clips->begin(); it != clips->end(); ++it)
                ReadClip(*it, it.key(), json::Member(cw, it.key()), c->clips[it.key()], errors);
        }
    if (const Value* triggers = json::GetObject(v, "triggers", where, errors)) {
        const std::string tw = json::Member(where, "triggers");
        for (auto it = triggers->begin(); it != triggers->end(); ++it) {
            auto clip = json::AsString(*it, json::Member(tw, it.key()), errors);
            if (!clip) continue;
            if (!c->FindClip(*clip)) errors.Add(json::Member(tw, it.key()) + ": no clip \"" + *clip + "\"");
            c->triggers[it.key()] = *clip;
        }
    }
    c->defaultClip = json::GetString(v, "defaultClip", where, errors).value_or("");
    // An empty name means no default clip, and Animator::OnEnable then starts nothing.
    if (!c->defaultClip.empty() && !c->FindClip(c->defaultClip))
        errors.Add(json::Member(where, "defaultClip") + ": no clip \"" + c->defaultClip + "\"");
    return c;
}

}  // namespace

bool AnimatorControllerJson::Parse(std::string_view text, std::string_view where, AnimatorControllers& out,
                                   std::string& error) {
    json::Parsed doc = json::Parse(text, where, kMaxDepth, kMaxFileBytes);
    // A document that cannot be parsed ends here with that one error; problems of structure are
    // collected further down.
    if (!doc.ok()) {
        error = doc.error;
        return false;
    }
    json::Errors errors;
    // Filled separately so that `out` keeps its old controllers if any entry fails.
    AnimatorControllers read;
    const std::string root(where);
    if (json::ExpectObject(doc.value, root, errors)) {
        json::OnlyFields(doc.value, {"animators"}, root, errors);
        if (json::Require(doc.value, "animators", root, errors))
            if (const Value* all = json::GetObject(doc.value, "animators", root, errors)) {
                const std::string aw = json::Member(root, "animators");
                for (auto it = all->begin(); it != all->end(); ++it)
                    if (auto c = ReadController(*it, json::Member(aw, it.key()), errors)) read[it.key()] = c;
            }
    }
    if (!errors.ok()) {
        error = errors.Text();
        return false;
    }
    // Replaces the whole map, dropping controllers absent from the new document. Animators hold
    // their own shared_ptr, so clips already playing stay valid.
    out = std::move(read);
    return true;
}

// The path doubles as the document's name, so messages start with it. A failed read returns before
// `out` is touched.
bool AnimatorControllerJson::Load(const std::string& path, AnimatorControllers& out, std::string& error) {
    std::string text;
    if (!TextFile::Read(path, text, error)) return false;
    return Parse(text, path, out, error);
}

}  // namespace engine
