// Recorded runs and their replays: the same summary line for a level of
// each kind, a tampered recording reported for what was changed, a broken
// one refused naming the file and the field, and the explanation of a
// scripted run naming its miss and the lives it lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "fixtures/ScriptedFiles.h"
#include "fixtures/SessionFixture.h"
#include "fixtures/TempFolder.h"
#include "game/screens/GameScene.h"
#include "game/session/GameSession.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayRecorder.h"
#include "paths/BuildPaths.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace {

using game::GameSession;
using game::RunOptions;
using testing_support::TempFolder;

// The first level of the shipped list that is of the kind; levels are
// retuned, so the tests look them up rather than name them.
int ShippedLevelOfKind(const std::string& kind) {
    // Levels are sorted into kinds from the raw JSON, where a flag that is absent counts as false.
    std::ifstream in(std::string(build_paths::DataDir()) + "/levels.json");
    const nlohmann::json levels = nlohmann::json::parse(in);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const nlohmann::json& l = levels[i];
        const bool boss = l.value("bossLevel", false), survival = l.value("survival", false);
        // Boss and survival go before double-hit: a boss level whose enemies also take two hits is
        // found as "boss" and not as "double-hit".
        const bool doubleHit = l.value("doubleHitEnemies", false) && !boss && !survival;
        // Tutorial levels are kept out as well, so a level with just the tutorial flag belongs to
        // no kind here.
        const bool ordinary =
            !boss && !survival && !l.value("doubleHitEnemies", false) && !l.value("tutorialLevel", false);
        // Level numbers start at 1, so the entry at index 0 is returned as level 1.
        if ((kind == "boss" && boss) || (kind == "survival" && survival) || (kind == "double-hit" && doubleHit) ||
            (kind == "ordinary" && ordinary))
            return static_cast<int>(i) + 1;
    }
    // 0 is no level's number and stands for "none of this kind"; a caller that wants a clear
    // message has to check for it.
    return 0;
}

// What the replay tests share on top of the session fixture: recording a run, the options for a
// won level, and changing a recording on disk.
struct ReplayRun : testing_support::SessionFixture {
    // Records a run; returns its summary line.
    std::string Record(RunOptions o, const std::string& file) {
        // The options are a copy, so the caller's stay as they were. The data folder is set here
        // for every recorded run; callers need not do it.
        o.dataDir = dir / "data";
        o.recordFile = file;
        GameSession s(o);
        EXPECT_TRUE(s.Setup()) << s.error();
        const std::string line = s.Run().ToJson();
        EXPECT_TRUE(s.recordError().empty()) << s.recordError();
        return line;
    }

    // A returning player's ordinary level won by the bot, keeping its last-level replay.
    RunOptions LastLevelRun() {
        // The run must end in a win, not at the time limit: the bot plays at skill 1 and 120
        // seconds are allowed.
        ReturningPlayer();
        RunOptions o;
        o.level = ShippedLevelOfKind("ordinary");
        o.autoplaySkill = 1;
        o.seconds = 120;
        // These options go straight to a GameSession and not through Record, so the data folder
        // has to be set here.
        o.dataDir = dir / "data";
        o.levelReplayFile = dir / "data/last-level.replay";
        return o;
    }

    // Parses the recording, applies the change and writes it back, so the result is still valid
    // JSON. Members may come out in another order than they were written in, since nlohmann::json
    // sorts them by key.
    static void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json doc = nlohmann::json::parse(TempFolder::Read(file));
        change(doc);
        TempFolder::Write(file, doc.dump());
    }
};

