// The save file: format, new-player file, mends of missing and out-of-range
// members, corrupt files with and without a backup, failed writes, kills
// during saves and the developer clipboard.
#include "progression/SaveSystem.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "fixtures/TempFolder.h"
#include "platform/DiskFiles.h"
#include "platform/FakeFiles.h"
#include "platform/Log.h"
#include "platform/RecordingDevice.h"
#include "platform/Services.h"

using engine::Debug;

namespace {

// Checks the save system on two kinds of storage. The SaveFixture tests use files held in memory,
// a recording device and the captured log, so that file text, messages and clipboard writes can be
// compared exactly; the SaveSystemDisk tests use real files in a temporary folder. Most tests set
// the current data, save or load, and then look at the main file, its .bak and its .corrupt copy.
// The current data, the developer flag and the log are static and shared by all tests.
const std::string kPath = "/data/SaveData/SaveGame.qv";

struct SaveFixture : ::testing::Test {
    engine::Services services;
    engine::FakeFiles* files = nullptr;
    engine::RecordingDevice* device = nullptr;

    // The data path and the folder in the fake store must agree with kPath. The static state is
    // reset because an earlier test in the same process leaves its values behind.
    SaveFixture() {
        services.dataPath = "/data";
        files = &engine::Services::Install<engine::FakeFiles>(services.files);
        files->folders.insert("/data");
        device = &engine::Services::Install<engine::RecordingDevice>(services.device);
        SaveSystem::currentSaveData = SaveData{};
        SaveSystem::developerMode = false;
        Debug::Clear();
    }
    // The flag outlives the fixture, so it is cleared here even when a failed assertion ends the
    // test early.
    ~SaveFixture() override { SaveSystem::developerMode = false; }
};

// Progress that differs from a new player's in most members and lies within the accepted ranges,
// so loading it back mends nothing and the result can be compared whole.
SaveData Progress() {
    SaveData d;
    d.lives = 5;
    d.rangeDistance = 1.2f;
    d.rageNum = 2;
    d.incomeUpgrade = 3;
    d.coinsNum = 140;
    // Each entry gives the stars first and the index second: {3, 2} is three stars at index 2.
    d.levels = {{3, 2}, {2, 0}};
    d.levelReach = 2;
    d.firstTimePlay = false;
    d.lvl1Tutorial = false;
    return d;
}

}  // namespace

TEST_F(SaveFixture, FirstStartWritesNewPlayerFileAndLogsThatItWasMissing) {
    SaveSystem::LoadGame(services);
    ASSERT_TRUE(files->files.count(kPath));
    // The whole text is pinned: member order, four-space indent, a fraction on whole floats (0.0)
    // and no line break after the last brace.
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
    // Comparing the full list also proves that nothing else was logged.
    EXPECT_EQ(Debug::Lines(), std::vector<std::string>{"<color=cyan> Save file does not exist </color>"});
    EXPECT_EQ(SaveSystem::currentSaveData, SaveData{});
}

TEST_F(SaveFixture, FloatsPrintShortAndEntriesKeepStarsBeforeIndex) {
    const std::string text = SaveSystem::Serialize(Progress());
    // The float nearest to 1.2 is 1.2000000476837158 when widened to a double, so the writer has
    // to pick the shortest digits that still give the same float.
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
    // Without this reset the comparison below would pass even if loading did nothing.
    SaveSystem::currentSaveData = SaveData{};
    SaveSystem::LoadGame(services);
    EXPECT_EQ(SaveSystem::currentSaveData, Progress());
    EXPECT_TRUE(Debug::ErrorLines().empty());
}

TEST_F(SaveFixture, ReaderAcceptsAnyWhitespaceAndAnyMemberOrder) {
    SaveData d;
    std::string error;
    ASSERT_TRUE(SaveSystem::Deserialize(R"({"levels":[{"lvlIndex":1,"stars":2}],"coinsNum":7,"lives":4})",
                                        "SaveGame.qv", d, error))
        << error;
    EXPECT_EQ(d.coinsNum, 7);
    EXPECT_EQ(d.lives, 4);
    // Members are matched by name: the text gives the index before the stars, yet the result is
    // two stars at index 1.
    EXPECT_EQ(d.levels, (std::vector<Level_Data>{{2, 1}}));
}

