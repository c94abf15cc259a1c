// The first service's file sink: its lines, written in batches and made
// durable when asked; its failures, said once a run with the file and the
// cause; its check, which asks what the appends need.
#include "platform/analytics_sdk/FirstAnalyticsFileSink.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fixtures/FifoWatchdog.h"
#include "fixtures/TempFolder.h"
#include "platform/FakeClock.h"
#include "platform/FakeFiles.h"
#include "platform/Log.h"
#include "platform/Services.h"

using engine::analytics::DependencyStatus;
using engine::analytics::FirstAnalyticsFileSink;
using engine::Debug;
using testing_support::TempFolder;

namespace {

struct FirstAnalyticsFileSinkTest : ::testing::Test {
    TempFolder tmp;
    engine::Services services;
    engine::FakeClock& clock =
        engine::Services::Install<engine::FakeClock>(services.clock, engine::DateTime{2026, 7, 1, 23, 59, 59, 999, -300});
    FirstAnalyticsFileSink sink{services};
    void SetUp() override {
        services.dataPath = tmp.path();
        Debug::Clear();
        Debug::SetEcho(false);
    }
    void TearDown() override { Debug::SetEcho(true); }

    DependencyStatus Check() {
        DependencyStatus got{-1};
        sink.CheckAndFixDependenciesAsync([&](engine::analytics::FirstAnalyticsService&, DependencyStatus s) { got = s; });
        sink.WaitForDependencyCheck();
        return got;
    }
    // Logs `name` and makes it durable, as a level's end does.
    void LogAndPersist(const std::string& name) {
        EXPECT_EQ(sink.LogEvent(name), "");
        sink.Persist();
        sink.file().Wait();
    }
};

TEST_F(FirstAnalyticsFileSinkTest, AppendsOneEscapedLinePerEventCreatingTheFolderWhenPersisted) {
    EXPECT_EQ(sink.LogEvent("lv_1_start"), "");
    clock.Advance(0.001);
    EXPECT_EQ(sink.LogEvent("odd \"name\"\\"), "");
    EXPECT_EQ(sink.path(), tmp / "analytics/first_service.jsonl");
    EXPECT_FALSE(std::filesystem::exists(sink.path())) << "events wait for a batch, not a write each";
    sink.Persist();
    sink.file().Wait();
    EXPECT_EQ(TempFolder::Read(sink.path()),
              R"({"time":"2026-07-01T23:59:59.999-05:00","event":"lv_1_start"}
{"time":"2026-07-02T00:00:00.000-05:00","event":"odd \"name\"\\"}
)");
}

TEST_F(FirstAnalyticsFileSinkTest, AFailedWriteIsSaidOnceNamingTheFileAndWhyAndTheEventsWaitForTheNext) {
    std::filesystem::create_directories(sink.path());  // a folder where the file should be
    for (int i = 0; i < 5; ++i) LogAndPersist("lost" + std::to_string(i));
    ASSERT_EQ(Debug::ErrorLines().size(), 1u) << "a run of failures is one line";
    EXPECT_EQ(Debug::ErrorLines()[0], "Analytics: the first service's events not recorded: cannot append to '" +
                                          sink.path() +
                                          "': Is a directory; they are kept in memory and tried again at the next write");
    std::filesystem::remove(sink.path());
    LogAndPersist("found");
    EXPECT_TRUE(Debug::Contains("Analytics: the first service's events are recorded again in " + sink.path()));
    const std::string text = TempFolder::Read(sink.path());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6) << text;
    EXPECT_LT(text.find("lost0"), text.find("found"));

    Debug::Clear();
    TempFolder::Write(tmp / "analytics-blocked", "");
    services.dataPath = tmp / "analytics-blocked";  // the data folder is a file
    LogAndPersist("lost");
    ASSERT_EQ(Debug::ErrorLines().size(), 1u);
    EXPECT_NE(Debug::ErrorLines()[0].find("cannot create folder '" + tmp.path() + "/analytics-blocked/analytics'"),
              std::string::npos)
        << Debug::ErrorLines()[0];
}

TEST_F(FirstAnalyticsFileSinkTest, AFifoInThePlaceOfTheFileIsRefusedWithoutWaitingForAReader) {
    std::filesystem::create_directories(tmp / "analytics");
    ASSERT_EQ(::mkfifo(sink.path().c_str(), 0644), 0);
    ASSERT_TRUE(testing_support::ReturnsWithoutTheFifosOtherEnd(sink.path(), [&] { LogAndPersist("lost"); }))
        << "the append waited for a reader";
    ASSERT_EQ(Debug::ErrorLines().size(), 1u);
    EXPECT_NE(Debug::ErrorLines()[0].find("cannot append to '" + sink.path() + "': it is a FIFO, not a regular file"),
              std::string::npos)
        << Debug::ErrorLines()[0];
}

