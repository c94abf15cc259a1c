// The guarded parse, the typed getters and the range checks: wrong types are
// refused with the field named, never converted, and a value past its range
// is printed as an author would write it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Json.h"

using namespace engine;

// Each entry of the document has a JSON type or size that one of the getters must refuse. The
// second half reads some of the same entries through getters that do fit them, so a refusal is
// shown to depend on the type asked for and not on the entry.
TEST(Json, TypedGettersRefuseWrongTypesNamingTheField) {
    const auto doc = json::Parse(R"({"flag": false, "half": 0.5, "text": "3", "big": 3000000000,
        "huge": 1e39, "neg": -1, "list": [1], "obj": {}, "none": null})", "save.json");
    ASSERT_TRUE(doc.ok()) << doc.error;
    const json::Value& v = doc.value;
    struct Case {
        const char* key;
        // A plain function pointer is enough because the lambdas below capture nothing. They also
        // reduce the different return types, optionals and a pointer, to one bool, so a single
        // table can drive them all.
        bool (*read)(const json::Value&, const char*, json::Errors&);
        const char* says;
    };
    auto asInt = [](const json::Value& o, const char* k, json::Errors& e) { return json::GetInt(o, k, "save.json", e).has_value(); };
    auto asFloat = [](const json::Value& o, const char* k, json::Errors& e) { return json::GetFloat(o, k, "save.json", e).has_value(); };
    auto asBool = [](const json::Value& o, const char* k, json::Errors& e) { return json::GetBool(o, k, "save.json", e).has_value(); };
    auto asString = [](const json::Value& o, const char* k, json::Errors& e) { return json::GetString(o, k, "save.json", e).has_value(); };
    auto asObject = [](const json::Value& o, const char* k, json::Errors& e) { return json::GetObject(o, k, "save.json", e) != nullptr; };
    // Two rows are about size, not type: 3000000000 is above the 32-bit maximum of 2147483647, and
    // 1e39 is above the largest float, about 3.4e38. Both fit a double, so the parse accepts them
    // and the refusal has to come from the getter.
    const Case refused[] = {
        {"flag", asInt, "save.json: flag: expected an integer, found false"},
        {"half", asInt, "save.json: half: expected an integer, found the number 0.5"},
        {"text", asInt, "save.json: text: expected an integer, found the string \"3\""},
        {"big", asInt, "save.json: big: the number 3000000000 is out of range for a 32-bit integer"},
        {"huge", asFloat, "save.json: huge: the number 1e+39 is out of range for a single-precision number"},
        {"flag", asFloat, "save.json: flag: expected a number, found false"},
        {"neg", asBool, "save.json: neg: expected true or false, found the number -1"},
        {"none", asString, "save.json: none: expected a string, found null"},
        {"list", asObject, "save.json: list: expected an object, found an array"},
    };
    for (const Case& c : refused) {
        // A fresh list for each row, so the size check proves that one refusal adds exactly one
        // line.
        json::Errors errors;
        EXPECT_FALSE(c.read(v, c.key, errors)) << c.key;
        ASSERT_EQ(errors.lines.size(), 1u) << c.key;
        EXPECT_EQ(errors.lines[0], c.says);
    }
    // This list is shared by all the good reads and must still be empty after them. An absent
    // field gives nullopt and adds no line; Require is the call that turns absence into an error.
    json::Errors errors;
    EXPECT_EQ(json::GetInt(v, "neg", "save.json", errors), -1);
    EXPECT_EQ(json::GetInt64(v, "big", "save.json", errors), 3000000000LL);
    EXPECT_EQ(json::GetFloat(v, "half", "save.json", errors), 0.5f);
    EXPECT_EQ(json::GetFloat(v, "neg", "save.json", errors), -1.0f) << "an integer is a fine number";
    EXPECT_EQ(json::GetBool(v, "flag", "save.json", errors), false);
    EXPECT_EQ(json::GetInt(v, "absent", "save.json", errors), std::nullopt);
    EXPECT_TRUE(errors.ok()) << errors.Text();
    EXPECT_FALSE(json::Require(v, "lives", "save.json", errors));
    EXPECT_EQ(errors.Text(), "save.json: lives: missing field");
}

TEST(Json, PathsNameNestedFields) {
    // The separator depends on what comes before it: a bare file name is followed by a colon and a
    // space, a path already inside the document by a dot. An index sits directly on a field name
    // but takes the colon and space after a file name.
    const std::string levels = json::Member("levels.json", "levels");
    EXPECT_EQ(levels, "levels.json: levels");
    EXPECT_EQ(json::Member(json::Index(levels, 2), "speed"), "levels.json: levels[2].speed");
    EXPECT_EQ(json::Index("list.json", 0), "list.json: [0]");
}

TEST(Json, NumbersInRangeMessagesReadAsAnAuthorWritesThem) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},         {0.1, "0.1"},     {-2.5, "-2.5"},  {100000, "100000"},
        {0.0009, "0.0009"}, {1e-30, "1e-30"}, {1e30, "1e+30"}, {3.4e38, "3.4e+38"},
        {std::numeric_limits<double>::infinity(), "inf"}, {std::nan(""), "nan"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(json::NumberText(v), text);
    json::Errors errors;
    // The value equals the lower bound, so that bound belongs to the range.
    EXPECT_TRUE(json::CheckRange(0.5, {0.5, 20}, "levels.json: [0].enemySpeed", errors));
    // Every ordered comparison with NaN is false, so a check that only asked whether the value is
    // below the minimum or above the maximum would let it through.
    EXPECT_FALSE(json::CheckRange(std::nan(""), {0.5, 20}, "levels.json: [0].enemySpeed", errors));
    EXPECT_EQ(errors.Text(), "levels.json: [0].enemySpeed: nan is outside the allowed range [0.5, 20]");
}

