// Reading the skeleton JSON format: what a good file gives, and the message
// a bad one gets (file and field path).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures/RangeCases.h"
#include "fixtures/SkeletonFixture.h"
#include "platform/skeleton/SkeletonJson.h"

using namespace engine;
using namespace engine::skeleton;

namespace {
// Feeds the skeleton reader small variations of one good document and compares the message it
// throws. With makes a single edit to this base text, ErrorOf runs the reader and turns the
// outcome into a string, and two tables hold the edits with the messages they must give. Edits are
// found by literal text, so a change to the spacing or the order of fields here can break many
// cases at once. The remaining tests read a good figure and load from disk.
const std::string kBase =
    R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
        "slots": [{"name": "s", "bone": "arm", "attachment": "a"}],
        "skins": {"default": {"s": {"a": {"type": "rect", "width": 1, "height": 1}}}},
        "events": {"e": {}},
        "animations": {"a": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 9}]}}}}})";

// Replaces the first match alone: "bones" also occurs inside the animation, but the edit to
// "bonez" touches the top-level field. If `from` is not in the base text the test is marked failed
// here and the unedited text comes back, which would otherwise look like a bad file being
// accepted.
std::string With(const std::string& from, const std::string& to) {
    std::string s = kBase;
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

// Catches the loader's own exception type and no other, so an error of the JSON library that slips
// through the reader fails the test instead of passing as a message. "t.json" is the name that the
// messages then begin with.
std::string ErrorOf(const std::string& text) {
    try {
        SkeletonJson::ReadText(text, "t.json");
    } catch (const SkeletonLoadError& e) {
        return e.what();
    }
    return "(no error)";
}
}  // namespace