// Records one run of each kind, plays it back and compares the two summary lines character by
// character.
TEST_F(ReplayRun, ARecordedLevelOfEachKindReplaysToTheSameLine) {
    ReturningPlayer();
    for (const char* kind : {"ordinary", "double-hit", "survival", "boss"}) {
        SCOPED_TRACE(kind);
        const int level = ShippedLevelOfKind(kind);
        // Stops here if the list has no such level; a 0 passed on as the level would fail later
        // with a less useful message.
        ASSERT_GT(level, 0) << "no " << kind << " level in the shipped list";
        RunOptions o;
        o.level = level;
        o.autoplaySkill = 0.4f;  // slow, with taps on the wrong side: misses, lost lives, draws
        o.seed = 11;
        o.seconds = 40;
        const std::string file = dir / (std::string(kind) + ".replay");
        const std::string line = Record(o, file);
        const auto doc = nlohmann::json::parse(TempFolder::Read(file));
        // Without inputs in the file, an equal line would say nothing about taps being replayed.
        EXPECT_FALSE(doc["inputs"].empty()) << "the bot tapped";
        EXPECT_EQ(doc["start"].count("SaveData/SaveGame.qv"), 1u) << "the player it began with";
        const Replayed r = Replay(file);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.line, line);
        // The text after the expectation is evaluated only when it fails, so front() is not
        // reached on an empty list. The other checks of this form rely on the same.
        EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    }
}

// One recording is made and kept as text; each case then changes a fresh copy of it. The changed
// files stay readable, so the disagreement has to show up as a problem and not as an error.
TEST_F(ReplayRun, ATamperedRecordingIsReportedForWhatDisagrees) {
    ReturningPlayer();
    RunOptions o;
    o.level = ShippedLevelOfKind("ordinary");
    o.autoplaySkill = 0.4f;
    o.seed = 5;
    o.seconds = 20;
    const std::string recorded = dir / "run.replay";
    Record(o, recorded);
    const std::string original = TempFolder::Read(recorded);
    // The change is made to the parsed recording; said is what the first reported problem must
    // contain.
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        const char* said;
    };
    // "Fewer frames" ends the run at the frame of its last input and no earlier, because an input
    // past the last frame would make the file unreadable instead of merely different.
    const Case cases[] = {
        {"data version", [](nlohmann::json& d) { d["dataVersion"] = "fnv1a64:0000000000000000"; },
         "data version differs: recorded on fnv1a64:0000000000000000"},
        {"fewer frames", [](nlohmann::json& d) { d["frames"] = d["inputs"].back()["frame"]; }, "frames: recorded "},
        {"taps taken out", [](nlohmann::json& d) { d["inputs"] = nlohmann::json::array(); },
         "the replay ended differently"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the recording back first, so that the changes of earlier cases do not add up.
        TempFolder::Write(recorded, original);
        Edit(recorded, c.change);
        const Replayed r = Replay(recorded);
        ASSERT_EQ(r.error, "");
        // Has to be an ASSERT: the next two lines read the first problem.
        ASSERT_FALSE(r.problems.empty());
        EXPECT_NE(r.problems.front().find(recorded), std::string::npos) << r.problems.front();
        EXPECT_NE(r.problems.front().find(c.said), std::string::npos) << r.problems.front();
    }
    // A recording of the first format (no application events) still plays.
    TempFolder::Write(recorded, original);
    // Changing the number is enough because this run had no application events; an "app" member
    // would be refused as an unknown field in format 1.
    Edit(recorded, [](nlohmann::json& d) { d["format"] = 1; });
    const Replayed first = Replay(recorded);
    EXPECT_EQ(first.error, "");
    EXPECT_TRUE(first.problems.empty()) << first.problems.front();
    // Another build that plays the run the same is worth a note, not a failure.
    TempFolder::Write(recorded, original);
    // This replay runs in a session made here, not through the fixture's Replay, so the state
    // GameScene keeps for the process is cleared by hand.
    game::GameScene::ResetProcessState();
    Edit(recorded, [](nlohmann::json& d) { d["build"] = "0123abcd GNU-1.0 Debug"; });
    // The replay file is the one option given; the level, the seed and the length are in the
    // recording.
    RunOptions again;
    again.replayFile = recorded;
    GameSession s(again);
    ASSERT_TRUE(s.Setup()) << s.error();
    s.Run();
    // The foreign build must appear in the note alone: as a problem it would make the replay count
    // as failed.
    EXPECT_TRUE(s.replayProblems().empty()) << s.replayProblems().front();
    EXPECT_NE(s.replayNote().find("recorded by build \"0123abcd GNU-1.0 Debug\""), std::string::npos) << s.replayNote();
}