TEST(Json, ParseRefusesDeepNestingAndOversizeTextAndReportsWhere) {
    // Builds depth opening brackets and then as many closing ones. With 65, the bracket that goes
    // too deep is the 65th character, hence column 65 in the message.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(json::Parse(nested(64), "a.json").ok());
    const auto deep = json::Parse(nested(65), "a.json");
    EXPECT_FALSE(deep.ok());
    EXPECT_EQ(deep.error, "a.json: nesting deeper than 64 levels at line 1, column 65");
    EXPECT_TRUE(json::Parse(R"({"s": ")" + std::string(200, '[') + R"("})", "a.json").ok())
        << "brackets inside strings do not nest";
    // With a limit of 1 the object uses up the only level. If the escaped quote were taken as the
    // end of the string, the three brackets after it would count as nesting and the parse would
    // fail.
    EXPECT_TRUE(json::Parse(R"({"s": "\"[[["})", "a.json", 1).ok()) << "an escaped quote does not end the string";

    const auto big = json::Parse("[1, 2, 3]", "a.json", json::kMaxDepth, 8);
    EXPECT_FALSE(big.ok());
    EXPECT_EQ(big.error, "a.json: the text is 9 bytes, more than the limit of 8");

    const auto bad = json::Parse("{\n  \"a\": 1,\n  \"b\": @\n}", "a.json");
    EXPECT_FALSE(bad.ok());
    // rfind with position 0 is a test for a prefix. The column is left open, so only the field and
    // the line are pinned.
    EXPECT_EQ(bad.error.rfind("a.json: b: parse error at line 3, column", 0), 0u) << "the field it stopped in: " << bad.error;
    EXPECT_TRUE(bad.value.is_null());
}

// A parse error quotes the input: the game prints it on stderr, which must stay text.
TEST(Json, ParseErrorsSpellOutBytesThatAreNotPrintableText) {
    for (const std::string& text : {std::string("{\"\xff\xfe\": 1}"), std::string("[1,\x80]")}) {
        const json::Parsed p = json::Parse(text, "t.json", 64, 1u << 20);
        ASSERT_FALSE(p.ok()) << text;
        // The loop variable is unsigned because a plain char may be signed, which would make bytes
        // from 0x80 up negative. The range also rules out line breaks, so the message stays on one
        // line.
        for (const unsigned char c : p.error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << p.error;
        EXPECT_NE(p.error.find("\\x"), std::string::npos) << p.error;
    }
}

// A number beyond a double is valid JSON that nlohmann refuses with an
// out_of_range error naming neither line nor field; a truncated file names
// where it stopped. Keys and record names are shown as printable text.
TEST(Json, ParseFailuresNameTheFieldTheRecordAndTheLine) {
    // Columns count from 1 and point at the start of the number: in the Gate record the minus sign
    // is the 31st character of its line. The truncated text has 11 characters, so it stops at
    // column 12, and a[2] is the element that would have followed the two already read. In the
    // last case the root object is closed before the stray x, so no field is named.
    const std::pair<std::string, std::string> cases[] = {
        {"[1e400]", "t.json: [0]: the number 1e400 is too large for a double (at most 1.8e308) at line 1, column 2"},
        {"{\n  \"levels\": [\n    {\"name\": \"Dojo\", \"speed\": 2},\n    {\"name\": \"Gate\", \"speed\": -1e400}\n  ]\n}",
         "t.json: levels[1] (\"Gate\").speed: the number -1e400 is too large for a double (at most 1.8e308) at line 4, "
         "column 31"},
        {"{\"a\": {\"b\": [1, 2, 1" + std::string(400, '0') + "]}}",
         "t.json: a.b[2]: the number 1000000000000000000000000000000000000000... is too large for a double"},
        {"{\"a\": 1, \"b\": {\"c\": 2}, \"d\": [1, {\"e\": 1e999}]}", "t.json: d[1].e: the number 1e999"},
        {"{\"caf\xc3\xa9\": 1e400}", "t.json: caf\\xC3\\xA9: the number 1e400"},
        {"{\"a\": [1, 2", "t.json: a[2]: parse error at line 1, column 12"},
        {"{\"a\": 1} x", "t.json: parse error at line 1, column 10"},
    };
    for (const auto& [text, says] : cases) {
        const json::Parsed p = json::Parse(text, "t.json");
        EXPECT_FALSE(p.ok()) << text;
        // Only the first part of the message is compared, so a row may stop before the position or
        // the wording that follows it.
        EXPECT_EQ(p.error.substr(0, says.size()), says) << text;
        EXPECT_TRUE(p.value.is_null());
    }
    // Tiny numbers are no fault: they read as zero or a subnormal, as a double holds them.
    const json::Parsed tiny = json::Parse("[1e-400, -1e-400, 4.9e-324]", "t.json");
    // 1e-400 is below the smallest subnormal double, about 4.9e-324, and rounds to zero. Being too
    // small must not be treated like being too large.
    ASSERT_TRUE(tiny.ok()) << tiny.error;
    EXPECT_EQ(tiny.value[0].get<double>(), 0.0);
}
