// The replay document: writing and checked reading.
#include "Replay.h"

#include "game/arena/ArenaRules.h"
#include "game/arena/DailyChallenge.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <tuple>

#include "ReplayBounds.h"
#include "game/run/RunOptions.h"
#include "platform/Base64.h"
#include "platform/Json.h"

namespace game {
namespace {

namespace json = engine::json;

// Turns a replay into its JSON document and back. ToJson builds the header fields as a tree but
// writes the inputs by hand through InputLine, one to a line. Parse goes the other way: it checks
// size and format first, then reads the fields into a Replay while gathering faults in one error
// list, and passes each input to ReadFrame. ReadFrame relies on the format and frame count already
// read and on the entry before it. A single fault refuses the whole document, so a caller never
// gets a half-read replay.
constexpr std::array<const char*, 5> kPhaseNames = {"began", "moved", "stationary", "ended", "canceled"};

// The position of a name is the value of its enum, as with the phases above: writing uses the enum
// as the index and reading casts the index back. Reordering either table would change what
// recorded files mean.
constexpr std::array<const char*, 3> kAppEventNames = {"focus-lost", "focus-gained", "ask-quit"};

// A file's bytes as JSON text when they are UTF-8 (a save stays readable in
// a bug report), else as base64.
json::OrderedValue FileValue(const std::string& bytes) {
    // The dump is only a test: nlohmann throws when a string is not valid UTF-8, and the text it
    // makes is dropped.
    try {
        (void)json::Value(bytes).dump();
        return bytes;
    } catch (const json::Value::exception&) {
        // An object with this single field is the one form besides a string that Parse accepts for
        // a start file.
        return json::OrderedValue{{"base64", engine::Base64Encode(bytes)}};
    }
}

// A float (a frame time, a touch's position) as its shortest decimal that
// reads back to it: "0.016666668" rather than the float's exact value in 17
// digits. The reader reads a double and takes the float nearest it; where
// those two roundings would part, the float's exact value as a double is
// written instead (its own shortest form).
void AppendFloat(std::string& out, float f) {
    // Room to spare: the shortest form of a double takes at most 24 characters. to_chars writes no
    // terminator, so one is set below for strtod.
    char buf[40];
    char* end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    *end = '\0';
    if (static_cast<float>(std::strtod(buf, nullptr)) != f)
        end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f)).ptr;
    // Appends up to end, since the second to_chars leaves no terminator behind it.
    out.append(buf, end);
}

// One entry of "inputs", written by hand: nlohmann's numbers are not always
// the shortest that read back (0.0098331f came out as 0.009833099999999999).
std::string InputLine(const ReplayFrame& f) {
    // Fields with nothing to say are left out, which keeps long recordings small. Frame 5 with two
    // draws and no more is {"frame":5,"draws":2}.
    std::string out = "{\"frame\":" + std::to_string(f.frame);
    if (f.frameTime) {
        out += ",\"frameTime\":";
        AppendFloat(out, *f.frameTime);
    }
    if (f.screen) out += ",\"screen\":[" + std::to_string(f.screen->first) + "," + std::to_string(f.screen->second) + "]";
    if (!f.app.empty()) {
        out += ",\"app\":[";
        for (std::size_t i = 0; i < f.app.size(); ++i)
            out += (i ? ",\"" : "\"") + std::string(kAppEventNames[static_cast<std::size_t>(f.app[i])]) + "\"";
        out += "]";
    }
    // Zero is not written; ReadFrame takes an absent count as 0.
    if (f.draws) out += ",\"draws\":" + std::to_string(f.draws);
    if (!f.touches.empty()) {
        out += ",\"touches\":[";
        for (std::size_t i = 0; i < f.touches.size(); ++i) {
            const engine::Touch& t = f.touches[i];
            // A touch is an array in the order ReadTouch expects: finger 0 going down at 120.5,
            // 300 becomes [0,120.5,300,"began"].
            out += (i ? ",[" : "[") + std::to_string(t.fingerId) + ",";
            AppendFloat(out, t.position.x);
            out += ",";
            AppendFloat(out, t.position.y);
            out += ",\"" + std::string(kPhaseNames[static_cast<std::size_t>(t.phase)]) + "\"]";
        }
        out += "]";
    }
    return out + "}";
}