TEST(SkeletonJson, ReadsBonesSlotsSkinsEventsAndAnimations) {
    auto d = skeleton_test::Fixture();
    EXPECT_EQ(d->name, "fixture");
    ASSERT_EQ(d->bones.size(), 3u);
    // Parents are stored as indexes into the bone list. A parent has to come before its child, so
    // the index is lower than the bone's own.
    EXPECT_EQ(d->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(d->bones[1].rotation, 10);
    EXPECT_EQ(d->slots[1].bone, 1);
    // Colors are held as floats from 0 to 1: an alpha byte of 128 becomes 128/255, about 0.502.
    EXPECT_NEAR(d->slots[1].color.a, 128 / 255.0f, 1e-6);
    ASSERT_NE(d->FindSkin("red"), nullptr);
    const Attachment* face = d->DefaultSkin()->Find(2, "face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->type, AttachmentType::mesh);
    // Three points, not numbers: the format lists x and y in one flat array, so a triangle is
    // written as six numbers.
    EXPECT_EQ(face->vertices.size(), 3u);
    EXPECT_EQ(d->FindEvent("hit")->intValue, 7);
    EXPECT_FLOAT_EQ(d->FindAnimation("kick")->duration, 0.4f);  // from its last key
    EXPECT_FLOAT_EQ(d->FindAnimation("idle")->duration, 1);
    EXPECT_FLOAT_EQ(d->FindAnimation("pose")->duration, 0);
    EXPECT_EQ(d->animations.front().name, "idle");  // authored order kept
    // The base text itself must read without error, or the edited cases below would prove nothing
    // about their edits.
    EXPECT_EQ(ErrorOf(kBase), "(no error)");
}

TEST(SkeletonJson, ABadFileIsRefusedNamingTheFileAndTheField) {
    struct Case {
        // The message may be just a part of the full text, so some rows leave out the file name or
        // a column number.
        std::string text, message;
    };
    // A path names object members with dots and array entries by index. An error is reported where
    // the rule breaks, not where the edit was: moving the first key to time 2 is reported at
    // rotate[1], whose time 1 comes after 2. The value 1e39 fits a double but not a float, so the
    // range has to be checked before narrowing. A mesh of six numbers has points 0 to 2, which
    // makes index 3 the first bad one.
    const Case cases[] = {
        {"{\"bones\": [", "t.json: not valid JSON"},
        {"[]", "t.json: (top level): expected an object, got array"},
        {With("\"bones\"", "\"bonez\""), "t.json: bonez: unknown field"},
        {"{}", "t.json: bones: missing"},
        {With("{\"name\": \"root\"}", "{}"), "t.json: bones[0].name: missing"},
        {With("{\"name\": \"root\"}", "{\"name\": \"root\", \"parent\": \"x\"}"),
         "bones[0].parent: the first bone is the root and has no parent"},
        {With("\"parent\": \"root\"", "\"parent\": \"hip\""), "bones[1].parent: no bone \"hip\" before this one"},
        {With("\"name\": \"arm\"", "\"name\": \"root\""), "bones[1].name: duplicate bone \"root\""},
        {With("{\"name\": \"root\"}", "{\"name\": \"root\", \"x\": \"1\"}"),
         "bones[0].x: expected a number, got string"},
        {With("{\"name\": \"root\"}", "{\"name\": \"root\", \"y\": true}"),
         "bones[0].y: expected a number, got boolean"},
        {With("{\"name\": \"root\"}", "{\"name\": \"root\", \"y\": 1e39}"), "bones[0].y: 1e+39 is outside the allowed range [-100, 100]"},
        {With("\"bone\": \"arm\"", "\"bone\": \"leg\""), "slots[0].bone: no bone \"leg\""},
        {With("\"attachment\": \"a\"", "\"attachment\": \"b\""), "slots[0].attachment: no skin has attachment \"b\""},
        {With("\"attachment\": \"a\"", "\"attachment\": \"a\", \"color\": \"red\""),
         "slots[0].color: expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
        {With("\"type\": \"rect\"", "\"type\": \"star\""),
         "skins.default.s.a.type: expected \"rect\", \"ellipse\" or \"mesh\""},
        {With("\"width\": 1", "\"width\": 0"), "skins.default.s.a.width: 0 is outside the allowed range [0.001, 100]"},
        {With("\"width\": 1, ", ""), "skins.default.s.a.width: missing"},
        {With("\"width\": 1", "\"width\": 1, \"vertices\": []"), "skins.default.s.a.vertices: unknown field"},
        {With("{\"type\": \"rect\", \"width\": 1, \"height\": 1}",
              "{\"type\": \"mesh\", \"vertices\": [0, 0, 1, 0, 0, 1], \"triangles\": [0, 1, 3]}"),
         "skins.default.s.a.triangles[2]: expected a point index 0..2"},
        {With("\"default\": {\"s\"", "\"default\": {\"q\""), "skins.default.q: no slot \"q\""},
        {With("\"e\": {}", "\"e\": {\"int\": 1.5}"), "events.e.int: expected an integer, got number"},
        {With("{\"time\": 1, \"angle\": 9}", "{\"time\": -1, \"angle\": 9}"),
         "animations.a.bones.arm.rotate[1].time: -1 is outside the allowed range [0, 600]"},
        {With("{\"time\": 0, \"angle\": 0}", "{\"time\": 2, \"angle\": 0}"),
         "animations.a.bones.arm.rotate[1].time: keys must be in time order (1 after 2)"},
        {With("{\"time\": 1, \"angle\": 9}", "{\"time\": 1, \"angel\": 9}"),
         "animations.a.bones.arm.rotate[1].angel: unknown field"},
        {With("\"bones\": {\"arm\"", "\"bones\": {\"leg\""), "animations.a.bones.leg: no bone \"leg\""},
        {With("{\"bones\": {\"arm\"", "{\"duration\": 0.5, \"bones\": {\"arm\""),
         "animations.a.duration: 0.5 is shorter than the last key at 1"},
        {With("{\"bones\": {\"arm\"", "{\"events\": [{\"time\": 0.5, \"name\": \"boom\"}], \"bones\": {\"arm\""),
         "animations.a.events[0].name: event \"boom\" is not declared"},
        {With("{\"bones\": {\"arm\"",
              "{\"slots\": {\"s\": {\"attachment\": [{\"name\": \"zz\"}]}}, \"bones\": {\"arm\""),
         "animations.a.slots.s.attachment[0].name: no skin has attachment \"zz\" for slot \"s\""},
        {With("\"animations\": {\"a\": {", "\"animations\": {\"a\": {}, \"a\": {"),
         "t.json: animations.a: duplicate key"},
        {"{\"bones\": " + std::string(100, '[') + std::string(100, ']') + "}", "nested deeper than 32 levels"},
        // Numbers beyond a double: the JSON library's out_of_range, which the
        // reader once let through and so ended the game.
        {"[1e400]", "t.json: [0]: the number 1e400 is too large for a double (at most 1.8e308) at line 1, column 2"},
        {With("\"angle\": 9", "\"angle\": -1e400"),
         "t.json: animations.a.bones.arm.rotate[1].angle: the number -1e400 is too large for a double (at most "
         "1.8e308) at line 5, column"},
        {With("\"width\": 1", "\"width\": 1" + std::string(400, '0')), "t.json: skins.default.s.a.width: the number 1"},
    };
    for (const Case& c : cases) {
        const std::string got = ErrorOf(c.text);
        // An expectation that does not stop the test, so one run lists the failing rows together.
        EXPECT_NE(got.find(c.message), std::string::npos) << "got:  " << got << "\nwant: " << c.message;
    }
}

// Each number at, just past and far past the ends of its range: a figure
// thrown 1e30 units off the screen, or an animation of 1e30 seconds that a
// strike or a death would wait on, is refused naming the field.
TEST(SkeletonJson, EveryNumberIsHeldToItsRangeNamingFileFieldValueAndRange) {
    using testing_support::Bounds;
    // `from` is the piece of the base text to replace and `to` is what goes in its place. The
    // bounds give the field path, the lowest and highest accepted values, then one value just
    // below and one just above them.
    struct Row {
        const char* from;
        // The quotes around the mark have to go with it when a value is put in: a value left as a
        // string would be refused for its type before its range is looked at.
        const char* to;  // "@" stands for the value
        Bounds bounds;
    };
    const char* const root = "{\"name\": \"root\"}";
    // The edits keep clear of other rules, so that the range alone decides. The duration is tried
    // on an extra, empty animation "b", because in "a" a duration of 0 would be refused as shorter
    // than the last key at 1. A second key at time 0 ties with the first key, and equal times pass
    // the order check. The translate and scale keys give no time, which the reader accepts.
    const Row rows[] = {
        {root, R"({"name": "root", "x": "@"})", {"bones[0].x", "-100", "100", "-100.01", "100.01"}},
        {root, R"({"name": "root", "rotation": "@"})", {"bones[0].rotation", "-3600", "3600", "-3600.5", "3600.5"}},
        {root, R"({"name": "root", "scaleX": "@"})", {"bones[0].scaleX", "-100", "100", "-100.01", "100.01"}},
        {root, R"({"name": "root", "length": "@"})", {"bones[0].length", "0", "100", "-0.01", "100.01"}},
        {R"("width": 1)", R"("width": "@")", {"skins.default.s.a.width", "0.001", "100", "0.0009", "100.01"}},
        {R"("height": 1)", R"("height": "@")", {"skins.default.s.a.height", "0.001", "100", "0", "100.01"}},
        {R"("width": 1)", R"("y": "@", "width": 1)", {"skins.default.s.a.y", "-100", "100", "-100.01", "100.01"}},
        {R"({"type": "rect", "width": 1, "height": 1})",
         R"({"type": "mesh", "vertices": ["@", 0, 1, 0, 0, 1], "triangles": [0, 1, 2]})",
         {"skins.default.s.a.vertices[0]", "-100", "100", "-100.01", "100.01"}},
        {R"("e": {})", R"("e": {"float": "@"})", {"events.e.float", "-1000000", "1000000", "-1000000.5", "1000000.5"}},
        {R"({"time": 1, "angle": 9})", R"({"time": "@", "angle": 9})",
         {"animations.a.bones.arm.rotate[1].time", "0", "600", "-0.01", "600.01"}},
        {R"({"time": 1, "angle": 9})", R"({"time": 1, "angle": "@"})",
         {"animations.a.bones.arm.rotate[1].angle", "-3600", "3600", "-3600.5", "3600.5"}},
        {R"({"rotate": [)", R"({"translate": [{"x": "@"}], "rotate": [)",
         {"animations.a.bones.arm.translate[0].x", "-100", "100", "-100.01", "100.01"}},
        {R"({"rotate": [)", R"({"scale": [{"y": "@"}], "rotate": [)",
         {"animations.a.bones.arm.scale[0].y", "-100", "100", "-100.01", "100.01"}},
        {R"("animations": {"a": {)", R"("animations": {"b": {"duration": "@"}, "a": {)",
         {"animations.b.duration", "0", "600", "-0.01", "600.01"}},
    };
    for (const Row& row : rows)
        for (const auto& c : testing_support::CasesFor(row.bounds)) {
            SCOPED_TRACE(row.bounds.field + " = " + c.value);
            // The edit goes in first and the value second, since the mark is not in the base text.
            const std::string got = ErrorOf(testing_support::WithValue(With(row.from, row.to), c.value));
            // The whole message is compared here, unlike in the table of bad files, so the file
            // name, the field, the value and both ends of the range have to match.
            EXPECT_EQ(got, c.accepted ? "(no error)" : testing_support::RangeMessage("t.json", row.bounds, c));
        }
}

TEST(SkeletonJson, ReadFileNamesTheFileItCouldNotRead) {
    const auto dir = std::filesystem::temp_directory_path() / "skeleton_json_test";
    // Does not mind a folder left behind by a run that stopped before the removal at the end.
    std::filesystem::create_directories(dir);
    const std::string missing = (dir / "missing.json").string();
    try {
        SkeletonJson::ReadFile(missing);
        // Reached only if nothing was thrown; it ends the test there, leaving the later steps
        // unrun.
        FAIL() << "read a missing file";
    } catch (const SkeletonLoadError& e) {
        EXPECT_EQ(std::string(e.what()), missing + ": cannot open the file");
    }
    try {
        // On Linux a folder can be opened like a file and fails only when read, so it needs a
        // check of its own to get a message that says what it is.
        SkeletonJson::ReadFile(dir.string());
        FAIL() << "read a folder";
    } catch (const SkeletonLoadError& e) {
        EXPECT_EQ(std::string(e.what()), dir.string() + ": is a folder, not a file") << "not \"not valid JSON\"";
    }
    const std::string good = (dir / "figure.json").string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the reader opens the file.
    std::ofstream(good) << kBase;
    auto d = SkeletonJson::ReadFile(good);
    EXPECT_EQ(d->name, "figure");  // no "name": the file stem
    EXPECT_EQ(d->source, good);
    std::filesystem::remove_all(dir);
}
