// The analytics folder on disk, as the file service makes it: two tasks
// making it at once, and what is said when something else stands in its place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "fixtures/TempFolder.h"
#include "platform/DiskFiles.h"

using testing_support::TempFolder;

// The dependency check and the appends run on lanes of their own and may make
// the folder at once; one that loses the race must not take the other's new
// folder for a file.
TEST(AnalyticsFolder, MakingItSucceedsWhenAnotherThreadMakesTheSameFolderAtOnce) {
    TempFolder tmp;
    engine::DiskFiles files;
    for (int round = 0; round < 2000; ++round) {
        const std::string folder = tmp / ("r" + std::to_string(round)) + "/analytics";
        engine::FileResult a, b;
        // Both start at once, or the race is rare; a waiting thread yields,
        // so that on a busy core the other one gets to run at all.
        std::atomic<int> ready{0};
        std::thread other([&] {
            ++ready;
            while (ready < 2) std::this_thread::yield();
            b = files.EnsureDirectory(folder);
        });
        ++ready;
        while (ready < 2) std::this_thread::yield();
        a = files.EnsureDirectory(folder);
        other.join();
        ASSERT_EQ(a.error, "") << "round " << round;
        ASSERT_EQ(b.error, "") << "round " << round;
    }
}

// A dangling link used to be reported as "File exists".
TEST(AnalyticsFolder, AFileOrADanglingLinkInItsPlaceIsNamedForWhatItIs) {
    TempFolder tmp;
    engine::DiskFiles files;
    TempFolder::Write(tmp / "analytics", "x");
    EXPECT_EQ(files.EnsureDirectory(tmp / "analytics").error,
              "cannot create folder '" + tmp.path() + "/analytics': '" + tmp.path() + "/analytics' is not a folder");
    ASSERT_EQ(::symlink((tmp / "gone").c_str(), (tmp / "linked").c_str()), 0);
    const std::string err = files.EnsureDirectory(tmp / "linked/deeper").error;
    EXPECT_EQ(err, "cannot create folder '" + tmp.path() + "/linked/deeper': '" + tmp.path() +
                       "/linked' is a symbolic link to '" + tmp.path() + "/gone', which is not a folder that exists");
    EXPECT_EQ(err.find("File exists"), std::string::npos);
}
