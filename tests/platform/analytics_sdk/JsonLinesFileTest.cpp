// The analytics storage's folder handling.
#include "platform/analytics_sdk/JsonLinesFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "fixtures/TempFolder.h"

using engine::analytics::JsonLinesFile;
using testing_support::TempFolder;

// Both analytics services make their folder at start on threads of their own;
// one that loses the race must not take the other's new folder for a file.
TEST(JsonLinesFile, EnsureFolderSucceedsWhenAnotherThreadMakesTheSameFolderAtOnce) {
    TempFolder tmp;
    for (int round = 0; round < 2000; ++round) {
        const std::string folder = tmp / ("r" + std::to_string(round)) + "/analytics";
        std::string a, b;
        std::atomic<int> ready{0};  // both start at once, or the race is rare
        std::thread other([&] {
            ++ready;
            while (ready < 2) {}
            b = JsonLinesFile::EnsureFolder(folder);
        });
        ++ready;
        while (ready < 2) {}
        a = JsonLinesFile::EnsureFolder(folder);
        other.join();
        ASSERT_EQ(a, "") << "round " << round;
        ASSERT_EQ(b, "") << "round " << round;
    }
}

TEST(JsonLinesFile, EnsureFolderNamesAFileInTheWay) {
    TempFolder tmp;
    TempFolder::Write(tmp / "analytics", "x");
    EXPECT_NE(JsonLinesFile::EnsureFolder(tmp / "analytics").find("a file of that name is in the way"), std::string::npos);
}