void Fail(json::Errors& errors, std::string_view where, std::string_view what) {
    errors.Add(std::string(where) + ": " + std::string(what));
}

std::optional<std::uint64_t> GetUnsigned(const json::Value& obj, std::string_view key, std::string_view where,
                                         json::Errors& errors) {
    const std::string at = json::Member(where, key);
    const auto it = obj.find(key);
    if (it == obj.end()) {
        // Absence is reported here, so fields read through this function need no separate Require.
        Fail(errors, at, "missing field");
        return std::nullopt;
    }
    // nlohmann stores a number as unsigned only when it is written without sign, fraction or
    // exponent: 5 passes, while -5 and 5.0 are refused. Checking the type first also keeps the
    // full 64-bit range, which a seed may need.
    if (!it->is_number_unsigned()) {
        Fail(errors, at, "expected a whole number >= 0, found " + json::Describe(*it));
        return std::nullopt;
    }
    return it->get<std::uint64_t>();
}

std::optional<engine::Touch> ReadTouch(const json::Value& v, std::string_view where, json::Errors& errors) {
    // The phase has to be known as a string before it is read below, because get throws on another
    // type. The numbers are checked one by one afterwards.
    if (!v.is_array() || v.size() != 4 || !v[3].is_string()) {
        Fail(errors, where, "expected [finger, x, y, phase], found " + json::Describe(v));
        return std::nullopt;
    }
    engine::Touch t;
    // All the parts are read before any return, so a touch with a bad x and a bad phase gets a
    // line for each.
    const auto id = json::AsInt(v[0], json::Index(where, 0), errors);
    const auto x = json::AsFloat(v[1], json::Index(where, 1), errors);
    const auto y = json::AsFloat(v[2], json::Index(where, 2), errors);
    const std::string phase = v[3].get<std::string>();
    std::size_t p = 0;
    while (p < kPhaseNames.size() && phase != kPhaseNames[p]) ++p;
    if (p == kPhaseNames.size()) Fail(errors, json::Index(where, 3), "unknown phase \"" + phase + "\"");
    if (!id || !x || !y || p == kPhaseNames.size()) return std::nullopt;
    if (*id < 0) {
        Fail(errors, json::Index(where, 0), "a finger id is never negative");
        return std::nullopt;
    }
    t.fingerId = *id;
    t.position = {*x, *y};
    // p is below the table's size here, as an unknown phase has already returned.
    t.phase = static_cast<engine::TouchPhase>(p);
    return t;
}

