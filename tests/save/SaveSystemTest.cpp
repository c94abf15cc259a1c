// The save file: format, new-player file, mends of missing and out-of-range
// members, corrupt, missing and unreadable files with and without a backup,
// failed and refused writes, kills during saves and the developer clipboard.
#include "save/SaveSystem.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "platform/DiskFiles.h"
#include "platform/FakeFiles.h"
#include "platform/Log.h"
#include "platform/RecordingDevice.h"
#include "platform/Services.h"
#include "fixtures/FifoWatchdog.h"
#include "fixtures/TempFolder.h"
#include "save/SaveFields.h"

#include <nlohmann/json.hpp>

using engine::Debug;

namespace {

// The fixture's data path "/data" followed by SaveData/SaveGame.qv. The tests reach the two
// sibling files by adding ".bak" or ".corrupt" to this string, so it has to agree with the
// dataPath set in the fixture.
const std::string kPath = "/data/SaveData/SaveGame.qv";

// Runs SaveSystem against files held in memory and a recording device. SaveSystem keeps its record
// and flags in statics that outlive a test, so the constructor puts each one back before the test
// body runs.
struct SaveFixture : ::testing::Test {
    engine::Services services;
    // Both pointers are set from what Install returns. Tests use them to plant files, inject
    // errors and read back what a save or load did.
    engine::FakeFiles* files = nullptr;
    engine::RecordingDevice* device = nullptr;

    SaveFixture() {
        services.dataPath = "/data";
        files = &engine::Services::Install<engine::FakeFiles>(services.files);
        // Only the data folder exists at first; the SaveData folder below it is left out, as on a
        // first start.
        files->folders.insert("/data");
        device = &engine::Services::Install<engine::RecordingDevice>(services.device);
        SaveSystem::currentSaveData = SaveData{};
        SaveSystem::developerMode = false;
        // A refusal left by an earlier test's load would make SaveGame return false here.
        SaveSystem::savingRefused.clear();
        Debug::Clear();
    }
    // Developer mode is static and the SaveDisk fixture does not reset it, so it is switched off
    // again here.
    ~SaveFixture() override { SaveSystem::developerMode = false; }
};

// A record the reader takes without mending: lives 5 lies within 3 to 10, the counts are not
// negative and the two entries have different indexes. That is why tests can compare a loaded
// record with it directly.
SaveData Progress() {
    SaveData d;
    d.lives = 5;
    d.rangeDistance = 1.2f;
    d.rageNum = 2;
    d.incomeUpgrade = 3;
    d.coinsNum = 140;
    // Each pair is stars first, then lvlIndex: three stars at index 2, two stars at index 0.
    d.levels = {{3, 2}, {2, 0}};
    d.levelReach = 2;
    d.firstTimePlay = false;
    d.lvl1Tutorial = false;
    return d;
}

// A record whose every member differs from its new-player value, made from the member table.
SaveData EveryMemberChanged() {
    SaveData d;
    // The visit picks the lambda by the member's type, so a new table entry of a known type is
    // covered with no change here. A type without a lambda fails to compile.
    for (const SaveField& f : kSaveFields)
        std::visit(Overload{[&](std::int32_t SaveData::*m) { d.*m = static_cast<std::int32_t>(f.lo) + 1; },
                            [&](float SaveData::*m) { d.*m = static_cast<float>(f.lo) + 1.5f; },
                            [&](bool SaveData::*m) { d.*m = !(d.*m); },
                            [&](std::vector<Level_Data> SaveData::*m) { d.*m = {{2, 0}, {1, 3}}; }},
                   f.member);
    return d;
}

}  // namespace

// One full round trip first, then a pass over the member table that checks each key's place in the
// text and what the reader does when just that key is gone.
TEST_F(SaveFixture, EveryMemberIsWrittenInOrderReadBackAndNamedWhenMissing) {
    const SaveData changed = EveryMemberChanged();
    const std::string text = SaveSystem::Serialize(changed);
    SaveData back;
    std::string error;
    ASSERT_TRUE(SaveSystem::Deserialize(text, "SaveGame.qv", back, error)) << error;
    EXPECT_EQ(back, changed);

    // Zero works as the start because the text opens with a brace, which puts the first key at
    // position 1 or later.
    std::size_t last = 0;
    for (const SaveField& f : kSaveFields) {
        SCOPED_TRACE(f.key);
        // The quotes are part of the search, so a key is matched whole and not as a piece of a
        // longer one.
        const auto at = text.find(std::string("\"") + f.key + "\"");
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_GT(at, last) << "out of order in\n" << text;
        last = at;

        // Without the member the record keeps its new-player value for it, and the note names it.
        nlohmann::json j = nlohmann::json::parse(text);
        // Erased from a tree parsed anew in each round, so exactly one member is missing and
        // exactly one note is due.
        j.erase(f.key);
        SaveData d;
        std::vector<std::string> notes;
        ASSERT_TRUE(SaveSystem::Deserialize(j.dump(), "SaveGame.qv", d, error, &notes)) << error;
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0], std::string("SaveSystem: SaveGame.qv: missing ") + f.key + "; using new-player values for them");
        // The generic lambda takes whichever member pointer the table entry holds and compares
        // that one member with a default record's.
        std::visit([&](auto m) { EXPECT_EQ(d.*m, SaveData{}.*m); }, f.member);
    }
}

