// Guarded parse and strict typed getters over nlohmann-json.
#include "Json.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "JsonParseFault.h"

namespace engine::json {
namespace {

// Finds the first place nesting goes past maxDepth, before nlohmann builds
// (and later recursively copies and destroys) the deep structure.
bool DepthOk(std::string_view text, int maxDepth, std::size_t& line, std::size_t& column) {
    int depth = 0;
    bool inString = false, escaped = false;
    line = 1;
    // Starts at 0 because the loop counts a character before looking at it, so the first one on a
    // line is column 1. Columns count bytes, so a multi-byte UTF-8 character takes up several.
    column = 0;
    for (char c : text) {
        ++column;
        // Runs ahead of the string check, so a raw newline inside a string still advances the line
        // count.
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            // A backslash shields exactly one following character: \" does not close the string,
            // and in \\" the second backslash is used up, so the quote does close it. Without
            // this, brackets inside strings would be counted as nesting.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // Incremented before the comparison, so exactly maxDepth levels are accepted and the
            // first bracket beyond them is refused.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            // Bracket kinds are not matched here: "[}" passes this scan and is left for the parser
            // to reject.
            --depth;
        }
    }
    return true;
}

std::string Error(std::string_view where, const std::string& what) {
    return where.empty() ? what : std::string(where) + ": " + what;
}

const Value* Find(const Value& obj, std::string_view key) {
    // A value that is not an object reads as having no such member, so the optional getters stay
    // silent on it; ExpectObject is what reports it.
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(std::string(key));
    // A member that is present but null is still returned, so it ends in a wrong-type error, not
    // in the caller's default. The pointer refers into `obj` and lasts no longer than that element
    // does.
    return it == obj.end() ? nullptr : &*it;
}

bool WrongType(const Value& v, std::string_view where, const char* expected, Errors& errors) {
    // The constant false result lets a check be written as `test || WrongType(...)`, as
    // ExpectObject does.
    errors.Add(Error(where, std::string("expected ") + expected + ", found " + Describe(v)));
    return false;
}

bool OutOfRange(const Value& v, std::string_view where, const char* range, Errors& errors) {
    errors.Add(Error(where, Describe(v) + " is out of range for " + range));
    return false;
}

}  // namespace

Parsed Parse(std::string_view text, std::string_view where, int maxDepth, std::size_t maxBytes) {
    Parsed p;
    // Checked first, so the character scan and the parse have bounded input. A text of exactly
    // maxBytes is accepted.
    if (text.size() > maxBytes) {
        p.error = Error(where, "the text is " + std::to_string(text.size()) + " bytes, more than the limit of " +
                                   std::to_string(maxBytes));
        return p;
    }
    std::size_t line = 0, column = 0;
    if (!DepthOk(text, maxDepth, line, column)) {
        p.error = Error(where, "nesting deeper than " + std::to_string(maxDepth) + " levels at line " +
                                   std::to_string(line) + ", column " + std::to_string(column));
        return p;
    }
    // nlohmann reports malformed text by throwing; the catch turns that into `error`, so callers
    // test ok() and need no handler of their own.
    try {
        p.value = Value::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        // The message names the field the parse stopped in, and its line: a
        // number too large for a double is otherwise reported with neither.
        p.value = nullptr;
        p.error = ParseFaultText(where, LocateParseFault(text, e));
    }
    return p;
}

std::string Errors::Text() const {
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

std::string Member(std::string_view where, std::string_view key) {
    if (where.empty()) return std::string(key);
    // A ": " already in the path means the source name has been closed off, so further keys join
    // with a dot. "a.json" has none and gets ": " before its first key.
    const bool inDocument = where.find(": ") != std::string_view::npos;
    return std::string(where) + (inDocument ? "." : ": ") + std::string(key);
}

std::string Index(std::string_view where, std::size_t i) {
    std::string idx = "[";
    idx.append(std::to_string(i)).push_back(']');
    if (where.empty()) return idx;
    const bool inDocument = where.find(": ") != std::string_view::npos;
    // An index follows its array's name directly, but a document whose root is an array still
    // needs the separator: Index("a.json", 2) gives "a.json: [2]".
    return std::string(where) + (inDocument ? "" : ": ") + idx;
}

std::string Describe(const Value& v) {
    switch (v.type()) {
        case Value::value_t::null: return "null";
        case Value::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float: return "the number " + v.dump();
        case Value::value_t::string: {
            std::string s = v.get<std::string>();
            // Keeps messages short. The cut is by bytes and can fall in the middle of a UTF-8
            // character.
            if (s.size() > 40) s = s.substr(0, 40) + "...";
            // Dumping adds the quotes and escapes control characters, so the message stays on one
            // line. The replace handler is needed because the default one throws on invalid UTF-8,
            // which the cut above can produce.
            return "the string " + Value(s).dump(-1, ' ', false, Value::error_handler_t::replace);
        }
        case Value::value_t::array: return "an array";
        case Value::value_t::object: return "an object";
        default: return "a value of another kind";
    }
}

std::optional<std::int32_t> AsInt(const Value& v, std::string_view where, Errors& errors) {
    // True for signed and unsigned storage alike, but not for floats, so 1.0 is refused as well as
    // 0.5.
    if (!v.is_number_integer()) {
        WrongType(v, where, "an integer", errors);
        return std::nullopt;
    }
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // nlohmann stores parsed non-negative integers as unsigned and negative ones as signed. Each
    // is read in its own type, since reading 18446744073709551615 as signed would give -1 and slip
    // through the limits.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kMax)) {
            OutOfRange(v, where, "a 32-bit integer", errors);
            return std::nullopt;
        }
        return static_cast<std::int32_t>(u);
    }
    // Both ends are tested because a Value built in code may hold a positive number in signed
    // storage.
    const auto i = v.get<std::int64_t>();
    if (i < kMin || i > kMax) {
        OutOfRange(v, where, "a 32-bit integer", errors);
        return std::nullopt;
    }
    return static_cast<std::int32_t>(i);
}