std::optional<std::pair<int, int>> ReadScreen(const json::Value& v, std::string_view where, json::Errors& errors) {
    if (!v.is_array() || v.size() != 2) {
        Fail(errors, where, "expected [width, height], found " + json::Describe(v));
        return std::nullopt;
    }
    // Starts at 1, so a screen without width or height is refused.
    const json::Range pixels{1, 65536};
    const auto w = json::AsIntIn(v[0], pixels, json::Index(where, 0), errors);
    const auto h = json::AsIntIn(v[1], pixels, json::Index(where, 1), errors);
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

std::optional<engine::AppEvent> ReadAppEvent(const json::Value& v, std::string_view where, json::Errors& errors) {
    // Anything but a string fails the comparison in each round and falls through to the error.
    for (std::size_t i = 0; i < kAppEventNames.size(); ++i)
        if (v.is_string() && v.get<std::string>() == kAppEventNames[i]) return static_cast<engine::AppEvent>(i);
    Fail(errors, where, "expected \"focus-lost\", \"focus-gained\" or \"ask-quit\", found " + json::Describe(v));
    return std::nullopt;
}

// The run's step: the command line's bounds. A window measures each frame's
// step and caps it, so a frame may be far shorter, even 0.
const json::Range kFrameTimes{1e-6, 0.1};
const json::Range kMeasuredFrameTimes{0, 0.1};

// Reads one entry of the inputs and appends it to the replay. The parameter after is the frame of
// the last entry kept, or 0 for the first, so frames start at 1 and rise strictly: after 12,
// another 12 is refused and 13 passes.
void ReadFrame(const json::Value& v, std::string_view where, std::uint64_t after, Replay& out, json::Errors& errors) {
    if (!json::ExpectObject(v, where, errors)) return;
    // Format 1 had no app events, so there the field counts as unknown.
    if (out.format < 2) json::OnlyFields(v, {"frame", "frameTime", "screen", "draws", "touches"}, where, errors);
    else json::OnlyFields(v, {"frame", "frameTime", "screen", "app", "draws", "touches"}, where, errors);
    ReplayFrame f;
    const auto frame = GetUnsigned(v, "frame", where, errors);
    if (frame) {
        if (*frame <= after)
            Fail(errors, json::Member(where, "frame"),
                 std::to_string(*frame) + " does not come after the entry before (" + std::to_string(after) + ")");
        else if (*frame > out.frames)
            Fail(errors, json::Member(where, "frame"),
                 std::to_string(*frame) + " is past the run's last frame (" + std::to_string(out.frames) + ")");
        // Kept even when out of order, so the next entry is compared with this one. In 5, 3, 4
        // only the 3 is reported; the 4 comes after it and passes.
        f.frame = *frame;
    }
    // The looser range applies here: 0 is a valid measured step for a frame but not for the run.
    if (v.contains("frameTime")) f.frameTime = json::GetFloatIn(v, "frameTime", kMeasuredFrameTimes, where, errors);
    if (const auto it = v.find("screen"); it != v.end())
        f.screen = ReadScreen(*it, json::Member(where, "screen"), errors);
    if (const json::Value* app = json::GetArray(v, "app", where, errors)) {
        const std::string at = json::Member(where, "app");
        for (std::size_t i = 0; i < app->size(); ++i)
            if (auto e = ReadAppEvent((*app)[i], json::Index(at, i), errors)) f.app.push_back(*e);
    }
    f.draws = json::GetIntIn(v, "draws", {0, 1000}, where, errors).value_or(0);
    if (const json::Value* touches = json::GetArray(v, "touches", where, errors)) {
        const std::string at = json::Member(where, "touches");
        for (std::size_t i = 0; i < touches->size(); ++i)
            if (auto t = ReadTouch((*touches)[i], json::Index(at, i), errors)) f.touches.push_back(*t);
    }
    // Added with its faults: the errors already refuse the replay, and the entry still serves as
    // the one before for the next.
    out.inputs.push_back(std::move(f));
}

}  // namespace

std::string_view AppEventName(engine::AppEvent e) { return kAppEventNames[static_cast<std::size_t>(e)]; }

std::string Replay::ToJson() const {
    // The ordered value keeps fields as they are inserted, so the order of the lines below is the
    // order in the file.
    json::OrderedValue doc;
    doc["format"] = format;
    doc["dataVersion"] = dataVersion;
    doc["build"] = build;
    doc["seed"] = seed;
    doc["level"] = level;
    // An empty arena or date is not written at all, and Parse takes the absence of either as
    // empty.
    if (!arena.empty()) doc["arena"] = arena;
    if (!dailyDate.empty()) doc["dailyDate"] = dailyDate;
    doc["ads"] = engine::ads::SimulatedNetworkName(ads);
    if (clock) doc["clock"] = clock->ToIso8601();
    doc["frameTime"] = frameTime;
    doc["screen"] = {screenWidth, screenHeight};
    // Made an object explicitly: a default value would be null and be written as such when there
    // are no start files, and Parse wants an object.
    json::OrderedValue files = json::OrderedValue::object();
    for (const auto& [path, bytes] : start) files[path] = FileValue(bytes);
    doc["start"] = std::move(files);
    doc["frames"] = frames;
    doc["quit"] = quit;
    // The summary is held as JSON text and parsed so that it is embedded as an object and not as a
    // quoted string. It has to be valid JSON, as parse throws otherwise.
    doc["summary"] = json::OrderedValue::parse(summary);
    doc["inputs"] = json::OrderedValue::array();  // its place in the order; written below
    // One input a line: readable, and a diff of two replays shows the frames that differ.
    std::string text = "{\n";
    bool first = true;
    // Keys are written without escaping, which holds because they are the plain literals set
    // above. Start file names sit inside a value and are escaped by dump.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!first) text += ",\n";
        first = false;
        text += "\"" + it.key() + "\": ";
        // The array in the tree is an empty placeholder; the entries come from InputLine so that
        // floats keep their shortest form.
        if (it.key() == "inputs") {
            text += "[";
            for (std::size_t i = 0; i < inputs.size(); ++i) text += (i ? ",\n  " : "\n  ") + InputLine(inputs[i]);
            // Without inputs the brackets close on the same line, as "inputs": [].
            text += inputs.empty() ? "]" : "\n]";
        } else {
            text += it->dump();
        }
    }
    return text + "\n}\n";
}

