// Stored settings on disk: values outlive the store without an explicit
// save, a corrupt file is kept aside, and a failed write loses neither the
// old file nor the new value.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "fixtures/TempFolder.h"
#include "platform/DiskFiles.h"
#include "platform/FakeFiles.h"
#include "platform/FileSettingsStore.h"
#include "platform/Log.h"
#include "fixtures/FifoWatchdog.h"

using namespace engine;
using testing_support::TempFolder;

namespace {

// Runs the settings store against a real temporary folder, or against in-memory files where a test
// must force write errors or count writes. What reached storage is judged mostly by opening a
// second store on the same path, since the first also answers from memory. The error log is shared
// by the whole process, so it is emptied before each test for the line counts to hold, and its
// echo is switched back on afterwards.
struct FileSettingsStoreTest : ::testing::Test {
    TempFolder tmp;
    std::shared_ptr<DiskFiles> disk = std::make_shared<DiskFiles>();
    std::string path = tmp / "settings.json";
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
    }
    void TearDown() override { Debug::SetEcho(true); }
};

}  // namespace

TEST_F(FileSettingsStoreTest, ValuesSurviveAReopenWithoutAnExplicitSave) {
    {
        FileSettingsStore s(disk, path);
        s.SetInt("ZNRP_FTU", 0);
        s.SetInt("ZNRP_FTU", 1);
        // The lowest 32-bit int. It is spelled as a subtraction because 2147483648 does not fit an
        // int, so negating that literal would give a wider type.
        s.SetInt("rv_shownAmount_lowBits", -2147483647 - 1);
        s.SetString("rv_times", "AwQ=|0");
        s.SetString("name", "\xc5\xa0ta \"je\" \\ ovo\n");  // non-ASCII, quotes, escapes
        s.SetInt("gone", 5);
        // The key was set just before, so the deletion has to reach the disk as well; otherwise
        // the reopened store would still find it.
        s.DeleteKey("gone");
    }  // no Save: a crash here must lose nothing
    FileSettingsStore s(disk, path);
    EXPECT_EQ(s.GetInt("ZNRP_FTU"), 1);
    EXPECT_EQ(s.GetInt("rv_shownAmount_lowBits"), -2147483647 - 1);
    EXPECT_EQ(s.GetString("rv_times"), "AwQ=|0");
    EXPECT_EQ(s.GetString("name"), "\xc5\xa0ta \"je\" \\ ovo\n");
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetInt("gone", 7), 7);
    // A key of the other kind reads as absent for that kind, but exists.
    EXPECT_EQ(s.GetInt("rv_times", -1), -1);
    // The stored value is a number, so asking for a string yields the caller's default and not
    // "1".
    EXPECT_EQ(s.GetString("ZNRP_FTU", "d"), "d");
    EXPECT_TRUE(s.HasKey("rv_times"));
    EXPECT_TRUE(Debug::ErrorLines().empty());
}