TEST_F(SaveFixture, MissingMembersTakeNewPlayerValuesAndOutOfRangeValuesAreMended) {
    struct Case {
        const char* text;
        SaveData expected;
    };
    // Stays at the new-player values, because 1 life is raised to 3, which is also the starting
    // number. At the other end 99 is lowered to 10.
    SaveData livesLow;  // lives below 3
    SaveData livesHigh;
    livesHigh.lives = 10;
    SaveData negative;  // counts below 0 become 0
    SaveData entries;
    // Traced from the last case: 7 stars at index 0 become 3, and -1 stars at index 4 become 0.
    // The entry at index -3, the second one for index 0 and the one without an index add nothing.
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
        // A mended file still counts as readable; the notes are what tells the caller that values
        // were filled in or changed.
        EXPECT_FALSE(notes.empty());
    }
}

TEST_F(SaveFixture, UnusableFileIsKeptAsCorruptAndTheGoodBackupIsLoaded) {
    // One MiB of blanks plus the member and braces passes the limit while the text remains valid
    // JSON, so only its size can get it refused.
    const std::string bigButValid = "{\"coinsNum\": 1" + std::string(1u << 20, ' ') + "}";
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    // The binary case needs its explicit length of 8: its first byte is zero, and without the
    // length the string would be empty and repeat the first case.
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
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.substr(0, 40));
        // Each round starts with an empty store, or the .corrupt file left by the round before
        // could hide a missing one.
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
        // A damaged file must not be taken for a first start.
        EXPECT_FALSE(Debug::Contains("Save file does not exist"));
    }
}

TEST_F(SaveFixture, UnusableFileWithoutGoodBackupStartsFromNewPlayerValuesButKeepsTheFile) {
    for (bool badBackup : {false, true}) {
        files->files.clear();
        Debug::Clear();
        files->files[kPath] = "{\"lives\": ";
        if (badBackup) files->files[kPath + ".bak"] = "garbage";
        // Old progress is left in memory on purpose: loading has to replace it with new-player
        // values, not merely leave it alone.
        SaveSystem::currentSaveData = Progress();
        SaveSystem::LoadGame(services);
        EXPECT_EQ(SaveSystem::currentSaveData, SaveData{});
        EXPECT_EQ(files->files[kPath + ".corrupt"], "{\"lives\": ");
        ASSERT_EQ(Debug::ErrorLines().size(), 1u);
        EXPECT_NE(Debug::ErrorLines()[0].find("new-player values"), std::string::npos);
        if (badBackup) EXPECT_EQ(files->files[kPath + ".bak"], "garbage");
    }
}

TEST_F(SaveFixture, EverySaveKeepsTheFileItReplacesAsBackup) {
    SaveSystem::LoadGame(services);  // new player file
    const std::string fresh = files->files[kPath];
    SaveSystem::currentSaveData = Progress();
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    EXPECT_EQ(files->files[kPath + ".bak"], fresh);
    SaveData more = Progress();
    more.coinsNum = 141;
    SaveSystem::currentSaveData = more;
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    // Only the latest replaced file is kept under this name: the 140-coin save has taken the place
    // of the new-player file, and the 141-coin save is the main file.
    EXPECT_EQ(files->files[kPath + ".bak"], SaveSystem::Serialize(Progress()));
    EXPECT_EQ(files->files[kPath], SaveSystem::Serialize(more));
}

TEST_F(SaveFixture, FullDiskLeavesTheOldFileAndReportsTheFailure) {
    SaveSystem::currentSaveData = Progress();
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    const std::string old = files->files[kPath];
    // Set only after one good save, so that there is an old file to lose. From here on writes fail
    // as on a full disk.
    files->failWritesAfter = 0;
    SaveData more = Progress();
    more.coinsNum = 999;
    SaveSystem::currentSaveData = more;
    Debug::Clear();
    EXPECT_FALSE(SaveSystem::SaveGame(services));
    EXPECT_EQ(files->files[kPath], old);
    ASSERT_EQ(Debug::ErrorLines().size(), 1u);
    EXPECT_NE(Debug::ErrorLines()[0].find("No space left"), std::string::npos);
}