// The window's last-level recording is taken when the panel shows, before
// any quit, and replays to the line it holds.
TEST_F(ReplayRun, TheLastLevelIsRecordedWhenItsPanelShows) {
    const RunOptions o = LastLevelRun();
    // Declared outside the block so the summary outlives the session, which has to be gone before
    // Replay below makes a scene of its own.
    game::RunSummary ran;
    {
        // One game scene at a time: the fight's singletons are the live scene's.
        GameSession s(o);
        ASSERT_TRUE(s.Setup()) << s.error();
        ran = s.Run();
    }
    ASSERT_EQ(ran.result, "win");
    const auto doc = nlohmann::json::parse(TempFolder::Read(o.levelReplayFile));
    // A recording taken at the panel was not ended by quitting, and its summary must already hold
    // the result.
    EXPECT_EQ(doc["quit"], false);
    EXPECT_EQ(doc["summary"]["result"], "win");
    EXPECT_EQ(doc["frames"], ran.frames);
    const Replayed r = Replay(o.levelReplayFile);
    // The file holds the summary as a JSON object, so both sides are compared parsed; member order
    // and spacing do not count.
    EXPECT_EQ(nlohmann::json::parse(r.line), doc["summary"]);
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
}

// A short recording with two taps is broken in one way per case. Unlike the tampered ones above,
// these files must not play at all, and the error must give both the path and the place in the
// file.
TEST_F(ReplayRun, ABrokenRecordingIsRefusedNamingTheFileAndTheField) {
    ReturningPlayer();
    RunOptions o;
    o.level = ShippedLevelOfKind("ordinary");
    // Both taps fall within the one-second run. The cases below change inputs[0], inputs[1] and
    // the first touch, so those have to exist.
    o.taps = game::TapScript::Parse("L@0.5,R@0.7").taps;
    o.seconds = 1;
    const std::string file = dir / "run.replay";
    Record(o, file);
    const std::string original = TempFolder::Read(file);
    // The change works on the text, not on parsed JSON, since a file cut in half can no longer be
    // parsed.
    struct Case {
        const char* name;
        std::function<void(std::string&)> change;
        const char* said;
    };
    // Turns a change to the JSON into a change to the text: parse, apply, dump. The function is
    // captured by value because the returned lambda is called long after this one has returned.
    auto json = [](std::function<void(nlohmann::json&)> f) {
        return [f](std::string& text) {
            nlohmann::json d = nlohmann::json::parse(text);
            f(d);
            text = d.dump();
        };
    };
    // The expected texts are paths into the file: inputs[0].touches[0][3] is the fourth element of
    // the first touch of the first input, its phase. The newer format is written as kFormat + 1 so
    // that it stays newer when the format number goes up.
    const Case cases[] = {
        {"cut short", [](std::string& t) { t.resize(t.size() / 2); }, "line"},
        {"newer format", json([](nlohmann::json& d) { d["format"] = game::Replay::kFormat + 1; }),
         "is not a format this build reads"},
        {"no seed", json([](nlohmann::json& d) { d.erase("seed"); }), "seed: missing field"},
        {"negative seed", json([](nlohmann::json& d) { d["seed"] = -3; }), "seed: expected a whole number"},
        {"step too long", json([](nlohmann::json& d) { d["frameTime"] = 5; }), "frameTime"},
        {"a frame's step too long", json([](nlohmann::json& d) { d["inputs"][0]["frameTime"] = 0.5; }),
         "inputs[0].frameTime: 0.5 is outside"},
        {"unknown phase", json([](nlohmann::json& d) { d["inputs"][0]["touches"][0][3] = "hover"; }),
         "inputs[0].touches[0][3]: unknown phase \"hover\""},
        {"touch not a list", json([](nlohmann::json& d) { d["inputs"][0]["touches"][0] = 7; }),
         "inputs[0].touches[0]: expected [finger, x, y, phase]"},
        {"unknown ad network", json([](nlohmann::json& d) { d["ads"] = "sometimes"; }),
         "ads: expected \"fill\", \"nofill\" or \"offline\", found \"sometimes\""},
        {"clock not a date", json([](nlohmann::json& d) { d["clock"] = "yesterday"; }), "clock: not a date and time"},
        {"unknown application event", json([](nlohmann::json& d) { d["inputs"][0]["app"] = {"focus-lost", "hide"}; }),
         "inputs[0].app[1]: expected \"focus-lost\", \"focus-gained\" or \"ask-quit\", found the string \"hide\""},
        {"application events not a list", json([](nlohmann::json& d) { d["inputs"][0]["app"] = "ask-quit"; }),
         "inputs[0].app: expected an array"},
        {"application events in format 1", json([](nlohmann::json& d) {
             // Two changes are needed: the event itself is a known one, and it is the format
             // number that makes its field unknown.
             d["format"] = 1;
             d["inputs"][0]["app"] = {"focus-lost"};
         }),
         "inputs[0].app: unknown field"},
        {"frames out of order", json([](nlohmann::json& d) { d["inputs"][1]["frame"] = 1; }),
         "inputs[1].frame: 1 does not come after"},
        {"input past the end", json([](nlohmann::json& d) { d["inputs"].back()["frame"] = 100000; }),
         "is past the run's last frame"},
        {"a run without end", json([](nlohmann::json& d) { d["frames"] = std::uint64_t{1} << 50; }),
         "is more than a run may step"},
        {"a level the list lacks", json([](nlohmann::json& d) { d["level"] = 9999; }),
         "level 9999: the level list has"},
        {"a file it may not write", json([](nlohmann::json& d) { d["start"]["../../etc/passwd"] = "x"; }),
         "not a file a replay starts from"},
        {"bad base64", json([](nlohmann::json& d) { d["start"]["settings.json"] = {{"base64", "@@"}}; }),
         "start.settings.json"},
        // What a recording never holds is refused before the file is built into a tree.
        {"more touches in a frame than fingers", json([](nlohmann::json& d) {
             // The recorded touches are replaced, not added to, so the list holds exactly 257, one
             // more than allowed. Each has its own finger and is valid by itself.
             d["inputs"][0]["touches"] = nlohmann::json::array();
             for (int i = 0; i < 257; ++i) d["inputs"][0]["touches"].push_back({i, 1.0, 1.0, "began"});
         }),
         "inputs[0].touches: more than 256 touches in one frame"},
        {"application events by the hundred", json([](nlohmann::json& d) {
             // Every entry is a known event, so it is the number of them, 100 against 16, that is
             // refused.
             d["inputs"][0]["app"] = std::vector<std::string>(100, "focus-lost");
         }),
         "inputs[0].app: more than 16 application events before one frame"},
        {"nesting the format never has", json([](nlohmann::json& d) {
             // Seven arrays in one another. The document is level 1, summary level 2 and the
             // outermost array level 3, so the innermost one, six steps further in, is level 9 and
             // the first past the limit of 8.
             d["summary"]["deep"] = nlohmann::json::parse("[[[[[[[1]]]]]]]");
         }),
         "summary.deep[0][0][0][0][0][0]: nested deeper than 8 levels"},
        {"a screen of many numbers", json([](nlohmann::json& d) { d["screen"] = std::vector<int>(1000, 7); }),
         "screen: more than 16 elements"},
        {"an input of many members", json([](nlohmann::json& d) {
             // Adds k0 to k99 to one input, which takes it past 64 members whatever it held
             // before.
             for (int i = 0; i < 100; ++i) d["inputs"][0]["k" + std::to_string(i)] = 0;
         }),
         "inputs[0]: more than 64 members"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the unbroken text again.
        std::string text = original;
        c.change(text);
        TempFolder::Write(file, text);
        const Replayed r = Replay(file);
        EXPECT_NE(r.error.find(file), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    }
    // A file that cannot be found is reported in the same way, by name.
    EXPECT_NE(Replay(dir / "missing.replay").error.find("missing.replay"), std::string::npos);
}

// Hashing the authored files is left to the first recording ended: a run
// that never writes one never pays for it.
TEST(ReplayRecorderVersion, TheDataVersionIsAskedOnceWhenTheFirstRecordingEnds) {
    engine::Engine e;
    int asked = 0;
    // The callback counts its calls and gives a new text each time: "fnv1a64:1" on the first call,
    // "fnv1a64:2" on a second. An answer that was asked for again would therefore show.
    game::ReplayRecorder recorder(e.services(), [&asked] { return "fnv1a64:" + std::to_string(++asked); }, 1, 1,
                                  1.0 / 60);
    EXPECT_EQ(asked, 0) << "hashed at start";
    EXPECT_EQ(recorder.Ended(10, "{}", false).dataVersion, "fnv1a64:1");
    // A second ending of the same recorder must repeat the first answer, not ask for a new one.
    EXPECT_EQ(recorder.Ended(20, "{}", true).dataVersion, "fnv1a64:1");
    EXPECT_EQ(asked, 1);
}

TEST(ReplayBounds, MoreInputsThanARunMaySteppedAreRefusedBeforeTheyAreBuilt) {
    // 20 MB of zeros, inside the size limit; as a tree they took gigabytes.
    std::string text = "{\"format\": 2, \"inputs\": [0";
    // Every further entry takes two characters, a comma and a zero; the 64 leave room for the
    // start and the end. Reserving at once avoids copying a text of this size as it grows.
    text.reserve(2 * RunOptions::kMaxFrames + 64);
    // The text already holds one entry, so adding kMaxFrames more makes the list exactly one too
    // long.
    for (std::uint64_t i = 0; i < RunOptions::kMaxFrames; ++i) text += ",0";
    text += "]}";
    // Makes sure the text is within the size limit, or the refusal could come from that check
    // instead of the one on entries.
    ASSERT_LE(text.size(), game::Replay::kMaxBytes);
    std::string error;
    EXPECT_FALSE(game::Replay::Parse(text, "zeros.replay", error));
    // Compared whole: the count must be the only complaint, with nothing about the entries being
    // numbers instead of inputs.
    EXPECT_EQ(error, "zeros.replay: inputs: more than 10000000 entries (a run steps at most 10000000 frames)");
}

TEST(ReplayBounds, AFileWrongInEveryEntrySaysSoInAScreenful) {
    // The fields outside the inputs are all filled in, so that the errors come from the thousand
    // empty entries.
    std::string text = R"({"format": 2, "dataVersion": "", "build": "", "seed": 1, "level": 1, "frameTime": 0.016,
        "screen": [100, 100], "start": {}, "frames": 10, "quit": true, "summary": {}, "inputs": [)";
    for (int i = 0; i < 1000; ++i) text += i ? ",{}" : "{}";
    text += "]}";
    std::string error;
    EXPECT_FALSE(game::Replay::Parse(text, "empty.replay", error));
    // Lines are separated by newlines, so there is one more line than there are newlines.
    const auto lines = std::count(error.begin(), error.end(), '\n') + 1;
    // At most kMaxErrors errors, and one more line to say from where on the file was not checked.
    EXPECT_LE(lines, static_cast<long>(game::Replay::kMaxErrors) + 1) << error;
    EXPECT_NE(error.find("empty.replay: inputs[0].frame: missing field"), std::string::npos) << error;
    EXPECT_NE(error.find("on not checked"), std::string::npos) << error;
}

TEST_F(ReplayRun, ASaveThatIsNotTextTravelsWholeInTheRecording) {
    std::filesystem::create_directories(dir / "data/SaveData");
    // The length is given because the second byte is a zero, at which a plain C string would end:
    // 0xff, the zero, seven letters and 0xc3 make 10. Neither 0xff nor an 0xc3 at the end is valid
    // UTF-8, so these bytes cannot stand in JSON as a plain string.
    const std::string bytes("\xff\x00garbage\xc3", 10);
    TempFolder::Write(dir / "data/SaveData/SaveGame.qv", bytes);
    RunOptions o;
    o.level = 1;
    o.seconds = 0.5;
    const std::string file = dir / "run.replay";
    const std::string line = Record(o, file);
    game::Replay read;
    std::string error;
    auto parsed = game::Replay::Parse(TempFolder::Read(file), file, error);
    ASSERT_TRUE(parsed) << error;
    // The save is the one file this run started from.
    ASSERT_EQ(parsed->start.size(), 1u);
    // Compares all ten bytes, including those after the zero.
    EXPECT_EQ(parsed->start[0].second, bytes);
    EXPECT_EQ(Replay(file).line, line) << "the replay refuses the same corrupt save";
}

// Nobody taps but once, on the left as taps open (1.5 s), before any enemy
// is in reach: a miss with the left zone empty. Every life then goes to an
// enemy that stood in its zone, strikable, before it struck.
TEST_F(ReplayRun, TheExplanationNamesTheMissAndEachLifeLost) {
    ReturningPlayer();
    RunOptions o;
    o.level = ShippedLevelOfKind("ordinary");
    // At 1.7 seconds the tap comes just after taps open, so it counts as a miss and is not
    // ignored.
    o.taps = game::TapScript::Parse("L@1.7").taps;
    o.seconds = 60;
    const std::string file = dir / "run.replay";
    const std::string line = Record(o, file);
    // The second argument asks for the explanation as well; the summary line must be the same with
    // it.
    const Replayed r = Replay(file, true);
    EXPECT_EQ(r.line, line);
    const std::string& text = r.explanation;
    EXPECT_NE(text.find("level " + std::to_string(o.level) + " starts"), std::string::npos) << text;
    EXPECT_NE(text.find("miss on the left: the left zone was empty"), std::string::npos) << text;
    const auto summary = nlohmann::json::parse(line);
    EXPECT_EQ(summary["result"], "lost") << "nobody fought back";
    std::size_t lives = 0;
    // Goes through every "life lost" and cuts out the text up to the end of its line. If the last
    // line has no newline, the length becomes huge and substr stops at the end of the text.
    for (std::size_t at = text.find("life lost"); at != std::string::npos; at = text.find("life lost", at + 1)) {
        ++lives;
        const std::string entry = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(entry.find("tap then would have struck it"), std::string::npos) << entry;
    }
    // Counted so that the loop above cannot pass by finding no entry at all.
    EXPECT_EQ(lives, 3u) << text;
    EXPECT_NE(text.find("zones then: left (x "), std::string::npos) << text;
}

}  // namespace

namespace {

// Every number of the "frameTime" members in a replay's text.
std::vector<std::string> FrameTimeTexts(const std::string& text) {
    std::vector<std::string> out;
    // Has no space after the colon, so it matches compact JSON, not indented text.
    const std::string key = "\"frameTime\":";
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const auto from = at + key.size();
        // A number ends at the next comma or closing brace: from "frameTime":0.016,"screen" this
        // takes 0.016. The texts are kept as written, since their length is what the test below
        // measures.
        out.push_back(text.substr(from, text.find_first_of(",}", from) - from));
    }
    return out;
}

}  // namespace