std::optional<std::int64_t> AsInt64(const Value& v, std::string_view where, Errors& errors) {
    if (!v.is_number_integer()) {
        WrongType(v, where, "an integer", errors);
        return std::nullopt;
    }
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // 9223372036854775807 is the largest value let through; one more would not fit the signed
        // result.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            OutOfRange(v, where, "a 64-bit integer", errors);
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    return v.get<std::int64_t>();
}

std::optional<double> AsDouble(const Value& v, std::string_view where, Errors& errors) {
    if (!v.is_number()) {
        WrongType(v, where, "a number", errors);
        return std::nullopt;
    }
    // Integers are accepted too; those beyond 2^53 may be rounded to the nearest double.
    const double d = v.get<double>();
    if (!std::isfinite(d)) {
        OutOfRange(v, where, "a finite number", errors);
        return std::nullopt;
    }
    return d;
}

std::optional<float> AsFloat(const Value& v, std::string_view where, Errors& errors) {
    if (!v.is_number()) {
        WrongType(v, where, "a number", errors);
        return std::nullopt;
    }
    const double d = v.get<double>();
    // Tested before the cast, because converting a double outside float's range is undefined
    // behaviour: 1e39 is refused here. NaN needs the isfinite test, as its comparison with FLT_MAX
    // is false.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
        {
        OutOfRange(v, where, "a single-precision number", errors);
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::optional<bool> AsBool(const Value& v, std::string_view where, Errors& errors) {
    if (!v.is_boolean()) {
        WrongType(v, where, "true or false", errors);
        return std::nullopt;
    }
    return v.get<bool>();
}

std::optional<std::string> AsString(const Value& v, std::string_view where, Errors& errors) {
    if (!v.is_string()) {
        WrongType(v, where, "a string", errors);
        return std::nullopt;
    }
    return v.get<std::string>();
}

std::string Range::Text() const { return "[" + NumberText(min) + ", " + NumberText(max) + "]"; }

std::string NumberText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Enough for both forms: the longest plain text has a sign, "0.000" and 17 digits, 23
    // characters, and the exponent form takes at most 24. That is why the result's error code is
    // not consulted.
    char buf[32];
    // Plain decimals as an author writes them ("100000", "0.0009"; the
    // shortest form would give "1e+05" and "9e-04"), exponents only far out.
    const double a = std::fabs(v);
    // Zero is let in by name since it lies below 1e-4. The upper bound also protects the buffer:
    // 1e300 in fixed form would need 301 characters.
    const bool plain = a == 0 || (a >= 1e-4 && a < 1e15);
    const auto r = plain ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end comes from r.ptr.
    return std::string(buf, r.ptr);
}

namespace {

bool OutsideRange(const std::string& value, const Range& range, std::string_view where, Errors& errors) {
    errors.Add(Error(where, value + " is outside the allowed range " + range.Text()));
    return false;
}

// The number as the file wrote it, as near as the parsed value allows:
// integers exactly, floats by their shortest text.
std::string ValueText(const Value& v) {
    // Going through double would alter large integers: 9007199254740993 would be shown as
    // 9007199254740992.
    if (v.is_number_integer()) return v.dump();
    return NumberText(v.get<double>());
}

}  // namespace

bool CheckRange(double v, const Range& range, std::string_view where, Errors& errors) {
    // An error line is added just when Contains fails, which includes NaN.
    return range.Contains(v) || OutsideRange(NumberText(v), range, where, errors);
}

std::optional<std::int32_t> AsIntIn(const Value& v, const Range& range, std::string_view where, Errors& errors) {
    // The type comes before the range, so 2.5 is reported as not an integer even when the range
    // would contain it.
    if (!v.is_number_integer()) {
        WrongType(v, where, "an integer", errors);
        return std::nullopt;
    }
    // Compared as doubles: a 64-bit value past the range stays past it.
    const double d = v.is_number_unsigned() ? static_cast<double>(v.get<std::uint64_t>())
                                            : static_cast<double>(v.get<std::int64_t>());
    // Placed ahead of AsInt so that 5000000000 against [0, 10] gets the range message, not the
    // 32-bit one.
    if (!range.Contains(d)) {
        OutsideRange(ValueText(v), range, where, errors);
        return std::nullopt;
    }
    // Still able to refuse: a range wider than 32 bits lets through values that an int32 cannot
    // hold.
    return AsInt(v, where, errors);
}

std::optional<float> AsFloatIn(const Value& v, const Range& range, std::string_view where, Errors& errors) {
    if (!v.is_number()) {
        WrongType(v, where, "a number", errors);
        return std::nullopt;
    }
    const double d = v.get<double>();
    // The limits are compared with the double as parsed, before it is rounded to float.
    if (!range.Contains(d)) {
        OutsideRange(ValueText(v), range, where, errors);
        return std::nullopt;
    }
    return AsFloat(v, where, errors);
}

std::optional<std::int32_t> GetIntIn(const Value& obj, std::string_view key, const Range& range,
                                     std::string_view where, Errors& errors) {
    const Value* m = Find(obj, key);
    // Absence adds no error line, while a bad value does; both return nullopt, so `errors` is what
    // tells them apart.
    if (!m) return std::nullopt;
    return AsIntIn(*m, range, Member(where, key), errors);
}

std::optional<float> GetFloatIn(const Value& obj, std::string_view key, const Range& range, std::string_view where,
                                Errors& errors) {
    const Value* m = Find(obj, key);
    if (!m) return std::nullopt;
    return AsFloatIn(*m, range, Member(where, key), errors);
}

// Stamps out one optional-member getter per type. `As` must be the reader returning the same
// optional type; it receives the member's full path, so its error names the field.
#define ENGINE_JSON_GETTER(Type, Name, As)                                                                   \
    std::optional<Type> Name(const Value& obj, std::string_view key, std::string_view where, Errors& errors) { \
        const Value* m = Find(obj, key);                                                                     \
        if (!m) return std::nullopt;                                                                         \
        return As(*m, Member(where, key), errors);                                                          \
    }
ENGINE_JSON_GETTER(std::int32_t, GetInt, AsInt)
ENGINE_JSON_GETTER(std::int64_t, GetInt64, AsInt64)
ENGINE_JSON_GETTER(float, GetFloat, AsFloat)
ENGINE_JSON_GETTER(double, GetDouble, AsDouble)
ENGINE_JSON_GETTER(bool, GetBool, AsBool)
ENGINE_JSON_GETTER(std::string, GetString, AsString)
#undef ENGINE_JSON_GETTER

namespace {

// The member when `isKind` holds for it; see GetObject and GetArray.
const Value* GetKind(const Value& obj, std::string_view key, std::string_view where, bool (*isKind)(const Value&),
                     const char* expected, Errors& errors) {
    const Value* m = Find(obj, key);
    if (!m) return nullptr;
    // The test is a plain function pointer, so the lambdas passed in must capture nothing.
    if (!isKind(*m)) {
        WrongType(*m, Member(where, key), expected, errors);
        return nullptr;
    }
    return m;
}

}  // namespace

const Value* GetObject(const Value& obj, std::string_view key, std::string_view where, Errors& errors) {
    return GetKind(obj, key, where, [](const Value& v) { return v.is_object(); }, "an object", errors);
}

const Value* GetArray(const Value& obj, std::string_view key, std::string_view where, Errors& errors) {
    return GetKind(obj, key, where, [](const Value& v) { return v.is_array(); }, "an array", errors);
}

bool ExpectObject(const Value& v, std::string_view where, Errors& errors) {
    return v.is_object() || WrongType(v, where, "an object", errors);
}

void OnlyFields(const Value& obj, std::initializer_list<std::string_view> known, std::string_view where,
                Errors& errors) {
    // Reports nothing for a non-object; pair it with ExpectObject when that matters.
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (auto k : known) ok = ok || it.key() == k;
        // Every unknown key gets its own line, so one load shows all the typos in an object, as in
        // "a.json: levels[2].sped: unknown field".
        if (!ok) errors.Add(Member(where, it.key()) + ": unknown field");
    }
}

bool Require(const Value& obj, std::string_view key, std::string_view where, Errors& errors) {
    // Presence is all that counts: a null member satisfies this, and its type is left to the typed
    // getters. A non-object has no members, so the field is reported missing.
    if (Find(obj, key)) return true;
    errors.Add(Error(Member(where, key), "missing field"));
    return false;
}

}  // namespace engine::json