// Pins the file format byte by byte: four spaces of indent, whole floats written with ".0", an
// empty list as "[]" and no newline after the last brace. A change in any of these shows up here.
TEST_F(SaveFixture, FirstStartWritesNewPlayerFileAndLogsThatItWasMissing) {
    SaveSystem::LoadGame(services);
    ASSERT_TRUE(files->files.count(kPath));
    EXPECT_EQ(files->files[kPath],
              "{\n"
              "    \"lives\": 3,\n"
              "    \"rangeDistance\": 0.0,\n"
              "    \"rageNum\": 0,\n"
              "    \"incomeUpgrade\": 0.0,\n"
              "    \"coinsNum\": 0,\n"
              "    \"levels\": [],\n"
              "    \"levelReach\": 0,\n"
              "    \"firstTimePlay\": true,\n"
              "    \"finalLevelComplete\": false,\n"
              "    \"lvl1Tutorial\": true,\n"
              "    \"lvl2Tutorial\": true,\n"
              "    \"lvl3Tutorial\": true,\n"
              "    \"lvl4Tutorial\": true,\n"
              "    \"upgradeTutorial\": true\n"
              "}");
    // Comparing the whole list also proves that nothing else was logged; the colour tags are part
    // of the line.
    EXPECT_EQ(Debug::Lines(), std::vector<std::string>{"<color=cyan> Save file does not exist </color>"});
    EXPECT_EQ(SaveSystem::currentSaveData, SaveData{});
}

// Checks the hand-run writer against an independent printer. The model's number type is float,
// because a double would print 1.2f with all the digits of its widened value.
TEST_F(SaveFixture, TextIsWhatTheJsonLibraryPrintsForTheRecordAndTheBufferIsRefilled) {
    // The model: the record as a JSON tree with single-precision numbers, printed by the library.
    using Model = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;
    auto model = [](const SaveData& d) {
        Model j;
        for (const SaveField& f : kSaveFields)
            std::visit(Overload{[&](std::vector<Level_Data> SaveData::*m) {
                                    // Creates the key before the loop, so that an empty list
                                    // prints as "[]". Without it a record with no levels would
                                    // lack the member altogether. This lambda wins over the
                                    // generic one below because it matches the vector member
                                    // without being a template.
                                    j[f.key] = Model::array();
                                    for (const Level_Data& e : d.*m)
                                        j[f.key].push_back({{"stars", e.stars}, {"lvlIndex", e.lvlIndex}});
                                },
                                [&](auto m) { j[f.key] = d.*m; }},
                       f.member);
        // Four spaces of indent, the same as the save file uses.
        return j.dump(4);
    };
    std::vector<SaveData> records = {SaveData{}, Progress(), EveryMemberChanged()};
    // Picks floats where printing is easy to get wrong: tiny and huge exponents, negative zero,
    // the largest finite float, and NaN and infinity, which the library prints as null. The
    // negative ones also show that the writer prints values as they are and leaves mending to the
    // reader.
    for (const float x : {0.1f, 0.3f, 1e-5f, 1e6f, 1e7f, 123456.7f, -0.0f, -2.5f, 3.4028235e38f, 7.0385307e-26f,
                          std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SaveData d = Progress();
        d.rangeDistance = x;
        // Dividing by 3 gives a second, less round value per case; NaN and infinity stay what they
        // are.
        d.incomeUpgrade = x / 3;
        records.push_back(d);
    }
    SaveData many = Progress();
    // The two ends of the 32-bit range are the longest integers the writer has to print, the lower
    // one with its sign.
    many.coinsNum = std::numeric_limits<std::int32_t>::max();
    many.levelReach = std::numeric_limits<std::int32_t>::min();
    // Stars cycle through 0 to 3 while the index falls from 29 to 0. Indexes 2 and 0 are already
    // in the record, so the writer must print repeated and unsorted entries just as they stand.
    for (int i = 0; i < 30; ++i) many.levels.push_back({i % 4, 29 - i});
    records.push_back(many);

    std::string buffer(5000, 'x');  // longer than any record's text: all of it must go
    for (const SaveData& d : records) {
        SCOPED_TRACE(d.rangeDistance);
        // The same buffer goes through all records, so text left over from a longer one would show
        // up in the next comparison.
        SaveSystem::SerializeInto(d, buffer);
        EXPECT_EQ(buffer, model(d));
    }
}

// The shortest text that gives the same float back is expected, so 1.2f is "1.2" and not
// 1.2000000476837158, and a whole number keeps its ".0".
TEST_F(SaveFixture, FloatsPrintShortAndEntriesKeepStarsBeforeIndex) {
    const std::string text = SaveSystem::Serialize(Progress());
    EXPECT_NE(text.find("\"rangeDistance\": 1.2,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"incomeUpgrade\": 3.0,"), std::string::npos) << text;
    EXPECT_NE(text.find("{\n            \"stars\": 3,\n            \"lvlIndex\": 2\n        }"), std::string::npos) << text;
}

TEST_F(SaveFixture, SavedProgressLoadsBackAndTwoSavesWriteTheSameText) {
    SaveSystem::currentSaveData = Progress();
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    const std::string first = files->files[kPath];
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    EXPECT_EQ(files->files[kPath], first);
    // Memory is wiped between save and load, so the equality below can only come from the file.
    SaveSystem::currentSaveData = SaveData{};
    SaveSystem::LoadGame(services);
    EXPECT_EQ(SaveSystem::currentSaveData, Progress());
    EXPECT_TRUE(Debug::ErrorLines().empty());
}

// The input has no whitespace, puts levels ahead of lives and lvlIndex ahead of stars. Values must
// therefore be found by name and not by position.
TEST_F(SaveFixture, ReaderAcceptsAnyWhitespaceAndAnyMemberOrder) {
    SaveData d;
    std::string error;
    // The notes argument is left out here: the text lacks most members, and that alone does not
    // make the reader fail.
    ASSERT_TRUE(SaveSystem::Deserialize(R"({"levels":[{"lvlIndex":1,"stars":2}],"coinsNum":7,"lives":4})",
                                        "SaveGame.qv", d, error))
        << error;
    EXPECT_EQ(d.coinsNum, 7);
    EXPECT_EQ(d.lives, 4);
    EXPECT_EQ(d.levels, (std::vector<Level_Data>{{2, 1}}));
}

// The reader succeeds on all of these texts and hands back a corrected record. A wrong type, by
// contrast, makes a file unusable, as the corrupt-file test shows.
TEST_F(SaveFixture, MissingMembersTakeNewPlayerValuesAndOutOfRangeValuesAreMended) {
    struct Case {
        const char* text;
        SaveData expected;
    };
    // The lower bound of lives equals the new-player value 3, so lives 1 gives a plain default
    // record.
    SaveData livesLow;  // lives below 3
    SaveData livesHigh;
    // Lives are capped at 10, which is what 99 becomes.
    livesHigh.lives = 10;
    SaveData negative;  // counts below 0 become 0
    SaveData entries;
    // What is left of the five entries: 7 stars at index 0 become 3, and -1 star at index 4
    // becomes 0. The negative index goes, the second entry for index 0 does not replace the first,
    // and the entry without an index adds nothing.
    entries.levels = {{3, 0}, {0, 4}};
    const Case cases[] = {
        {R"({"lives": 1})", livesLow},
        {R"({"lives": 99})", livesHigh},
        {R"({"coinsNum": -5, "rageNum": -1, "levelReach": -2, "rangeDistance": -1.5, "incomeUpgrade": -3})", negative},
        {R"({"levels": [{"stars": 7, "lvlIndex": 0}, {"stars": -1, "lvlIndex": 4}, {"stars": 2, "lvlIndex": -3},
                        {"stars": 1, "lvlIndex": 0}, {"stars": 2}]})",
         entries},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SaveData d;
        std::string error;
        std::vector<std::string> notes;
        ASSERT_TRUE(SaveSystem::Deserialize(c.text, "SaveGame.qv", d, error, &notes)) << error;
        EXPECT_EQ(d, c.expected);
        EXPECT_FALSE(notes.empty());
    }
}