// A window's frame times vary every frame: each is written as the shortest
// decimal that reads back to the same value (it used to be the float's exact
// value in 16 to 18 digits), and touches alike.
TEST(ReplayFile, MeasuredFrameTimesReadBackExactlyFromTheirShortestDecimals) {
    game::Replay r;
    r.frameTime = 1.0 / 60;
    r.summary = "{}";
    // A small generator with a fixed start, so every run of the test gets the same times. The
    // unsigned arithmetic is meant to wrap around.
    std::uint32_t state = 12345;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (std::uint64_t i = 1; i <= 2000; ++i) {
        game::ReplayFrame f;
        f.frame = i;
        f.frameTime = 0.004f + static_cast<float>(next() % 100000) * 1e-7f;  // 4 to 14 ms, as a window measures
        // Every seventh frame gets a touch. Dividing by 3 gives positions such as 0.333 that no
        // short decimal or binary fraction hits exactly, which puts the rounding to the test.
        if (i % 7 == 0) f.touches.push_back({0, {static_cast<float>(next() % 1920) / 3, 540.25f}, engine::TouchPhase::Began});
        r.inputs.push_back(f);
    }
    r.frames = 2000;
    const std::string text = r.ToJson();
    std::string error;
    const auto back = game::Replay::Parse(text, "run.replay", error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->inputs.size(), r.inputs.size());
    for (std::size_t i = 0; i < r.inputs.size(); ++i) {
        // Compared for equality on purpose, with no tolerance: a replay steps by these values, and
        // the smallest difference could add up over a run.
        ASSERT_EQ(back->inputs[i].frameTime, r.inputs[i].frameTime) << i;
        ASSERT_EQ(back->inputs[i].touches.size(), r.inputs[i].touches.size()) << i;
        for (std::size_t t = 0; t < r.inputs[i].touches.size(); ++t)
            ASSERT_EQ(back->inputs[i].touches[t].position, r.inputs[i].touches[t].position) << i;
    }
    const auto times = FrameTimeTexts(text);
    ASSERT_EQ(times.size(), 2001u);  // the run's step, then each frame's
    // Starts at 1 to leave out the run's own step, which is not one of the measured floats.
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Collects the significant digits: the point and leading zeros are dropped, so 0.0123
        // counts as three.
        std::string digits;
        for (char c : times[i])
            if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
        ASSERT_LE(digits.size(), 9u) << times[i] << ": a float needs at most 9 significant digits";
    }

    // A file of the earlier form (each float's exact value) still reads to the same floats, and is larger.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    for (std::size_t i = 0; i < r.inputs.size(); ++i) {
        // Widening to double keeps the float's value but takes far more digits to write: 0.1f
        // becomes 0.10000000149011612.
        doc["inputs"][i]["frameTime"] = static_cast<double>(*r.inputs[i].frameTime);
        for (std::size_t t = 0; t < r.inputs[i].touches.size(); ++t)
            doc["inputs"][i]["touches"][t][1] = static_cast<double>(r.inputs[i].touches[t].position.x);
    }
    const std::string older = doc.dump();
    const auto old = game::Replay::Parse(older, "old.replay", error);
    ASSERT_TRUE(old) << error;
    for (std::size_t i = 0; i < r.inputs.size(); ++i) ASSERT_EQ(old->inputs[i].frameTime, r.inputs[i].frameTime) << i;
    // Adds up the characters of the numbers alone, so the rest of the file does not blur the
    // comparison.
    auto bytes = [](const std::vector<std::string>& v) {
        std::size_t n = 0;
        for (const auto& t : v) n += t.size();
        return n;
    };
    const std::size_t now = bytes(FrameTimeTexts(text)), before = bytes(FrameTimeTexts(older));
    // Asks for less than three quarters of the former size, in whole numbers: 70 bytes against 100
    // pass (280 < 300), 80 do not (320).
    EXPECT_LT(now * 4, before * 3) << "frame times in " << now << " bytes, against " << before;
}