TEST_F(FirstAnalyticsFileSinkTest, WithoutADataFolderEventsAreDroppedQuietly) {
    services.dataPath.clear();
    LogAndPersist("lv_1_start");
    EXPECT_EQ(sink.path(), "");
    EXPECT_EQ(tmp.Listing(), "");
    EXPECT_TRUE(Debug::ErrorLines().empty());
}

TEST_F(FirstAnalyticsFileSinkTest, TheCheckMakesTheFolderOrSaysWhyItCannot) {
    EXPECT_EQ(Check(), DependencyStatus::Available);
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "analytics"));
    EXPECT_EQ(sink.DefaultApp().folder, tmp / "analytics");

    TempFolder::Write(tmp / "file", "");
    services.dataPath = tmp / "file";
    EXPECT_EQ(Check(), DependencyStatus::FolderUnwritable);
    services.dataPath.clear();
    EXPECT_EQ(Check(), DependencyStatus::NoDataFolder);
    // A value outside the named ones is still printable, with its number.
    EXPECT_EQ(engine::analytics::DependencyStatusName(DependencyStatus{9}), "Unknown(9)");
}

// A dangling link in the analytics folder's place: the check fails and the
// one line of the writes says what stands there (it said "File exists").
TEST_F(FirstAnalyticsFileSinkTest, ADanglingLinkInTheFoldersPlaceIsNamedOnce) {
    ASSERT_EQ(::symlink((tmp / "gone").c_str(), (tmp / "analytics").c_str()), 0);
    EXPECT_EQ(Check(), DependencyStatus::FolderUnwritable);
    for (int i = 0; i < 3; ++i) LogAndPersist("lost");
    ASSERT_EQ(Debug::ErrorLines().size(), 1u);
    EXPECT_NE(Debug::ErrorLines()[0].find("'" + tmp.path() + "/analytics' is a symbolic link to '" + tmp.path() +
                                          "/gone', which is not a folder that exists"),
              std::string::npos)
        << Debug::ErrorLines()[0];
    EXPECT_EQ(Debug::ErrorLines()[0].find("File exists"), std::string::npos);
}

// A folder that takes no new files while its files may still grow: the
// check used to say FolderUnwritable while the events went on being appended.
TEST_F(FirstAnalyticsFileSinkTest, TheCheckSaysUnwritableOnlyWhenTheEventsCannotBeWritten) {
    auto& files = engine::Services::Install<engine::FakeFiles>(services.files);
    services.dataPath = tmp / "data";  // in memory: nothing of it is on the disk
    const std::string file = tmp / "data/analytics/first_service.jsonl";
    files.folders.insert(tmp / "data/analytics");
    files.refuseNewFilesIn = tmp / "data/analytics";
    files.files[file] = "";
    EXPECT_EQ(Check(), DependencyStatus::Available);
    LogAndPersist("lv_1_start");
    EXPECT_NE(files.files[file].find("lv_1_start"), std::string::npos);
    EXPECT_TRUE(Debug::ErrorLines().empty());
    EXPECT_FALSE(std::filesystem::exists(tmp / "data"));

    files.files.erase(file);
    EXPECT_EQ(Check(), DependencyStatus::FolderUnwritable);
}

// Full disk: one line when it fills, one when it has room again, and the
// events of the meantime are written then.
TEST_F(FirstAnalyticsFileSinkTest, AFullDiskIsSaidOnceAndTheEventsOfTheMeantimeAreWrittenWhenItHasRoom) {
    auto& files = engine::Services::Install<engine::FakeFiles>(services.files);
    services.dataPath = tmp / "data";
    files.folders.insert(tmp / "data");
    files.failWritesAfter = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(sink.LogEvent("e" + std::to_string(i)), "");
        if (i % 10 == 9) sink.Persist();
    }
    sink.file().Wait();
    EXPECT_EQ(Debug::ErrorLines().size(), 1u);
    EXPECT_NE(Debug::ErrorLines()[0].find("No space left on device"), std::string::npos);
    files.failWritesAfter = -1;
    LogAndPersist("after");
    EXPECT_EQ(Debug::ErrorLines().size(), 1u);
    const std::string& text = files.files[tmp / "data/analytics/first_service.jsonl"];
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 201);
    EXPECT_EQ(files.syncCalls, 1) << "a flush after each good durable write only";
}

}  // namespace