// Each case plants an unusable main file beside a good backup. The load must take the backup, keep
// the bad bytes under ".corrupt" and write the recovered record back under the main name, with one
// error line for all of it.
TEST_F(SaveFixture, UnusableFileIsKeptAsCorruptAndTheGoodBackupIsLoaded) {
    // Valid JSON padded with 1,048,576 spaces. The 15 other characters push it past 1 MiB, so size
    // is the one thing wrong with it.
    const std::string bigButValid = "{\"coinsNum\": 1" + std::string(1u << 20, ' ') + "}";
    // 65 arrays inside one another, one more than the depth the reader allows, even before the
    // object around them is counted.
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    const std::string cases[] = {
        "",                                       // empty
        "{\n    \"lives\": 5,\n    \"rangeDis",   // truncated
        std::string("\x00\xff\x13\x89PNG", 8),    // binary
        R"({"lives": "five"})",                   // wrong type
        R"({"lives": 3.5})",                      // a fraction where an integer belongs
        R"({"firstTimePlay": 0})",                // a number where a bool belongs
        R"({"levels": [{"stars": true, "lvlIndex": 1}]})",
        R"([1, 2, 3])",                           // not an object
        R"({"levels": )" + deep + "}",            // nesting deeper than 64
        bigButValid,                              // larger than 1 MiB
        "{}",                                     // none of a save's members
        R"({"Lives": 5, "coins": 306})",          // none of them, spelled otherwise
        "{\n\"format\": 2,\n\"dataVersion\": \"fnv1a64:0\",\n\"inputs\": []\n}\n",  // a replay written over it
    };
    for (const auto& bad : cases) {
        // Cut to 40 characters, since one case is over a megabyte and would flood a failure
        // message.
        SCOPED_TRACE(bad.substr(0, 40));
        // Files from the case before, its ".corrupt" copy above all, would otherwise satisfy the
        // checks below.
        files->files.clear();
        Debug::Clear();
        files->files[kPath] = bad;
        files->files[kPath + ".bak"] = SaveSystem::Serialize(Progress());
        SaveSystem::LoadGame(services);
        EXPECT_EQ(SaveSystem::currentSaveData, Progress());
        EXPECT_EQ(files->files[kPath + ".corrupt"], bad);
        ASSERT_EQ(Debug::ErrorLines().size(), 1u);
        EXPECT_NE(Debug::ErrorLines()[0].find("loaded SaveGame.qv.bak"), std::string::npos) << Debug::ErrorLines()[0];
        // The recovered progress is on disk again, so the next start keeps it.
        EXPECT_EQ(files->files[kPath], SaveSystem::Serialize(Progress()));
        // An unusable file must not be taken for a first start, which is what this line in the log
        // would mean.
        EXPECT_FALSE(Debug::Contains("Save file does not exist"));
        // And a level's save later, the backup holds the progress too.
        ASSERT_TRUE(SaveSystem::SaveGame(services));
        EXPECT_EQ(files->files[kPath + ".bak"], SaveSystem::Serialize(Progress()));
    }
}

