// Safe JSON reading for files the game did not just write itself (save file,
// stored settings, authored data): a parse with a size cap and a nesting
// limit that reports line and column, and typed getters that refuse a wrong
// type instead of converting it (nlohmann's get<int>() turns false and 0.5
// into 0). Errors name the source and the field: "levels.json: levels[2].speed:
// expected a number, found the string \"fast\"".
//
// This header pulls in nlohmann-json, which is slow to compile: include it
// only from the .cpp files that read JSON, never from another header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

using Value = nlohmann::json;
using OrderedValue = nlohmann::ordered_json;  ///< keeps insertion order when writing

inline constexpr int kMaxDepth = 64;
inline constexpr std::size_t kMaxBytes = 8u << 20;

struct Parsed {
    Value value;
    std::string error;  ///< empty on success
    bool ok() const { return error.empty(); }
};

// Parses `text`; `where` names the source in the error ("settings.json").
// Refuses texts over maxBytes and arrays or objects nested deeper than maxDepth.
// A text that does not parse is refused naming the field the parse stopped in
// and its line: "levels.json: [3].enemySpeed: the number 1e400 is too large
// for a double (at most 1.8e308) at line 73, column 23".
Parsed Parse(std::string_view text, std::string_view where, int maxDepth = kMaxDepth,
             std::size_t maxBytes = kMaxBytes);

// The problems found while reading one document, one line each.
struct Errors {
    std::vector<std::string> lines;
    bool ok() const { return lines.empty(); }
    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::string Text() const;  ///< the lines joined with '\n'
};

// Field paths for messages: Member("a.json", "levels") is "a.json: levels",
// then Index(that, 2) is "a.json: levels[2]" and Member(that, "speed") is
// "a.json: levels[2].speed".
std::string Member(std::string_view where, std::string_view key);
std::string Index(std::string_view where, std::size_t i);

// What a value is, for messages: "the number 0.5", "false", "a string \"x\"", "an object".
std::string Describe(const Value& v);

// Typed reads of one value; `where` is its path. A wrong type or a number
// out of range gives nullopt and one error line.
std::optional<std::int32_t> AsInt(const Value& v, std::string_view where, Errors& errors);
std::optional<std::int64_t> AsInt64(const Value& v, std::string_view where, Errors& errors);
std::optional<float> AsFloat(const Value& v, std::string_view where, Errors& errors);
std::optional<double> AsDouble(const Value& v, std::string_view where, Errors& errors);
std::optional<bool> AsBool(const Value& v, std::string_view where, Errors& errors);
std::optional<std::string> AsString(const Value& v, std::string_view where, Errors& errors);

// The span an authored number must lie in, both ends included. Loaders keep
// one table of (field, range) each, so the limits sit in one place per file
// and every message says the same thing.
struct Range {
    double min = 0;
    double max = 0;
    constexpr bool Contains(double v) const { return v >= min && v <= max; }  // NaN is in no range
    std::string Text() const;  ///< "[0.5, 20]"
};

// The shortest text that reads back as `v`, in plain decimals from 1e-4 to
// 1e15 ("0.1", "100000", "0.0009") and with an exponent beyond ("1e+30").
std::string NumberText(double v);

// True when `v` lies in `range`; otherwise adds "<where>: <v> is outside the
// allowed range [min, max]" (for values a loader has computed or combined).
bool CheckRange(double v, const Range& range, std::string_view where, Errors& errors);

// Typed reads that also hold the value to `range`. A value beyond int or
// float, or not finite, gets the same message as one just past the range.
std::optional<std::int32_t> AsIntIn(const Value& v, const Range& range, std::string_view where, Errors& errors);
std::optional<float> AsFloatIn(const Value& v, const Range& range, std::string_view where, Errors& errors);
std::optional<std::int32_t> GetIntIn(const Value& obj, std::string_view key, const Range& range,
                                     std::string_view where, Errors& errors);
std::optional<float> GetFloatIn(const Value& obj, std::string_view key, const Range& range, std::string_view where,
                                Errors& errors);

// Typed reads of a member of `obj` (`where` is the object's path). An absent
// member gives nullopt and no error, so callers choose a default:
//   save.lives = json::GetInt(obj, "lives", where, errors).value_or(3);
std::optional<std::int32_t> GetInt(const Value& obj, std::string_view key, std::string_view where, Errors& errors);
std::optional<std::int64_t> GetInt64(const Value& obj, std::string_view key, std::string_view where, Errors& errors);
std::optional<float> GetFloat(const Value& obj, std::string_view key, std::string_view where, Errors& errors);
std::optional<double> GetDouble(const Value& obj, std::string_view key, std::string_view where, Errors& errors);
std::optional<bool> GetBool(const Value& obj, std::string_view key, std::string_view where, Errors& errors);
std::optional<std::string> GetString(const Value& obj, std::string_view key, std::string_view where, Errors& errors);
// The member when it is an object (GetObject) or an array (GetArray); null
// when absent, and null with an error line when it is of another type.
const Value* GetObject(const Value& obj, std::string_view key, std::string_view where, Errors& errors);
const Value* GetArray(const Value& obj, std::string_view key, std::string_view where, Errors& errors);

// True when `obj` is an object; otherwise adds an error line.
bool ExpectObject(const Value& v, std::string_view where, Errors& errors);
// Adds "unknown field" for each member of `obj` whose key is not in `known`:
// in authored files an unknown field is usually a typo.
void OnlyFields(const Value& obj, std::initializer_list<std::string_view> known, std::string_view where,
                Errors& errors);
// True when the member is present; otherwise adds "missing field" for it.
bool Require(const Value& obj, std::string_view key, std::string_view where, Errors& errors);

}  // namespace engine::json