std::optional<Replay> Replay::Parse(std::string_view text, std::string_view where, std::string& error) {
    // Counted before the tree is built: inside the size limit, a tree of what
    // no recording holds could outgrow the memory.
    if (text.size() <= kMaxBytes)
        if (std::string past = ReplayBounds::Check(text, where, RunOptions::kMaxFrames); !past.empty()) {
            error = std::move(past);
            return std::nullopt;
        }
    // A text over the size limit skips the count above and is left to this call, which gets the
    // same limit.
    const json::Parsed parsed = json::Parse(text, where, json::kMaxDepth, kMaxBytes);
    if (!parsed.ok()) {
        error = parsed.error;
        return std::nullopt;
    }
    const json::Value& doc = parsed.value;
    json::Errors errors;
    Replay r;
    if (!json::ExpectObject(doc, where, errors)) {
        error = errors.Text();
        return std::nullopt;
    }
    // A newer format is refused before its fields are read as this one's.
    const auto format = GetUnsigned(doc, "format", where, errors);
    // Returns at once with this message alone, leaving out anything gathered so far. A missing or
    // malformed format does not stop here: it is already in the error list, and the other fields
    // are still checked.
    if (format && (*format < kOldestFormat || *format > kFormat)) {
        error = json::Member(where, "format") + ": " + std::to_string(*format) + " is not a format this build reads (" +
                std::to_string(kOldestFormat) + " to " + std::to_string(kFormat) + ")";
        return std::nullopt;
    }
    if (format) r.format = static_cast<int>(*format);
    json::OnlyFields(doc,
                     {"format", "dataVersion", "build", "seed", "level", "arena", "dailyDate", "ads", "clock", "frameTime", "screen", "start", "frames",
                      "quit", "summary", "inputs"},
                     where, errors);
    // The fields format, seed and frames are not in this list because GetUnsigned reports their
    // absence itself; arena, dailyDate, clock and ads may be absent.
    for (const char* key :
         {"dataVersion", "build", "frameTime", "screen", "start", "quit", "summary", "inputs", "level"})
        json::Require(doc, key, where, errors);
    // The fallback values here and below only let the reading go on after a fault; the errors
    // recorded for it refuse the replay at the end.
    r.dataVersion = json::GetString(doc, "dataVersion", where, errors).value_or("");
    r.build = json::GetString(doc, "build", where, errors).value_or("");
    r.seed = GetUnsigned(doc, "seed", where, errors).value_or(0);
    r.level = json::GetIntIn(doc, "level", {0, 9999}, where, errors).value_or(0);
    if (doc.contains("arena"))
        if (const auto mode = json::GetString(doc, "arena", where, errors)) {
            // The parsed mode serves only as the check; the replay keeps the text.
            game::ArenaMode m;
            if (!ParseArenaMode(*mode, m))
                Fail(errors, json::Member(where, "arena"), "expected \"arena\" or \"daily\", found \"" + *mode + "\"");
            else
                r.arena = *mode;
        }
    if (doc.contains("dailyDate"))
        if (const auto date = json::GetString(doc, "dailyDate", where, errors)) {
            if (!DailyChallenge::ValidDate(*date))
                Fail(errors, json::Member(where, "dailyDate"), "not a date YYYY-MM-DD: \"" + *date + "\"");
            else
                r.dailyDate = *date;
        }
    // Needs both fields read first. A daily run whose date was refused above gets this line too,
    // since dailyDate stayed empty. A date without a daily arena is accepted.
    if (r.arena == "daily" && r.dailyDate.empty()) Fail(errors, json::Member(where, "dailyDate"), "a daily run needs its date");
    if (doc.contains("clock"))
        if (const auto text = json::GetString(doc, "clock", where, errors)) {
            std::string why;
            r.clock = engine::DateTime::ParseIso8601(*text, &why);
            if (!r.clock) Fail(errors, json::Member(where, "clock"), "not a date and time: " + why);
        }
    // Without the field the replay keeps its default network and no error is added.
    if (doc.contains("ads"))
        if (const auto ads = json::GetString(doc, "ads", where, errors);
            ads && !engine::ads::ParseSimulatedNetwork(*ads, r.ads))
            Fail(errors, json::Member(where, "ads"), "expected \"fill\", \"nofill\" or \"offline\", found \"" + *ads + "\"");
    // The range starts above 0, unlike that of a single frame's time: the run's own step has to
    // move time forward.
    if (const auto dt = json::GetDouble(doc, "frameTime", where, errors))
        if (json::CheckRange(*dt, kFrameTimes, json::Member(where, "frameTime"), errors)) r.frameTime = *dt;
    if (const auto it = doc.find("screen"); it != doc.end())
        if (auto s = ReadScreen(*it, json::Member(where, "screen"), errors))
            std::tie(r.screenWidth, r.screenHeight) = *s;
    if (const json::Value* files = json::GetObject(doc, "start", where, errors)) {
        const std::string at = json::Member(where, "start");
        for (auto it = files->begin(); it != files->end(); ++it) {
            const std::string field = json::Member(at, it.key());
            // The name has to equal one of the listed files, so no other path reaches the replay's
            // start files.
            if (std::find(std::begin(kReplayStartFiles), std::end(kReplayStartFiles), it.key()) ==
                std::end(kReplayStartFiles)) {
                Fail(errors, field, "not a file a replay starts from");
                continue;
            }
            if (it->is_string()) {
                r.start.emplace_back(it.key(), it->get<std::string>());
                continue;
            }
            // The order of the tests matters: the field is looked up only once it is known to
            // exist, as nlohmann's const lookup of a missing key is undefined. A second field
            // beside base64 is refused.
            const auto b64 = it->is_object() && it->size() == 1 && it->contains("base64") && (*it)["base64"].is_string()
                                 ? engine::Base64Decode((*it)["base64"].get<std::string>())
                                 : std::nullopt;
            if (b64) r.start.emplace_back(it.key(), *b64);
            else Fail(errors, field, "expected the file's text or {\"base64\": ...}, found " + json::Describe(*it));
        }
    }
    // Read before the inputs, because ReadFrame measures each entry against it. If it is missing
    // it counts as 0, and an entry for frame 1 is then reported as past the last frame as well.
    r.frames = GetUnsigned(doc, "frames", where, errors).value_or(0);
    if (r.frames > RunOptions::kMaxFrames)
        Fail(errors, json::Member(where, "frames"),
             std::to_string(r.frames) + " is more than a run may step (" +
                 std::to_string(RunOptions::kMaxFrames) + ")");
    r.quit = json::GetBool(doc, "quit", where, errors).value_or(true);
    // Dumped back to text, the form ToJson parses again when it writes.
    if (const json::Value* summary = json::GetObject(doc, "summary", where, errors)) r.summary = summary->dump();
    if (const json::Value* inputs = json::GetArray(doc, "inputs", where, errors)) {
        const std::string at = json::Member(where, "inputs");
        for (std::size_t i = 0; i < inputs->size(); ++i) {
            // A file wrong in every entry says so in a screenful, not in millions of lines.
            if (errors.lines.size() >= kMaxErrors) {
                // The count includes lines from the fields above, and one entry can add several,
                // so the list may end somewhat longer than kMaxErrors.
                errors.Add(at + ": entries from [" + std::to_string(i) + "] on not checked");
                break;
            }
            // An entry that is not an object is never appended, so the one after it is compared
            // with the last that was.
            ReadFrame((*inputs)[i], json::Index(at, i), r.inputs.empty() ? 0 : r.inputs.back().frame, r, errors);
        }
    }
    // One line is enough to refuse the replay, however much of it was read.
    if (!errors.ok()) {
        error = errors.Text();
        return std::nullopt;
    }
    return r;
}

}  // namespace game