// Runs once with no backup and once with a backup that does not parse. Both end in a default
// record, and the unreadable text is still kept for inspection.
TEST_F(SaveFixture, UnusableFileWithoutGoodBackupStartsFromNewPlayerValuesButKeepsTheFile) {
    for (bool badBackup : {false, true}) {
        files->files.clear();
        Debug::Clear();
        files->files[kPath] = "{\"lives\": ";
        if (badBackup) files->files[kPath + ".bak"] = "garbage";
        // Progress sits in memory before the load, so the defaults expected below prove that the
        // load replaces the record and does not merely leave it alone.
        SaveSystem::currentSaveData = Progress();
        SaveSystem::LoadGame(services);
        EXPECT_EQ(SaveSystem::currentSaveData, SaveData{});
        EXPECT_EQ(files->files[kPath + ".corrupt"], "{\"lives\": ");
        ASSERT_EQ(Debug::ErrorLines().size(), 1u);
        EXPECT_NE(Debug::ErrorLines()[0].find("new-player values"), std::string::npos);
        if (badBackup) {
            // A backup that cannot be used is not moved or overwritten by the load either.
            EXPECT_EQ(files->files[kPath + ".bak"], "garbage");
        }
    }
}

// Follows the backup through three records: the new player's, Progress and Progress with one more
// coin. After each save the backup holds the record before it, and only that one generation is
// kept.
TEST_F(SaveFixture, EverySaveKeepsTheFileItReplacesAsBackup) {
    SaveSystem::LoadGame(services);  // new player file
    const std::string fresh = files->files[kPath];
    SaveSystem::currentSaveData = Progress();
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    EXPECT_EQ(files->files[kPath + ".bak"], fresh);
    SaveData more = Progress();
    // One coin more than Progress makes the bytes differ, so the save has something to write.
    more.coinsNum = 141;
    SaveSystem::currentSaveData = more;
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    EXPECT_EQ(files->files[kPath + ".bak"], SaveSystem::Serialize(Progress()));
    EXPECT_EQ(files->files[kPath], SaveSystem::Serialize(more));
}

TEST_F(SaveFixture, FullDiskLeavesTheOldFileAndReportsTheFailure) {
    SaveSystem::currentSaveData = Progress();
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    const std::string old = files->files[kPath];
    // With 0 the very next write fails; later tests set -1 to let writes through again.
    files->failWritesAfter = 0;
    SaveData more = Progress();
    more.coinsNum = 999;
    SaveSystem::currentSaveData = more;
    // Drops earlier lines so that the count below covers the failed save alone.
    Debug::Clear();
    EXPECT_FALSE(SaveSystem::SaveGame(services));
    EXPECT_EQ(files->files[kPath], old);
    ASSERT_EQ(Debug::ErrorLines().size(), 1u);
    EXPECT_NE(Debug::ErrorLines()[0].find("No space left"), std::string::npos);
}

// The main file is missing in all three cases, and the backup alone decides the result. Only a
// missing backup as well counts as a plain first start; a bad one is reported as a loss.
TEST_F(SaveFixture, ANewPlayerStartsOnlyWhenNeitherTheFileNorAGoodBackupExists) {
    struct Case {
        const char* name;
        const char* backup;  // nullptr: no backup
        SaveData expected;
        const char* line;  // in the one line logged
    };
    // Has to outlive the cases, because one of them keeps a pointer into this string.
    const std::string good = SaveSystem::Serialize(Progress());
    const Case cases[] = {
        {"no backup", nullptr, SaveData{}, "Save file does not exist"},
        {"bad backup", "garbage", SaveData{}, "new-player values"},
        {"good backup", good.c_str(), Progress(), "loaded SaveGame.qv.bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files->files.clear();
        files->writes.clear();
        Debug::Clear();
        if (c.backup) files->files[kPath + ".bak"] = c.backup;
        SaveSystem::LoadGame(services);
        EXPECT_EQ(SaveSystem::currentSaveData, c.expected);
        EXPECT_EQ(files->files[kPath], SaveSystem::Serialize(c.expected));
        // Plain and error lines are joined, so the check is for one message in total, whichever of
        // the two logs it went to.
        std::vector<std::string> said = Debug::Lines();
        said.insert(said.end(), Debug::ErrorLines().begin(), Debug::ErrorLines().end());
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(c.line), std::string::npos) << said[0];
        if (c.backup) {
            EXPECT_EQ(files->files[kPath + ".bak"], c.backup) << "the backup stays as it was";
        }
        // The recovered record went under the main name first: nothing was renamed away.
        EXPECT_EQ(files->writes, std::vector<std::string>{kPath});
    }
}