TEST_F(FileSettingsStoreTest, ACorruptFileIsKeptAsideWithOneErrorLineAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string text;
        const char* named;  // what the error line must mention
    };
    // In the fraction case a valid "ok" precedes the bad value, to catch a loader that keeps what
    // it read before failing. 3000000000 is above the int maximum of 2147483647. The last text
    // holds kMaxBytes characters plus the JSON around them, so it is just over the limit.
    const Case cases[] = {
        {"broken JSON", "{\"ZNRP_FTU\": 1,", "line 1"},
        {"empty file", "", "settings.json"},
        {"not an object", "[1, 2]", "expected an object"},
        {"a fraction", "{\"ok\": 1, \"ZNRP_FTU\": 0.5}", "ZNRP_FTU"},
        {"a boolean", "{\"ZNRP_FTU\": false}", "found false"},
        {"null", "{\"ZNRP_FTU\": null}", "ZNRP_FTU"},
        {"a nested object", "{\"ZNRP_FTU\": {\"a\": 1}}", "ZNRP_FTU"},
        {"beyond 32 bits", "{\"ZNRP_FTU\": 3000000000}", "out of range"},
        {"nested too deep", std::string(100, '[') + std::string(100, ']'), "nesting deeper"},
        {"too large", "{\"k\": \"" + std::string(FileSettingsStore::kMaxBytes, 'x') + "\"}", "larger than the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::Clear();
        // Removes the copy set aside by the previous case, so that the one compared below can only
        // come from this case's text.
        std::remove((path + ".corrupt").c_str());
        TempFolder::Write(path, c.text);

        FileSettingsStore s(disk, path);
        EXPECT_FALSE(s.HasKey("ZNRP_FTU"));
        EXPECT_FALSE(s.HasKey("ok")) << "nothing half-loaded";
        ASSERT_EQ(Debug::ErrorLines().size(), 1u);
        const std::string& line = Debug::ErrorLines()[0];
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
        EXPECT_NE(line.find(path + ".corrupt"), std::string::npos) << line;
        EXPECT_EQ(TempFolder::Read(path + ".corrupt"), c.text) << "kept byte for byte";

        // The store stays usable after a bad load: this creates a new file at the original path,
        // and the copy set aside must not change with it.
        s.SetInt("ZNRP_FTU", 1);
        EXPECT_EQ(FileSettingsStore(disk, path).GetInt("ZNRP_FTU"), 1);
        EXPECT_EQ(TempFolder::Read(path + ".corrupt"), c.text);
    }
}

TEST_F(FileSettingsStoreTest, AFailedWriteKeepsTheOldFileAndTheValueAndIsRetried) {
    auto fake = std::make_shared<FakeFiles>();
    fake->folders.insert("/data");
    fake->files["/data/settings.json"] = "{\"a\": 1}";
    FileSettingsStore s(fake, "/data/settings.json");
    ASSERT_EQ(s.GetInt("a"), 1);

    fake->writeError = "No space left on device";
    // Outside a batch each change tries to write at once, so these two calls and the Save below
    // make three failed attempts in a row.
    s.SetInt("a", 2);
    s.SetString("b", "x");
    EXPECT_EQ(fake->files["/data/settings.json"], "{\"a\": 1}");
    EXPECT_EQ(s.GetInt("a"), 2) << "the value is kept in memory";
    EXPECT_TRUE(s.unsaved());
    EXPECT_FALSE(s.Save());
    ASSERT_EQ(Debug::ErrorLines().size(), 1u) << "one line for a run of failures";
    EXPECT_NE(Debug::ErrorLines()[0].find("No space left on device"), std::string::npos);

    fake->writeError.clear();
    // One retry writes everything held in memory, including "b", which had never reached the file.
    EXPECT_TRUE(s.Save());
    EXPECT_FALSE(s.unsaved());
    FileSettingsStore reopened(fake, "/data/settings.json");
    EXPECT_EQ(reopened.GetInt("a"), 2);
    EXPECT_EQ(reopened.GetString("b"), "x");
}

