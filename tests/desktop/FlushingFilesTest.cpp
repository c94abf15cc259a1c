// The browser's data folder reaches the page's lasting store only when the
// files say something changed: each completed change must say so once, after
// it is in place (a copy taken earlier would keep the old save), and reads
// or failed changes must not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/FlushingFiles.h"
#include "platform/FakeFiles.h"

namespace {

struct FlushingFilesTest : ::testing::Test {
    std::shared_ptr<engine::FakeFiles> inner = std::make_shared<engine::FakeFiles>();
    std::vector<std::string> seen;  // the save's content at each flush
    desktop::FlushingFiles files{inner, [this] {
                                     auto it = inner->files.find("d/save.json");
                                     seen.push_back(it == inner->files.end() ? "(none)" : it->second);
                                 }};
    void SetUp() override { inner->folders.insert("d"); }
};

TEST_F(FlushingFilesTest, EachCompletedChangeFlushesOnceWithTheChangeInPlace) {
    struct Step {
        const char* what;
        std::function<engine::FileResult(desktop::FlushingFiles&)> run;
        std::string saveAtFlush;  // the save as the last flush of the step saw it
        std::size_t flushes;
    };
    const Step steps[] = {
        {"atomic write", [](auto& f) { return f.WriteFileAtomic("d/save.json", "1"); }, "1", 1},
        {"link to a backup", [](auto& f) { return f.LinkFile("d/save.json", "d/save.bak"); }, "1", 1},
        {"rename over", [](auto& f) {
             f.WriteFileAtomic("d/next.json", "2");
             return f.MoveFile("d/next.json", "d/save.json");
         }, "2", 2},
        {"removal", [](auto& f) { return f.RemoveFile("d/save.json"); }, "(none)", 1},
        {"a sync after appends", [](auto& f) {
             f.AppendFile("d/save.json", "a");
             f.AppendFile("d/save.json", "b");
             return f.SyncFile("d/save.json");  // the appends alone ask nothing
         }, "ab", 1},
    };
    for (const Step& s : steps) {
        const std::size_t before = seen.size();
        ASSERT_TRUE(s.run(files)) << s.what;
        ASSERT_FALSE(seen.empty()) << s.what;
        EXPECT_EQ(seen.back(), s.saveAtFlush) << s.what;
        EXPECT_EQ(seen.size() - before, s.flushes) << s.what;
    }
}

TEST_F(FlushingFilesTest, ReadsChecksAndFailedChangesFlushNothing) {
    inner->files["d/save.json"] = "7";
    EXPECT_TRUE(files.ReadFile("d/save.json"));
    EXPECT_TRUE(files.Exists("d/save.json"));
    EXPECT_TRUE(files.EnsureDirectory("d/sub"));
    EXPECT_EQ(files.FileSize("d/save.json"), 1);
    inner->writeError = "No space left on device";
    EXPECT_FALSE(files.WriteFileAtomic("d/save.json", "8"));
    EXPECT_FALSE(files.MoveFile("d/missing.json", "d/save.json"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(inner->files["d/save.json"], "7");
}

}  // namespace