// Covers a recovery that succeeds in memory but not on disk. The run still plays with the
// recovered record, and because the backup was not used up, a second load can repeat the recovery.
TEST_F(SaveFixture, ARecoveryFromTheBackupThatCannotBeWrittenKeepsTheBackupForTheNextStart) {
    files->files[kPath + ".bak"] = SaveSystem::Serialize(Progress());
    files->failWritesAfter = 0;
    SaveSystem::LoadGame(services);
    EXPECT_EQ(SaveSystem::currentSaveData, Progress());
    EXPECT_FALSE(files->files.count(kPath));
    files->failWritesAfter = -1;
    // Stands in for a restart: the second load has to get the progress from the backup, not from
    // memory.
    SaveSystem::currentSaveData = SaveData{};
    SaveSystem::LoadGame(services);
    EXPECT_EQ(SaveSystem::currentSaveData, Progress());
    EXPECT_EQ(files->files[kPath], SaveSystem::Serialize(Progress()));
}

TEST_F(SaveFixture, AFileThatCannotBeReadIsLeftAloneAndThisRunSavesNothing) {
    // Errors that say nothing about the content: the file may hold progress that
    // this run cannot see, so nothing is moved, mended or written over.
    struct Case {
        const char* name;
        std::map<std::string, std::string> before;
        // Maps a path to the error that reading it gives. Each case has exactly one entry, which
        // the log checks below rely on when they take the first.
        std::map<std::string, std::string> readErrors;
        SaveData expected;  // what the run plays with
    };
    const std::string good = SaveSystem::Serialize(Progress());
    // A default record, so it differs from the good one and the expected column tells which text
    // was read.
    const std::string older = SaveSystem::Serialize(SaveData{});
    const std::string bak = kPath + ".bak";
    const Case cases[] = {
        {"main denied, good backup", {{kPath, good}, {bak, older}}, {{kPath, "Permission denied"}}, SaveData{}},
        {"main denied, no backup", {{kPath, good}}, {{kPath, "Permission denied"}}, SaveData{}},
        {"main I/O error", {{kPath, good}, {bak, good}}, {{kPath, "Input/output error"}}, Progress()},
        {"too many open files", {{kPath, good}}, {{kPath, "Too many open files"}}, SaveData{}},
        {"main missing, backup denied", {{bak, good}}, {{bak, "Permission denied"}}, SaveData{}},
        {"main corrupt, backup denied", {{kPath, "{\"lives\": "}, {bak, good}}, {{bak, "Permission denied"}},
         SaveData{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning the whole map also removes anything an earlier case might have added.
        files->files = c.before;
        files->readErrors = c.readErrors;
        files->writes.clear();
        Debug::Clear();
        SaveSystem::LoadGame(services);
        EXPECT_EQ(SaveSystem::currentSaveData, c.expected);
        ASSERT_EQ(Debug::ErrorLines().size(), 1u);
        const std::string& line = Debug::ErrorLines()[0];
        EXPECT_NE(line.find(c.readErrors.begin()->second), std::string::npos) << line;
        // The line has to name the failing file as well as the cause, because it may be the backup
        // and not the main file.
        EXPECT_NE(line.find("'" + c.readErrors.begin()->first + "'"), std::string::npos) << line;
        EXPECT_NE(line.find("will not be saved"), std::string::npos) << line;

        // Changes the record, so a save that got through would carry new bytes and be seen in the
        // checks below.
        SaveSystem::currentSaveData.coinsNum += 10;
        EXPECT_FALSE(SaveSystem::SaveGame(services));
        EXPECT_FALSE(SaveSystem::SaveGame(services));
        // Comparing the whole map rules out new files too. In the case with a corrupt main file
        // this means no ".corrupt" copy is made while the backup cannot be read.
        EXPECT_EQ(files->files, c.before);
        EXPECT_TRUE(files->writes.empty());
        EXPECT_EQ(Debug::ErrorLines().size(), 1u) << "said once, at the start";
    }
    // Once the file can be read again, the next start loads it and saves as usual.
    files->files = {{kPath, good}};
    files->readErrors.clear();
    // A load that reads its file lifts the refusal by itself; the test does not clear
    // savingRefused, yet the save below succeeds.
    SaveSystem::LoadGame(services);
    EXPECT_EQ(SaveSystem::currentSaveData, Progress());
    EXPECT_TRUE(SaveSystem::SaveGame(services));
}

// The writer applies the reader's own limits before it touches the file. Otherwise a save could
// report success and the next start would have to reject it.
TEST_F(SaveFixture, TheWriterKeepsTheOldFileRatherThanWriteOneTheReaderRefuses) {
    SaveData tooLarge = Progress();
    // Indexes start at 100 to stay clear of the two that Progress already uses, leaving size as
    // the only reason for refusal.
    for (int i = 0; i < 20000; ++i) tooLarge.levels.push_back({1, 100 + i});  // about 1.3 MB as written
    SaveData notANumber = Progress();
    // Null is a wrong type for a number, so the reader would call the whole file unusable.
    notANumber.rangeDistance = std::numeric_limits<float>::quiet_NaN();  // written as null
    const std::pair<const char*, SaveData> cases[] = {{"larger than the limit", tooLarge}, {"NaN", notANumber}};
    for (const auto& [why, record] : cases) {
        SCOPED_TRACE(why);
        SaveSystem::currentSaveData = Progress();
        ASSERT_TRUE(SaveSystem::SaveGame(services));
        const std::string old = files->files[kPath];
        Debug::Clear();
        SaveSystem::currentSaveData = record;
        EXPECT_FALSE(SaveSystem::SaveGame(services));
        EXPECT_EQ(files->files[kPath], old);
        ASSERT_EQ(Debug::ErrorLines().size(), 1u);
        EXPECT_NE(Debug::ErrorLines()[0].find("progress not saved"), std::string::npos) << Debug::ErrorLines()[0];
        EXPECT_NE(Debug::ErrorLines()[0].find("would refuse"), std::string::npos) << Debug::ErrorLines()[0];
        // Loading afterwards shows that the kept file is still a usable one, not merely unchanged.
        SaveSystem::LoadGame(services);
        EXPECT_EQ(SaveSystem::currentSaveData, Progress());
    }
}

// Takes the log through failing, working and failing again. Only a change of state is logged: five
// failures give one error line, three good saves one plain line, and the next failures a second
// error line.
TEST_F(SaveFixture, AFailingDiskIsReportedOnceWhenSavesStartFailingAndOnceWhenTheyWorkAgain) {
    // Each save carries new bytes: bytes the file already holds are not written again.
    auto save = [this] {
        SaveSystem::currentSaveData.coinsNum += 1;
        return SaveSystem::SaveGame(services);
    };
    ASSERT_TRUE(save());
    Debug::Clear();
    files->failWritesAfter = 0;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(save());
    ASSERT_EQ(Debug::ErrorLines().size(), 1u);
    EXPECT_NE(Debug::ErrorLines()[0].find("progress not saved"), std::string::npos) << Debug::ErrorLines()[0];
    EXPECT_NE(Debug::ErrorLines()[0].find("No space left"), std::string::npos) << Debug::ErrorLines()[0];
    EXPECT_TRUE(Debug::Lines().empty());

    files->failWritesAfter = -1;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(save());
    EXPECT_EQ(Debug::Lines(), std::vector<std::string>{"SaveSystem: progress saved again"});
    EXPECT_EQ(Debug::ErrorLines().size(), 1u);

    // A second way to make the fake fail: writes give this message for as long as it is set.
    files->writeError = "No space left on device";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(save());
    EXPECT_EQ(Debug::ErrorLines().size(), 2u) << "a new run of failures is said again";
}

// The record is the same for both saves, so the copy depends on the flag and not on whether new
// bytes were written. The text copied is the folder with its closing slash, not the file's path.
TEST_F(SaveFixture, SaveFolderGoesOnTheClipboardOnlyInDeveloperMode) {
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    EXPECT_TRUE(device->clipboardWrites.empty());
    SaveSystem::developerMode = true;
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    EXPECT_EQ(device->clipboardWrites, std::vector<std::string>{"/data/SaveData/"});
}

namespace {

// The same SaveSystem on real files in a temporary folder, for what the fake cannot show: odd file
// types, leftover temporaries and limits set by the system.
struct SaveDisk : ::testing::Test {
    testing_support::TempFolder dir;
    engine::Services services;
    // Members are initialised in the order declared, so dir must stay above folder, and folder
    // above path.
    std::string folder = dir / "SaveData";
    std::string path = folder + "/SaveGame.qv";
    SaveDisk() {
        services.dataPath = dir.path();
        engine::Services::Install<engine::DiskFiles>(services.files);
        // Made in advance, so that tests can put files in place before the first load.
        std::filesystem::create_directories(folder);
        SaveSystem::currentSaveData = SaveData{};
        SaveSystem::savingRefused.clear();
        Debug::Clear();
        Debug::SetEcho(false);
    }
    // Echo is a static setting and would stay off for later tests.
    ~SaveDisk() override { Debug::SetEcho(true); }
    // Names in the save folder, sorted.
    std::string Listing() const {
        // A directory iterator gives names in no fixed order; the set makes the joined text
        // comparable, as in "SaveGame.qv SaveGame.qv.bak".
        std::set<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
        std::string out;
        for (auto& n : names) out += (out.empty() ? "" : " ") + n;
        return out;
    }
};

// A pid that no process has now: a child that has exited and been reaped.
pid_t DeadPid() {
    // The wait below reaps the child. Until then it would remain as a zombie and its pid would
    // still count as in use.
    const pid_t child = ::fork();
    // Leaves at once, without running the exit handlers or flushing the buffers copied from the
    // test process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST_F(SaveDisk, SomethingThatCannotBeReadAtTheSavePathIsLeftAsItIsAndNotWrittenOver) {
    // Root reads any file, so these stand for the unreadable file: a symlink
    // loop (ELOOP), a folder and a FIFO, each in the main file's place.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* cause;
    };
    // The link's target is a relative name that resolves to the link itself, which gives the loop.
    const Case cases[] = {
        {"symlink loop", [&] { std::filesystem::create_symlink("SaveGame.qv", path); }, "Too many levels"},
        {"folder", [&] { std::filesystem::create_directory(path); }, "folder"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "FIFO"},
    };
    const std::string backup = SaveSystem::Serialize(Progress());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        testing_support::TempFolder::Write(path + ".bak", backup);
        c.make();
        // Taken with lstat, which looks at the link itself; stat would follow the loop and fail.
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        Debug::Clear();
        // Opening a FIFO to read normally blocks until a writer comes, so the load runs under a
        // helper that reports whether it came back on its own.
        ASSERT_TRUE(testing_support::ReturnsWithoutTheFifosOtherEnd(path, [&] { SaveSystem::LoadGame(services); }))
            << "the load waited on the FIFO";
        ASSERT_EQ(Debug::ErrorLines().size(), 1u);
        EXPECT_NE(Debug::ErrorLines()[0].find(c.cause), std::string::npos) << Debug::ErrorLines()[0];
        EXPECT_NE(Debug::ErrorLines()[0].find("will not be saved"), std::string::npos) << Debug::ErrorLines()[0];
        EXPECT_EQ(SaveSystem::currentSaveData, Progress()) << "the run plays on from the backup";
        EXPECT_FALSE(SaveSystem::SaveGame(services));

        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        // The same inode and type mean the very same object is still there, not a new one made
        // under the old name.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(testing_support::TempFolder::Read(path + ".bak"), backup);
        // Neither a ".corrupt" copy nor a temporary may have appeared.
        EXPECT_EQ(Listing(), "SaveGame.qv SaveGame.qv.bak");
    }
}

TEST_F(SaveDisk, TemporariesLeftByKilledSavesAreRemovedAtStart) {
    // With the pid of a process that is gone, the names below cannot belong to a save still under
    // way.
    const std::string dead = std::to_string(DeadPid());
    testing_support::TempFolder::Write(path, SaveSystem::Serialize(Progress()));
    // One leftover for each of the three files: main, backup and corrupt copy. Each name is the
    // target's name, then ".tmp-", the pid and a number.
    const std::vector<std::string> stale = {"SaveGame.qv.tmp-" + dead + "-4", "SaveGame.qv.bak.tmp-" + dead + "-5",
                                            "SaveGame.qv.corrupt.tmp-" + dead + "-6"};
    for (const std::string& name : stale)
        testing_support::TempFolder::Write(folder + "/" + name, "{\"lives\": ");
    SaveSystem::LoadGame(services);
    EXPECT_EQ(SaveSystem::currentSaveData, Progress());
    EXPECT_EQ(Listing(), "SaveGame.qv");
    EXPECT_TRUE(Debug::ErrorLines().empty());
}

TEST_F(SaveDisk, FailedSavesOnAFullDiskLeaveNoTemporariesAndTheLastGoodFile) {
    SaveSystem::LoadGame(services);
    SaveSystem::currentSaveData = Progress();
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    const std::string good = testing_support::TempFolder::Read(path);
    // Grows the record well past the 4096 bytes allowed below, while the good file already on disk
    // is smaller.
    for (int i = 0; i < 200; ++i) SaveSystem::currentSaveData.levels.push_back({1, 10 + i});  // about 12 KB
    {
        // Files may not grow past 4 KB: write() fails with EFBIG, as on a full disk
        // (the limit holds for root too; the signal it sends is ignored meanwhile).
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
        // without special rights.
        small.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The default action of this signal ends the process; once it is ignored, write() returns
        // the error instead.
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(SaveSystem::SaveGame(services));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_EQ(Listing(), "SaveGame.qv SaveGame.qv.bak");
    EXPECT_EQ(testing_support::TempFolder::Read(path), good);
    // Four failed saves in a row, but still a single line.
    EXPECT_EQ(Debug::ErrorLines().size(), 1u);
    EXPECT_TRUE(SaveSystem::SaveGame(services));
    EXPECT_EQ(Listing(), "SaveGame.qv SaveGame.qv.bak");
}

// Kills a saving child process 40 times at random moments and checks the files after each kill.
// Coins grow by one per save, so a balance tells exactly how recent a file is, both within a run
// and from one run to the next.
TEST(SaveSystemDisk, KillsDuringSavesLeaveAWholeFileAndLoseNoSaveTheWriterFinished) {
    testing_support::TempFolder dir;
    const std::string path = dir / "SaveData/SaveGame.qv";
    // A fixed seed repeats the same delays, though where in a save the kill lands still depends on
    // scheduling.
    std::mt19937 rng(7);
    int last = -1;  // coins of the last file seen: each run saves at least once more
    for (int run = 0; run < 40; ++run) {
        // The child saves through the writer thread as the game does, and
        // after every few saves waits for the writer and sends the balance
        // that is then on disk: the first one starts the random kill delay,
        // the last one is what the file must hold at least.
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        // The writer thread is started in the child after the fork, since fork copies only the
        // calling thread.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            engine::Services services;
            services.dataPath = dir.path();
            engine::Services::Install<engine::DiskFiles>(services.files);
            Debug::SetEcho(false);
            Debug::Clear();  // lines the parent logged before the fork are not the child's
            // Loads what the previous kill left, which is how the balance carries on from run to
            // run.
            SaveSystem::LoadGame(services);
            SaveSystem::StartWriter(services);
            // Has no end of its own: the child stops when it is killed or when it finds a failed
            // save.
            for (int i = 0;; ++i) {
                SaveSystem::currentSaveData.coinsNum += 1;
                SaveSystem::currentSaveData.levels.push_back({1, i});  // grows, so sizes differ
                // Keeps files small and makes their size drop now and then as well as grow.
                if (SaveSystem::currentSaveData.levels.size() > 50) SaveSystem::currentSaveData.levels.clear();
                SaveSystem::SaveGame(services);
                // Reports at saves 0, 16, 32 and so on. In between, saves go out without waiting,
                // so the kill can meet one in flight or waiting.
                if (i % 16 != 0) continue;
                SaveSystem::Flush();
                // Failures on the writer thread reach the log only through this call, so it has to
                // come before the check for error lines.
                SaveSystem::ReportFailedWrites();
                // Leaves without sending a balance. If this happens at the first report, the
                // parent reads end of file and the run fails.
                if (!Debug::ErrorLines().empty()) ::_exit(1);
                const std::int32_t coins = SaveSystem::currentSaveData.coinsNum;
                (void)!::write(done[1], &coins, sizeof coins);
            }
        }
        ::close(done[1]);
        // The parent's copy of the write end is closed just above; while it stayed open, the reads
        // would not see end of file after the child's death.
        std::int32_t finished = -1;
        // End of file if the child died first.
        const bool heard = ::read(done[0], &finished, sizeof finished) == sizeof finished;
        ::usleep(std::uniform_int_distribution<int>(0, 15000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Reads the reports still in the pipe after the child is gone. The last one is the highest
        // balance known to be on disk.
        for (std::int32_t more; ::read(done[0], &more, sizeof more) == sizeof more;) finished = more;
        ::close(done[0]);
        ASSERT_TRUE(heard) << "run " << run << ": the child's first save did not finish";
        SaveData d;
        std::string error;
        ASSERT_TRUE(SaveSystem::Deserialize(testing_support::TempFolder::Read(path), "SaveGame.qv", d, error))
            << "run " << run << ": " << error;
        // Strictly greater, because a report came in. If the last file had 120 coins, the child
        // loaded 120 and finished a save of at least 121 before it was killed.
        EXPECT_GT(d.coinsNum, last) << "run " << run;
        // May be greater than the last report, as saves after it can also have reached the disk.
        EXPECT_GE(d.coinsNum, finished) << "run " << run << ": a save the writer had finished was lost";
        last = d.coinsNum;
        if (std::filesystem::exists(path + ".bak")) {
            SaveData b;
            ASSERT_TRUE(SaveSystem::Deserialize(testing_support::TempFolder::Read(path + ".bak"), "bak", b, error))
                << error;
            // The backup is the file that was replaced, so it cannot be ahead of the main one.
            EXPECT_LE(b.coinsNum, d.coinsNum);
        }
        // A ".corrupt" file would mean that some child found the main file unusable at its start.
        for (auto& e : std::filesystem::directory_iterator(dir / "SaveData"))
            EXPECT_EQ(e.path().string().find(".corrupt"), std::string::npos);
    }
    EXPECT_GT(last, 0);

    // The next start clears whatever temporaries the kills left.
    engine::Services services;
    services.dataPath = dir.path();
    engine::Services::Install<engine::DiskFiles>(services.files);
    SaveSystem::LoadGame(services);
    std::set<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir / "SaveData")) names.insert(e.path().filename().string());
    // An exact match, so a single temporary left in the folder fails the test.
    EXPECT_EQ(names, (std::set<std::string>{"SaveGame.qv", "SaveGame.qv.bak"}));
}

// A plain file stands where the save folder belongs. The load has to cope without removing or
// replacing it, and mention the cleanup of temporaries once.
TEST(SaveSystemOnDisk, SaveFolderThatIsAFileIsSaidOnceAndLeftAsItIs) {
    testing_support::TempFolder dir;
    testing_support::TempFolder::Write(dir / "SaveData", "{}");
    engine::Services services;
    services.dataPath = dir.path();
    engine::Services::Install<engine::DiskFiles>(services.files);
    Debug::Clear();
    SaveSystem::LoadGame(services);
    int stale = 0;
    // Adds one for each matching line, so a repeated message is caught as well as a missing one.
    for (const auto& l : Debug::Lines()) stale += l.find("stale temporaries") != std::string::npos;
    EXPECT_EQ(stale, 1);
    EXPECT_EQ(testing_support::TempFolder::Read(dir / "SaveData"), "{}");
    // The flag is static, so a refusal from this load would otherwise reach tests that run later.
    SaveSystem::savingRefused.clear();
}