// The level's end in the window wrote its replay inside the frame (4-5 ms).
TEST_F(ReplayRun, ALevelsReplayIsWrittenOffTheFrame) {
    const RunOptions o = LastLevelRun();
    // Shares ownership of the file service, so that it is still there when the session is gone;
    // scripted is a plain pointer into it.
    std::shared_ptr<engine::Files> files;
    save_test::ScriptedFiles* scripted = nullptr;
    {
        GameSession s(o);
        // LastLevelRun put the save on disk. The session will look for it in the scripted files,
        // so it is copied over there with its folder.
        const std::string save = TempFolder::Read(dir / "data/SaveData/SaveGame.qv");
        // Installed before Setup, so that the session's reads and writes go through the scripted
        // files from the start.
        scripted = &engine::Services::Install<save_test::ScriptedFiles>(s.engine().services().files);
        // Taken after Install, as before it this would still be the service being replaced.
        files = s.engine().services().files;
        scripted->folders.insert(dir / "data/SaveData");
        scripted->files[dir / "data/SaveData/SaveGame.qv"] = save;
        ASSERT_TRUE(s.Setup()) << s.error();
        EXPECT_EQ(s.Run().result, "win");
        EXPECT_TRUE(s.recordError().empty()) << s.recordError();
    }
    // The results are looked at after the session has ended, when nothing of it is running any
    // more.
    ASSERT_TRUE(scripted->files.count(o.levelReplayFile));
    // This thread ran the frames, so a different writer means the file was not written within one
    // of them.
    EXPECT_NE(scripted->writerOf[o.levelReplayFile], std::this_thread::get_id());
    EXPECT_NE(scripted->files[o.levelReplayFile].find("\"summary\""), std::string::npos);
}
