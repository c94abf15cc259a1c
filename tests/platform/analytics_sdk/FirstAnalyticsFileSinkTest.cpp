// The first service's file sink: its lines, its failures, its check.
#include "platform/analytics_sdk/FirstAnalyticsFileSink.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "fixtures/TempFolder.h"
#include "platform/FakeClock.h"
#include "platform/Services.h"
#include "fixtures/FifoWatchdog.h"

using engine::analytics::DependencyStatus;
using engine::analytics::FirstAnalyticsFileSink;
using testing_support::TempFolder;

namespace {

// Checks that the sink appends one JSON line per event under the data folder and reports failures
// as text, where an empty string means no error. The sink is built before SetUp fills in the data
// path, and tests change that path midway, so the sink has to read it from the services at each
// call. The dependency check answers through a callback, which Check turns into a plain return
// value.
struct FirstAnalyticsFileSinkTest : ::testing::Test {
    TempFolder tmp;
    engine::Services services;
    // One millisecond before midnight, five hours behind UTC, so a step of 0.001 s must roll the
    // date over in the second line.
    engine::FakeClock& clock =
        engine::Services::Install<engine::FakeClock>(services.clock, engine::DateTime{2026, 7, 1, 23, 59, 59, 999, -300});
    FirstAnalyticsFileSink sink{services};
    void SetUp() override { services.dataPath = tmp.path(); }

    DependencyStatus Check() {
        // A value none of the tests expects, so a callback that never ran cannot pass for a
        // result.
        DependencyStatus got{-1};
        sink.CheckAndFixDependenciesAsync([&](engine::analytics::FirstAnalyticsService&, DependencyStatus s) { got = s; });
        // The callback writes to a local by reference, so the wait must come before the read and
        // before this function returns.
        sink.WaitForDependencyCheck();
        return got;
    }
};

TEST_F(FirstAnalyticsFileSinkTest, AppendsOneEscapedLinePerEventCreatingTheFolder) {
    EXPECT_EQ(sink.LogEvent("lv_1_start"), "");
    clock.Advance(0.001);
    EXPECT_EQ(sink.LogEvent("odd \"name\"\\"), "");
    EXPECT_EQ(sink.path(), tmp / "analytics/first_service.jsonl");
    EXPECT_EQ(TempFolder::Read(sink.path()),
              R"({"time":"2026-07-01T23:59:59.999-05:00","event":"lv_1_start"}
{"time":"2026-07-02T00:00:00.000-05:00","event":"odd \"name\"\\"}
)");
}

TEST_F(FirstAnalyticsFileSinkTest, AFailedWriteNamesWhatCouldNotBeWrittenAndWhy) {
    // Makes the parent folder too, so it is the append that fails and not the folder step.
    std::filesystem::create_directories(sink.path());  // a folder where the file should be
    const std::string err = sink.LogEvent("lost");
    EXPECT_EQ(err, "cannot append to '" + sink.path() + "': Is a directory");

    std::filesystem::remove(sink.path());
    TempFolder::Write(tmp / "analytics-blocked", "");
    services.dataPath = tmp / "analytics-blocked";  // the data folder is a file
    EXPECT_NE(sink.LogEvent("lost").find("cannot create the folder '" + tmp.path() + "/analytics-blocked/analytics'"),
              std::string::npos);
}

TEST_F(FirstAnalyticsFileSinkTest, AFifoInThePlaceOfTheFileIsRefusedWithoutWaitingForAReader) {
    std::filesystem::create_directories(tmp / "analytics");
    // Opening a FIFO for writing normally blocks until a reader opens it, hence the watchdog
    // around the call below.
    ASSERT_EQ(::mkfifo(sink.path().c_str(), 0644), 0);
    std::string err;
    ASSERT_TRUE(testing_support::ReturnsWithoutTheFifosOtherEnd(sink.path(), [&] { err = sink.LogEvent("lost"); }))
        << "the append waited for a reader";
    EXPECT_EQ(err, "cannot append to '" + sink.path() + "': it is a FIFO, not a regular file");
}

TEST_F(FirstAnalyticsFileSinkTest, WithoutADataFolderEventsAreDroppedQuietly) {
    services.dataPath.clear();
    // The same empty result as a successful write: having no data folder is not an error to the
    // caller.
    EXPECT_EQ(sink.LogEvent("lv_1_start"), "");
    EXPECT_EQ(sink.path(), "");
    EXPECT_EQ(tmp.Listing(), "");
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

}  // namespace
