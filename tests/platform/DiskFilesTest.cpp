// Durable replacement on the real disk: a write that fails part-way (full
// disk, a folder that cannot take the file) reports the failure, leaves the
// old file whole and leaves no temporary behind. The full disk is made with a
// file-size limit (RLIMIT_FSIZE), which holds for root too.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixtures/TempFolder.h"
#include "platform/DiskFiles.h"
#include "fixtures/FifoWatchdog.h"

using namespace engine;
using testing_support::TempFolder;

namespace {

// Files may grow no larger than `bytes` while this lives; the signal the
// kernel sends at the limit is ignored so write() fails with EFBIG instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit r = saved_;
        r.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &r) == 0;
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    sighandler_t oldHandler_ = SIG_DFL;
    bool ok_ = false;
};

struct DiskFilesTest : ::testing::Test {
    TempFolder tmp;
    DiskFiles files;
    std::string target = tmp / "settings.json";
    const std::string oldText = "{\"ZNRP_FTU\": 1}\n";
    void SetUp() override { ASSERT_TRUE(files.WriteFileAtomic(target, oldText).ok()); }
};

}  // namespace

TEST_F(DiskFilesTest, AFullDiskFailsTheWriteAndKeepsTheOldFileWhole) {
    FileResult r;
    {
        FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.ok());
        r = files.WriteFileAtomic(target, std::string(256 * 1024, 'n'));
    }
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(target), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;  // strerror(EFBIG)
    EXPECT_EQ(TempFolder::Read(target), oldText);
    EXPECT_EQ(tmp.Listing(), "settings.json") << "no temporary file left behind";
}

TEST_F(DiskFilesTest, AFolderThatCannotTakeTheFileFailsTheWriteAndKeepsTheOldFile) {
    // The target's name is taken by a non-empty folder: the rename fails.
    const std::string blocked = tmp / "blocked";
    ASSERT_EQ(::mkdir(blocked.c_str(), 0755), 0);
    TempFolder::Write(blocked + "/inside", "keep");
    FileResult r = files.WriteFileAtomic(blocked, "new");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("renaming"), std::string::npos) << r.error;
    EXPECT_EQ(TempFolder::Read(blocked + "/inside"), "keep");
    EXPECT_EQ(tmp.Listing(), "blocked settings.json");

    // A path through a file fails before anything is created.
    r = files.WriteFileAtomic(target + "/x.json", "new");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(TempFolder::Read(target), oldText);
    EXPECT_EQ(tmp.Listing(), "blocked settings.json");
}

TEST_F(DiskFilesTest, AReadOnlyFolderFailsTheWriteAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the full-disk case covers this path";
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0555), 0);
    FileResult r = files.WriteFileAtomic(target, "new");
    ::chmod(tmp.path().c_str(), 0755);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(TempFolder::Read(target), oldText);
    EXPECT_EQ(tmp.Listing(), "settings.json");
}

TEST_F(DiskFilesTest, ReadingAFolderIsAClearError) {
    FileRead r = files.ReadFile(tmp.path());
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.missing);
    EXPECT_NE(r.error.find("folder"), std::string::npos) << r.error;
}

TEST_F(DiskFilesTest, AFifoIsRefusedAtOnceInsteadOfWaitingForAWriter) {
    const std::string fifo = tmp / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    FileRead r;
    ASSERT_TRUE(testing_support::ReturnsWithoutTheFifosOtherEnd(fifo, [&] { r = files.ReadFile(fifo); }))
        << "the read waited for a writer";
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.missing);
    EXPECT_NE(r.error.find("'" + fifo + "'"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("FIFO"), std::string::npos) << r.error;
}

TEST_F(DiskFilesTest, LinkingTwoNamesOfOneFileAgainLeavesNoTemporary) {
    // After a failed save the file and its backup are one file under two names;
    // rename() between them succeeds and does nothing.
    const std::string bak = target + ".bak";
    ASSERT_TRUE(files.LinkFile(target, bak).ok());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(files.LinkFile(target, bak).ok());
    EXPECT_EQ(TempFolder::Read(bak), oldText);
    EXPECT_EQ(tmp.Listing(), "settings.json settings.json.bak");
}

TEST_F(DiskFilesTest, StaleTemporariesOfDeadWritersAreRemovedAndNothingElse) {
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    const std::string d = std::to_string(dead), me = std::to_string(::getpid());
    const std::vector<std::string> names = {
        "settings.json.tmp-" + d + "-3",   // a writer killed mid-write
        "settings.json.tmp-" + me + "-9",  // an earlier run with our pid
        "settings.json.tmp-1-2",           // pid 1 is alive: maybe writing still
        "settings.json.tmp-x-1", "settings.json.tmp-" + d, "other.json.tmp-" + d + "-1"};
    for (const std::string& name : names)
        TempFolder::Write(tmp / name, "half");
    ASSERT_TRUE(files.RemoveStaleTemporaries(target).ok());
    EXPECT_EQ(tmp.Listing(), "other.json.tmp-" + d + "-1 settings.json settings.json.tmp-1-2 settings.json.tmp-" + d +
                                 " settings.json.tmp-x-1");
    EXPECT_EQ(TempFolder::Read(target), oldText);
    EXPECT_TRUE(files.RemoveStaleTemporaries(tmp / "missing/settings.json").ok()) << "no folder, nothing to remove";
}
