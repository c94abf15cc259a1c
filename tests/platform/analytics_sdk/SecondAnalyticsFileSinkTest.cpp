// The second service's file sink: buffered reports, sends, failed sends.
#include "platform/analytics_sdk/SecondAnalyticsFileSink.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "fixtures/TempFolder.h"
#include "platform/FakeClock.h"
#include "platform/Log.h"
#include "platform/Services.h"

using engine::analytics::SecondAnalyticsFileSink;
using testing_support::TempFolder;

namespace {

// Checks that reports stay in memory until a send, that a failed send keeps them, and that a full
// buffer loses its oldest entries first. The fake clock moves only when a test advances it, so
// stamps can be compared exactly. The log is shared through static calls, so SetUp silences and
// clears it, and TearDown clears it and turns the echo back on for other tests.
struct SecondAnalyticsFileSinkTest : ::testing::Test {
    TempFolder tmp;
    engine::Services services;
    engine::FakeClock& clock = engine::Services::Install<engine::FakeClock>(services.clock);
    SecondAnalyticsFileSink sink{services};
    void SetUp() override {
        services.dataPath = tmp.path();
        engine::Debug::SetEcho(false);
        engine::Debug::Clear();
    }
    void TearDown() override {
        engine::Debug::Clear();
        engine::Debug::SetEcho(true);
    }
};

TEST_F(SecondAnalyticsFileSinkTest, ASendWritesTheBufferStampedAtReportTimeAndEmptiesIt) {
    sink.ReportEvent("level_start", R"({"level_number":"1"})");
    clock.Advance(2);
    sink.ReportEvent("level_finish", R"({"level_number":"1", "result":"win"})");
    EXPECT_FALSE(std::filesystem::exists(sink.path())) << "nothing is written before a send";
    // Sets the send apart from the reports: a stamp taken at send time would read 12:00:07 on both
    // lines.
    clock.Advance(5);
    sink.SendEventsBuffer();
    // The buffer is empty by now, so a second send must not repeat the lines; the exact file text
    // below proves it.
    sink.SendEventsBuffer();
    EXPECT_EQ(sink.buffered(), 0u);
    // The payload is stored as an escaped string inside the line, not as a nested object.
    EXPECT_EQ(TempFolder::Read(tmp / "analytics/second_service.jsonl"),
              R"({"time":"2026-01-01T12:00:00.000+00:00","event":"level_start","json":"{\"level_number\":\"1\"}"}
{"time":"2026-01-01T12:00:02.000+00:00","event":"level_finish","json":"{\"level_number\":\"1\", \"result\":\"win\"}"}
)");
}

TEST_F(SecondAnalyticsFileSinkTest, AFailedSendIsLoggedAndTheEventsWaitForTheNext) {
    TempFolder::Write(tmp / "analytics", "in the way");
    sink.ReportEvent("level_start", R"({"level_number":"2"})");
    sink.SendEventsBuffer();
    EXPECT_EQ(sink.buffered(), 1u);
    ASSERT_EQ(engine::Debug::ErrorLines().size(), 1u);
    EXPECT_EQ(engine::Debug::ErrorLines()[0],
              "Analytics: could not send 1 second-service events: cannot create the folder '" + tmp.path() +
                  "/analytics': a file of that name is in the way; they are kept for the next send");

    std::filesystem::remove(tmp / "analytics");
    // Joins the buffer behind the event kept from the failed send, so one send must write both,
    // oldest first and each once.
    sink.ReportEvent("level_finish", R"({"level_number":"2", "result":"lose"})");
    sink.SendEventsBuffer();
    EXPECT_EQ(sink.buffered(), 0u);
    const std::string text = TempFolder::Read(tmp / "analytics/second_service.jsonl");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_LT(text.find("level_start"), text.find("level_finish"));
}

TEST_F(SecondAnalyticsFileSinkTest, AFullBufferDropsTheOldestEventsWithOneLine) {
    // A plain file at "missing" makes every folder below it impossible to create until the file is
    // removed.
    services.dataPath = tmp / "missing/and/blocked";
    TempFolder::Write(tmp / "missing", "");
    // Reports e0 to e1001 into room for 1000, so e0 and e1 are pushed out. The two drops must
    // share one log line.
    for (std::size_t i = 0; i < SecondAnalyticsFileSink::kMaxBuffered + 2; ++i)
        sink.ReportEvent("e" + std::to_string(i), "{}");
    EXPECT_EQ(sink.buffered(), SecondAnalyticsFileSink::kMaxBuffered);
    EXPECT_THAT(engine::Debug::ErrorLines(),
                ::testing::ElementsAre("Analytics: the second service's buffer is full (1000 events); the oldest "
                                       "events are dropped"));
    std::filesystem::remove(tmp / "missing");
    sink.SendEventsBuffer();
    const std::string text = TempFolder::Read(sink.path());
    // The quotes are part of the search, or e1 would also match e10 and e100.
    EXPECT_EQ(text.find("\"e0\""), std::string::npos);
    EXPECT_EQ(text.find("\"e1\""), std::string::npos);
    EXPECT_NE(text.find("\"e2\""), std::string::npos);
}

}  // namespace