TEST_F(FileSettingsStoreTest, AFileThatCannotBeReadIsNeverOverwritten) {
    // Neither a folder nor a FIFO where the file should be can be read or replaced safely.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<bool()> untouched;
    };
    // Each case pairs how to put the obstacle at the path with how to tell that it survived.
    const Case cases[] = {
        {"folder",
         [&] {
             ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
             TempFolder::Write(path + "/precious", "keep");
         },
         [&] { return TempFolder::Read(path + "/precious") == "keep"; }},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         [&] {
             struct stat st {};
             // Looks at the path itself without opening it, so the check cannot block on the FIFO
             // and would notice if a regular file had replaced it.
             return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the previous case's obstacle, whether folder or FIFO, as neither could be
        // created over the other.
        std::filesystem::remove_all(path);
        Debug::Clear();
        c.make();
        // Declared outside the lambda because the store is built on the watchdog's thread but used
        // here after that call has returned.
        std::unique_ptr<FileSettingsStore> s;
        ASSERT_TRUE(testing_support::ReturnsWithoutTheFifosOtherEnd(
            path, [&] { s = std::make_unique<FileSettingsStore>(disk, path); }))
            << "loading waited on the FIFO";
        EXPECT_TRUE(s->blocked());
        ASSERT_EQ(Debug::ErrorLines().size(), 1u);
        EXPECT_NE(Debug::ErrorLines()[0].find("in memory only"), std::string::npos) << Debug::ErrorLines()[0];

        s->SetInt("ZNRP_FTU", 1);
        EXPECT_EQ(s->GetInt("ZNRP_FTU"), 1);
        // A blocked store still serves values from memory, but it goes on reporting them as
        // unsaved and Save keeps failing, so a caller can tell that they will not outlive the
        // process.
        EXPECT_TRUE(s->unsaved());
        EXPECT_FALSE(s->Save());
        EXPECT_TRUE(c.untouched());
    }
}

TEST_F(FileSettingsStoreTest, OpeningRemovesTemporariesThatAKilledWriteLeft) {
    const pid_t dead = ::fork();  // exits at once: a pid no process has now
    // The child leaves through _exit so that it runs none of the test program's exit handlers and
    // does not flush its copied output buffers a second time.
    if (dead == 0) ::_exit(0);
    // The child must also be reaped by the wait that follows: until then it is a zombie whose pid
    // still exists, and its temporary would look like that of a live writer.
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    TempFolder::Write(path, "{\"ZNRP_FTU\": 1}\n");
    // Named as a writer's temporary, the target followed by its pid and a number, with text cut
    // off in the middle of a key.
    TempFolder::Write(path + ".tmp-" + std::to_string(dead) + "-1", "{\"ZNRP_F");
    FileSettingsStore s(disk, path);
    EXPECT_EQ(s.GetInt("ZNRP_FTU"), 1);
    EXPECT_EQ(tmp.Listing(), "settings.json");
}

TEST_F(FileSettingsStoreTest, TheFolderIsCreatedOnTheFirstWrite) {
    // Two folder levels are missing, so creating only the last one would not be enough.
    const std::string deep = tmp / "a/b/settings.json";
    FileSettingsStore s(disk, deep);
    s.SetInt("k", 3);
    EXPECT_EQ(FileSettingsStore(disk, deep).GetInt("k"), 3);
}

TEST_F(FileSettingsStoreTest, ABatchIsOneWriteAtItsOutermostEndAndNoneWhenNothingChanged) {
    auto files = std::make_shared<FakeFiles>();
    files->folders.insert("/data");
    FileSettingsStore s(files, "/data/settings.json");
    {
        // A batch lasts as long as its scope, so the braces here decide when writing may happen.
        SettingsBatch outer(s);
        s.SetInt("a_lowBits", 1);
        {
            SettingsBatch inner(s);
            s.SetInt("a_highBits", 0);
            s.SetString("a_times", "x");
        }
        EXPECT_TRUE(files->writes.empty()) << "the inner end writes nothing";
        // Deleting a key that was never set must neither fail nor cause a write of its own.
        s.DeleteKey("missing");
    }
    // Three values set across two nested batches end up in a single write, made when the outer one
    // closes.
    ASSERT_EQ(files->writes.size(), 1u);
    EXPECT_EQ(FileSettingsStore(files, "/data/settings.json").GetString("a_times"), "x");
    {
        SettingsBatch same(s);
        s.SetInt("a_lowBits", 1);  // the value it already holds
    }
    // Still one: setting an equal value does not count as a change, so the batch had nothing to
    // write at its end.
    EXPECT_EQ(files->writes.size(), 1u);
    s.SetInt("alone", 2);  // outside a batch each change is written at once, as before
    EXPECT_EQ(files->writes.size(), 2u);
}