TEST_F(SaveFixture, SaveFolderGoesOnTheClipboardOnlyInDeveloperMode) {
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    EXPECT_TRUE(device->clipboardWrites.empty());
    SaveSystem::developerMode = true;
    ASSERT_TRUE(SaveSystem::SaveGame(services));
    // Exactly one entry, so the save made before the switch added nothing. It is the folder with
    // its closing slash, not the path of the file.
    EXPECT_EQ(device->clipboardWrites, std::vector<std::string>{"/data/SaveData/"});
}

TEST(SaveSystemDisk, FileThatCannotBeReadIsKeptAsCorrupt) {
    // A folder in the file's place cannot be read, even by root.
    testing_support::TempFolder dir;
    engine::Services services;
    services.dataPath = dir.path();
    engine::Services::Install<engine::DiskFiles>(services.files);
    std::filesystem::create_directories(dir / "SaveData/SaveGame.qv");
    Debug::Clear();
    SaveSystem::LoadGame(services);
    EXPECT_EQ(Debug::ErrorLines().size(), 1u);
    // The folder itself is moved aside under the new name, which frees the old one for a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "SaveData/SaveGame.qv.corrupt"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "SaveData/SaveGame.qv"));
}

// Each run forks a child that loads the save and then saves without pause until it is killed; the
// parent then reads what is on disk. Progress carries over between the 40 runs, because every
// child starts from the file the last one left.
TEST(SaveSystemDisk, KillsDuringSavesLeaveAWholeOldOrNewFile) {
    testing_support::TempFolder dir;
    const std::string path = dir / "SaveData/SaveGame.qv";
    // The fixed seed repeats the same delays of 0 to 15 ms, but where in a save the kill lands
    // still depends on the speed of the machine.
    std::mt19937 rng(7);
    int last = -1;  // coins of the last file seen: saves only count up
    for (int run = 0; run < 40; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Services services;
            services.dataPath = dir.path();
            engine::Services::Install<engine::DiskFiles>(services.files);
            Debug::SetEcho(false);
            SaveSystem::LoadGame(services);
            // The loop has no exit, so the child never returns into the test runner; only the
            // parent's signal ends it.
            for (int i = 0;; ++i) {
                SaveSystem::currentSaveData.coinsNum += 1;
                SaveSystem::currentSaveData.levels.push_back({1, i});  // grows, so sizes differ
                // Dropping the list after 51 entries makes a short text replace a long one now and
                // then, so leftovers of the longer file would show up as broken JSON.
                if (SaveSystem::currentSaveData.levels.size() > 50) SaveSystem::currentSaveData.levels.clear();
                SaveSystem::SaveGame(services);
            }
        }
        ::usleep(std::uniform_int_distribution<int>(0, 15000)(rng));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure it is gone before the files are read, and leaves no
        // zombie process behind.
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!std::filesystem::exists(path)) continue;  // killed before the first file
        SaveData d;
        std::string error;
        ASSERT_TRUE(SaveSystem::Deserialize(testing_support::TempFolder::Read(path), "SaveGame.qv", d, error))
            << "run " << run << ": " << error;
        // An equal count is fine: the child may die before it finishes a save. Starting from -1
        // lets a new-player file with 0 coins pass.
        EXPECT_GE(d.coinsNum, last);
        last = d.coinsNum;
        if (std::filesystem::exists(path + ".bak")) {
            SaveData b;
            ASSERT_TRUE(SaveSystem::Deserialize(testing_support::TempFolder::Read(path + ".bak"), "bak", b, error))
                << error;
            // The backup is the file that was replaced, so it can never be ahead of the main one.
            EXPECT_LE(b.coinsNum, d.coinsNum);
        }
        // A .corrupt file would mean that a child found an unusable save when it started.
        for (auto& e : std::filesystem::directory_iterator(dir / "SaveData"))
            EXPECT_EQ(e.path().string().find(".corrupt"), std::string::npos);
    }
    // Fails if every child was killed before a counted save reached the disk, since the checks
    // above would then have proved very little.
    EXPECT_GT(last, 0);
}
